// Steps shared by the thermal calculation routines.
#include "thermal/thermal_steps.h"

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "datawindow/data_window.h"
#include "queries/workspace.h"
#include "thermal/thermal.h"
#include "topology/exit_steppers.h"

namespace veskaro {

bool first_stream_is_steam() { return wk_medium == MEDIUM_WATER && wk_state_stream1_inlet == STATE_SATURATED_STEAM; }
bool second_stream_is_steam() {
  return wk_medium_stream2 == MEDIUM_WATER && wk_state_stream2_inlet == STATE_SATURATED_STEAM;
}

// Both found coordinates are cleared before stepping, so a stepper that finds no cell is not
// mistaken for a hit left from an earlier call. When the step fails, found is set back to (x, y),
// so callers never read the cleared values.
bool step_out_with(void (*stepper)(int, int), int x, int y) {
  found_x = -1;
  found_y = -1;
  stepper(x, y);
  if (cell_on_grid(found_x, found_y)) return true;
  found_x = static_cast<std::int16_t>(x);
  found_y = static_cast<std::int16_t>(y);
  return false;
}

// Returns false after Cancel. It also returns false after an empty answer to any prompt that is
// not PROMPT_HELPFUL, and then shows run.failure_message at the run's cell. An empty helpful
// answer is kept and returns true.
bool ask_into(const ThermalRun& run, PromptKind kind, int px, int py, int missing, std::string& slot) {
  if (kind == PROMPT_REQUIRED)
    ask_required_value(px, py, run.target, missing);
  else
    ask_helpful_value(px, py, run.target, missing);
  if (result_text == ANSWER_CANCEL) return false;
  // The answer goes into the slot before the empty test, so an empty helpful answer leaves the
  // slot empty.
  slot = result_text;
  if (slot.empty() && kind != PROMPT_HELPFUL) {
    show_message(run.failure_message, MARK_ONE_CELL, run.x, run.y, 0, 0);
    return false;
  }
  return true;
}

void gather_component_streams(int x, int y, int code) {
  // Jacketed vessels and evaporator/condensers share the stream-1 inlet and outlet steps. At each
  // connection where stepping out finds no cell, the place_ function gets the component's own cell
  // instead of a gatherer running.
  if (is_jacketed_vessel(code) || is_evaporator_condenser(code)) {
    if (step_out_with(step_out_of_vessel_inlet, x, y))
      gather_first_stream_inlet(found_x, found_y);
    else
      place_first_stream_end(true, x, y);
    if (step_out_with(step_out_of_vessel_outlet, x, y))
      gather_first_stream_outlet(found_x, found_y);
    else
      place_first_stream_end(false, x, y);
  }
  if (is_evaporator_condenser(code)) {
    // The mode text (field 34) picks the side word passed to each nozzle gatherer, for both the
    // top and bottom nozzles.
    const std::string mode = component_data.get(x, y, FIELD_EVAPORATOR_CONDENSER_MODE);
    if (step_out_with(step_out_of_vessel_top, x, y))
      gather_steam_side(found_x, found_y, top_nozzle_side(mode));
    else
      place_vessel_side(true, x, y);
    if (step_out_with(step_out_of_vessel_bottom, x, y))
      gather_condensate_side(found_x, found_y, bottom_nozzle_side(mode));
    else
      place_vessel_side(false, x, y);
  }
  // On an exchanger the side circuit fills stream 1 and the through circuit fills stream 2.
  if (is_heat_exchanger(code)) {
    if (step_out_with(step_out_of_exchanger_side_circuit_inlet, x, y))
      gather_first_stream_inlet(found_x, found_y);
    else
      place_first_stream_end(true, x, y);
    if (step_out_with(step_out_of_exchanger_side_circuit_outlet, x, y))
      gather_first_stream_outlet(found_x, found_y);
    else
      place_first_stream_end(false, x, y);
    if (step_out_with(step_out_of_exchanger_through_circuit_inlet, x, y))
      gather_second_stream_inlet(found_x, found_y);
    else
      place_second_stream_end(true, x, y);
    if (step_out_with(step_out_of_exchanger_through_circuit_outlet, x, y))
      gather_second_stream_outlet(found_x, found_y);
    else
      place_second_stream_end(false, x, y);
  }
  // A heater or cooler has one stream only: upstream is its inlet and downstream is its outlet.
  if (is_heater_or_cooler(code)) {
    if (step_out_with(step_out_of_heater_upstream, x, y))
      gather_first_stream_inlet(found_x, found_y);
    else
      place_first_stream_end(true, x, y);
    if (step_out_with(step_out_of_heater_downstream, x, y))
      gather_first_stream_outlet(found_x, found_y);
    else
      place_first_stream_end(false, x, y);
  }
}

}  // namespace veskaro
