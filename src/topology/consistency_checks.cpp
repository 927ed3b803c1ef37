// The mass-flow and zeta consistency checks.
#include "topology/consistency_checks.h"

#include <cmath>
#include <string>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "queries/line_queries.h"
#include "queries/phase_context.h"
#include "queries/workspace.h"
#include "values/number_text.h"

namespace veskaro {

namespace {

constexpr int MESSAGE_ZETA_DOES_NOT_FIT_KV = 34;
constexpr int MESSAGE_MASS_FLOW_DOES_NOT_FIT = 103;

// The bounds of the ratios, as the single-precision numbers nearest to them.
constexpr float MASS_FLOW_RATIO_LOW = 0.97f;
constexpr float MASS_FLOW_RATIO_HIGH = 1.03f;
constexpr float ZETA_RATIO_LOW = 0.9f;
constexpr float ZETA_RATIO_HIGH = 1.1f;

float as_float(const std::string& text) { return static_cast<float>(read_decimal_number(text)); }

// True when the ratio lies outside [low, high]; a ratio that is not a number (a zero divided by a
// zero) counts as outside too. The final division is taken in double precision from the
// single-precision operands, so that a ratio of 1.03 from 10.3 / 10 lies above the bound.
bool outside(double ratio, float low, float high) { return std::isnan(ratio) || ratio < low || ratio > high; }

// The mass-flow comparison at one cell; true when message 103 was shown.
bool mass_flow_mismatch(int x, int y) {
  const std::string& mass_flow = component_data.get(x, y, FIELD_MASS_FLOW);
  if (mass_flow.empty()) return false;
  const float m = as_float(mass_flow);
  find_phase_at_cell(x, y);
  const bool liquid = result_text == PHASE_LIQUID;
  if (liquid) find_nearest_volume_flow(x, y);
  else find_nearest_volume_flow_at_same_conditions(x, y);
  if (result_text.empty()) return false;
  const float volume_flow = as_float(result_text);
  const int vx = found_x, vy = found_y;
  if (liquid) find_nearest_density(x, y);
  else find_nearest_density_at_same_conditions(x, y);
  if (result_text.empty()) return false;
  const float density = as_float(result_text);
  const float product = volume_flow * density;
  // A zero product counts as outside the range.
  if (product != 0.0f && !outside(static_cast<double>(m) / product, MASS_FLOW_RATIO_LOW, MASS_FLOW_RATIO_HIGH)) return false;
  show_message(MESSAGE_MASS_FLOW_DOES_NOT_FIT, MARK_TWO_CELLS, x, y, vx, vy);
  return true;
}

// The zeta comparison at one cell; true when message 34 was shown.
bool zeta_mismatch(int x, int y) {
  const std::string& kv = component_data.get(x, y, FIELD_KV);
  const std::string& zeta = component_data.get(x, y, FIELD_ZETA);
  if (kv.empty() || zeta.empty()) return false;
  wk_kv_value = as_float(kv);
  wk_zeta_here_value = as_float(zeta);
  find_nearest_nominal_diameter(x, y);
  if (result_text.empty()) return false;
  wk_diameter = result_text;
  wk_diameter_x = found_x;
  wk_diameter_y = found_y;
  wk_diameter_value = as_float(wk_diameter);
  const float diameter_mm = 1000.0f * wk_diameter_value;
  const float reference = static_cast<float>(std::pow(static_cast<double>(diameter_mm), 4) / 635.0 /
                                             (static_cast<double>(wk_kv_value) * wk_kv_value));
  if (!outside(static_cast<double>(wk_zeta_here_value) / reference, ZETA_RATIO_LOW, ZETA_RATIO_HIGH)) return false;
  show_message(MESSAGE_ZETA_DOES_NOT_FIT_KV, MARK_TWO_CELLS, x, y, wk_diameter_x, wk_diameter_y);
  return true;
}

}  // namespace

void check_mass_flow_against_volume_flow() {
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y)
      if (mass_flow_mismatch(x, y)) return;
  sheet_test_state = KEY_SHEET_OK;
}

void check_zeta_against_kv() {
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y)
      if (zeta_mismatch(x, y)) return;
}

}  // namespace veskaro
