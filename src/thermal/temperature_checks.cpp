// Plausibility checks of the temperature calculation: the orders of the known temperatures of an
// exchanger at either end that cannot be.
#include <string>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "queries/phase_context.h"
#include "queries/workspace.h"
#include "thermal/temperature.h"

namespace veskaro {

namespace {

// A filled temperature text read as its whole number into `value`; an empty text leaves it.
void read_whole_temperature(const std::string& text, float& value) {
  if (!text.empty()) value = static_cast<float>(whole_part_of_text(text));
}

void reject_at(int x, int y) {
  show_message(MSG_ONE_TEMPERATURE_WRONG, MARK_ONE_CELL, x, y, 0, 0);
  result_text = CHECK_FAILED;
}

}  // namespace

void check_exchanger_temperatures() {
  if (wk_end1_kind == ELEMENT_HEAT_EXCHANGER) {
    read_whole_temperature(wk_temperature_stream1_inlet, wk_temperature_stream1_inlet_value);
    read_whole_temperature(wk_temperature_stream2_inlet, wk_temperature_stream2_inlet_value);
    read_whole_temperature(wk_temperature_stream2_outlet, wk_temperature_stream2_outlet_value);
    if (!wk_temperature_stream1_inlet.empty() && !wk_temperature_stream2_inlet.empty() &&
        !wk_temperature_stream2_outlet.empty()) {
      const float t1 = wk_temperature_stream1_inlet_value;
      const float t2_in = wk_temperature_stream2_inlet_value, t2_out = wk_temperature_stream2_outlet_value;
      // A cooled second stream that enters below stream 1, or a heated one that leaves above it.
      if ((t2_out < t2_in && t2_in < t1) || (t2_out > t2_in && t2_out > t1)) {
        reject_at(wk_end1_kind_x, wk_end1_kind_y);
        return;
      }
    }
  }
  if (wk_end2_kind == ELEMENT_HEAT_EXCHANGER) {
    read_whole_temperature(wk_temperature_end2_stream1_outlet, wk_temperature_stream1_outlet_value);
    read_whole_temperature(wk_temperature_end2_stream2_inlet, wk_temperature_stream2_inlet_value);
    read_whole_temperature(wk_temperature_end2_stream2_outlet, wk_temperature_stream2_outlet_value);
    if (!wk_temperature_end2_stream1_outlet.empty() && !wk_temperature_end2_stream2_inlet.empty() &&
        !wk_temperature_end2_stream2_outlet.empty()) {
      const float t1 = wk_temperature_stream1_outlet_value;
      const float t2_in = wk_temperature_stream2_inlet_value, t2_out = wk_temperature_stream2_outlet_value;
      // Stream 1 leaving above the hot stream's inlet, or below the cold stream's inlet.
      if ((t2_out < t2_in && t2_in < t1) || (t2_out > t2_in && t2_in > t1)) reject_at(wk_end2_kind_x, wk_end2_kind_y);
    }
  }
}

}  // namespace veskaro
