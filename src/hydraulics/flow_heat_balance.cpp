// The flow of the clicked line from the heat duty of the heating or cooling element upstream
// (end 1) or downstream (end 2) of it: the duty over the stream's sensible heat or its heat of
// evaporation, after checking that the stream's temperatures run the right way.

#include <cmath>
#include <cstdint>
#include <string>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/flows.h"
#include "hydraulics/hydraulics.h"
#include "queries/workspace.h"

namespace veskaro {

namespace {

struct HeatEnd {
  const std::string& kind;
  int anchor_x, anchor_y;
  const std::string& duty;
  const std::string& t_in;
  int t_in_x, t_in_y;
  const std::string& t_out;
  int t_out_x, t_out_y;
};

HeatEnd end1() {
  return {wk_end1_kind,
          wk_end1_kind_x,
          wk_end1_kind_y,
          wk_heat_power,
          wk_temperature_stream1_inlet,
          wk_temperature_stream1_inlet_x,
          wk_temperature_stream1_inlet_y,
          wk_temperature_stream1_outlet,
          wk_temperature_stream1_outlet_x,
          wk_temperature_stream1_outlet_y};
}

HeatEnd end2() {
  return {wk_end2_kind,
          wk_end2_kind_x,
          wk_end2_kind_y,
          wk_heat_power_end2,
          wk_temperature_end2_stream1_inlet,
          wk_temperature_end2_stream1_inlet_x,
          wk_temperature_end2_stream1_inlet_y,
          wk_temperature_end2_stream1_outlet,
          wk_temperature_end2_stream1_outlet_x,
          wk_temperature_end2_stream1_outlet_y};
}

// The message of the first temperature-order check that fails, or 0.
int temperature_order_failure(const HeatEnd& e) {
  if (e.t_in.empty() || e.t_out.empty()) return 0;
  const float t_in = slot_float(e.t_in);
  const float t_out = slot_float(e.t_out);
  const std::string& mode = cell_on_grid(e.anchor_x, e.anchor_y)
                                ? component_data.get(e.anchor_x, e.anchor_y, FIELD_EVAPORATOR_CONDENSER_MODE)
                                : ComponentStore::empty_text();
  if (mode == MODE_EVAPORATOR && t_out > t_in) return MSG_EVAPORATOR_JACKET_ORDER;
  if (mode == MODE_CONDENSER && t_out < t_in) return MSG_CONDENSER_JACKET_ORDER;
  if (e.kind == ELEMENT_COOLER && t_out > t_in) return MSG_COOLER_ORDER;
  if (e.kind == ELEMENT_HEATER && t_out < t_in) return MSG_HEATER_ORDER;
  return 0;
}

// The stream's mass flow by the element's kind; false when the kind has no formula or its data
// give none: a heat of evaporation, a specific heat or a temperature difference that is missing
// or 0 where the formula divides by it.
bool heat_balance_mass_flow(const HeatEnd& e, bool volume_member, float& m) {
  const float q = slot_float(e.duty);
  const float cp = slot_float(wk_specific_heat);
  const float r = slot_float(wk_heat_of_evaporation);
  const bool both_temperatures = !e.t_in.empty() && !e.t_out.empty();
  wk_temperature_difference_value = std::fabs(slot_float(e.t_in) - slot_float(e.t_out));
  const double sensible = static_cast<double>(cp) * wk_temperature_difference_value;
  const bool has_r = !wk_heat_of_evaporation.empty();
  auto by_evaporation = [&] {
    m = q / r;
    return r > 0.0f;
  };
  auto by_sensible_heat = [&] {
    m = static_cast<float>(q / sensible);
    return both_temperatures && sensible > 0.0;
  };

  if (is_exchanger_group(e.kind)) {
    if (has_r) return by_evaporation();
    return by_sensible_heat();
  }
  if (e.kind == ELEMENT_EVAPORATOR_CONDENSER) return by_evaporation();
  if (e.kind == ELEMENT_HEATER) return (has_r && !volume_member) ? by_evaporation() : by_sensible_heat();
  if (e.kind == ELEMENT_COOLER) return by_sensible_heat();
  return false;
}

bool flow_from_heat_balance(int x, int y, const HeatEnd& e, bool volume_member) {
  const int message = temperature_order_failure(e);
  if (message != 0) {
    show_message(message, MARK_TWO_CELLS, e.t_in_x, e.t_in_y, e.t_out_x, e.t_out_y);
    return true;
  }
  float m = 0.0f;
  if (!heat_balance_mass_flow(e, volume_member, m)) return false;
  wk_mass_flow_value = m;
  if (!volume_member) return store_flow(x, y, FIELD_MASS_FLOW, m);
  const float rho = slot_float(wk_density);
  if (!(rho > 0.0f)) return false;
  wk_volume_flow_value = m / rho;
  return store_flow(x, y, FIELD_VOLUME_FLOW, wk_volume_flow_value);
}

}  // namespace

bool compute_mass_flow_from_heat_balance_upstream(int x, int y) { return flow_from_heat_balance(x, y, end1(), false); }
bool compute_mass_flow_from_heat_balance_downstream(int x, int y) {
  return flow_from_heat_balance(x, y, end2(), false);
}
bool compute_volume_flow_from_heat_balance_upstream(int x, int y) { return flow_from_heat_balance(x, y, end1(), true); }
bool compute_volume_flow_from_heat_balance_downstream(int x, int y) {
  return flow_from_heat_balance(x, y, end2(), true);
}

}  // namespace veskaro
