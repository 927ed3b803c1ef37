// The gathering step of the calculation frame: a list of inputs, each a slot filled by one query.

#include "hydraulics/gathering.h"

#include <cassert>
#include <cstdint>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/hydraulics.h"
#include "queries/identification.h"
#include "queries/line_queries.h"
#include "queries/medium_queries.h"
#include "queries/pressure_queries.h"
#include "queries/segment_queries.h"
#include "queries/workspace.h"

namespace veskaro {

namespace {

// Runs a section query from the upstream point (x1, y1) to the downstream point (x2, y2); the
// point (x, y) is the fallback cell of the nominal diameter.
void run_section_query(GatherQuery query, int x1, int y1, int x2, int y2, int x, int y) {
  // Only the nominal-diameter query takes the fallback cell (x, y); every other section query
  // walks just between the two pressure points.
  switch (query) {
    case SEGMENT_HAS_PIPE: segment_has_pipe(x1, y1, x2, y2); return;
    case SEGMENT_HAS_VALVE: segment_has_valve(x1, y1, x2, y2); return;
    case NOMINAL_DIAMETER_ON_SEGMENT: find_nominal_diameter_on_segment(x1, y1, x2, y2, x, y); return;
    case VOLUME_FLOW_ON_SEGMENT: find_volume_flow_on_segment(x1, y1, x2, y2); return;
    case COMBINED_KV_ON_SEGMENT: find_combined_kv_on_segment(x1, y1, x2, y2); return;
    case FIRST_VALVE_ON_SEGMENT: find_first_valve_on_segment(x1, y1, x2, y2); return;
    case SMALLEST_KV_VALVE_ON_SEGMENT: find_smallest_kv_valve_on_segment(x1, y1, x2, y2); return;
    case COUNT_VALVES_WITH_KV_ON_SEGMENT: count_valves_with_kv_on_segment(x1, y1, x2, y2); return;
    case SUM_PIPE_LENGTH_ON_SEGMENT: sum_pipe_length_on_segment(x1, y1, x2, y2); return;
    case SUM_PIPE_ZETA_ON_SEGMENT: sum_pipe_zeta_on_segment(x1, y1, x2, y2); return;
    case SUM_ZETA_ON_SEGMENT: sum_zeta_on_segment(x1, y1, x2, y2); return;
    case PIPE_ROUGHNESS_ON_SEGMENT: find_pipe_roughness_on_segment(x1, y1, x2, y2); return;
    // A cell query routed here is a programming error; with assertions off it returns without
    // running anything, so result_text still holds the previous query's answer.
    default: assert(false && "run_section_query: not a section query"); return;
  }
}

// Relies on the enum order: every section query is declared from SEGMENT_HAS_PIPE on, so a cell
// query added after it would be taken for a section query and trip the assertion in gather_inputs.
bool is_segment_query(GatherQuery query) { return query >= SEGMENT_HAS_PIPE; }

}  // namespace

void run_gather_query(GatherQuery query, int x, int y) {
  // Each case runs one query at (x, y); the answer is left in result_text and, for searching
  // queries, the found pair, which gather_inputs then copies into the row's slot.
  switch (query) {
    case NEAREST_NOMINAL_DIAMETER: find_nearest_nominal_diameter(x, y); return;
    case NEAREST_PRESSURE_UPSTREAM: find_nearest_pressure_upstream(x, y); return;
    case NEAREST_PRESSURE_DOWNSTREAM: find_nearest_pressure_downstream(x, y); return;
    case NEAREST_TEMPERATURE: find_nearest_temperature(x, y); return;
    case NEAREST_VOLUME_FLOW: find_nearest_volume_flow(x, y); return;
    case NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS: find_nearest_volume_flow_at_same_conditions(x, y); return;
    case NEAREST_MASS_FLOW: find_nearest_mass_flow(x, y); return;
    case NEAREST_VELOCITY: find_nearest_velocity(x, y); return;
    case NEAREST_DENSITY: find_nearest_density(x, y); return;
    case NEAREST_DENSITY_AT_SAME_CONDITIONS: find_nearest_density_at_same_conditions(x, y); return;
    case NEAREST_KINEMATIC_VISCOSITY: find_nearest_kinematic_viscosity(x, y); return;
    case NEAREST_DYNAMIC_VISCOSITY: find_nearest_dynamic_viscosity(x, y); return;
    case NEAREST_PIPE_ROUGHNESS: find_nearest_pipe_roughness(x, y); return;
    case NEAREST_ADIABATIC_EXPONENT: find_nearest_adiabatic_exponent(x, y); return;
    case NEAREST_SPECIFIC_HEAT: find_nearest_specific_heat(x, y); return;
    case NEAREST_STANDARD_DENSITY: find_nearest_standard_density(x, y); return;
    case NEAREST_HEAT_OF_EVAPORATION: find_nearest_heat_of_evaporation(x, y); return;
    case NEAREST_MOLAR_HEAT_CAPACITY: find_nearest_molar_heat_capacity(x, y); return;
    case NEAREST_VAN_DER_WAALS_A: find_nearest_van_der_waals_a(x, y); return;
    case NEAREST_VAN_DER_WAALS_B: find_nearest_van_der_waals_b(x, y); return;
    case NEAREST_MEDIUM: find_nearest_medium(x, y); return;
    case NEAREST_STATE_NOT_ACROSS_EXCHANGERS: find_nearest_state_not_across_exchangers(x, y); return;
    case TEMPERATURE_UP_THEN_DOWN: find_temperature_up_then_down(x, y); return;
    // The OWN_ cases read the component's field directly and leave found_x, found_y untouched, so
    // a FOUND_CELL row with one of them would copy whatever pair an earlier query left.
    case OWN_PRESSURE: result_text = component_data.get(x, y, FIELD_PRESSURE); return;
    case OWN_TEMPERATURE: result_text = component_data.get(x, y, FIELD_TEMPERATURE); return;
    case OWN_HEAT_TRANSFER_COEFFICIENT: result_text = component_data.get(x, y, FIELD_HEAT_TRANSFER_COEFFICIENT); return;
    case OWN_HEAT_TRANSFER_AREA: result_text = component_data.get(x, y, FIELD_HEAT_TRANSFER_AREA); return;
    case OWN_HEAT_DUTY: result_text = component_data.get(x, y, FIELD_HEAT_DUTY); return;
    case VESSEL_NOZZLE_UPSTREAM:
      // The query leaves result_text alone when its walk misses the point, and a direction left
      // over from an earlier query must not be walked.
      result_text.clear();
      find_vessel_nozzle_upstream(x, y);
      return;
    case HEAT_EXCHANGING_ELEMENT_UPSTREAM: find_heat_exchanging_element(x, y, SENSE_UPSTREAM); return;
    case HEAT_EXCHANGING_ELEMENT_DOWNSTREAM: find_heat_exchanging_element(x, y, SENSE_DOWNSTREAM); return;
    // Section queries need both pressure points, which only gather_inputs supplies through
    // run_section_query.
    default: assert(false && "run_gather_query: a section query needs its section"); return;
  }
}

bool gather_inputs(int x, int y, std::initializer_list<InputRow> rows) {
  for (const InputRow& row : rows) {
    // A row's start must be ON_SEGMENT exactly when its query is a section query; otherwise it
    // would reach the asserting default of the other dispatcher.
    assert((row.start == ON_SEGMENT) == is_segment_query(row.query));
    // Presetting the found pair to the point means a query that finds nothing, and so leaves the
    // pair alone, hands back the point as the slot's cell.
    if (row.cell == FOUND_CELL_OR_POINT) set_cell_pair(found_x, found_y, x, y);
    switch (row.start) {
      case AT_POINT: run_gather_query(row.query, x, y); break;
      // The pressure-point cells are read when each row runs, so an earlier row that fills
      // wk_pressure_upstream or wk_pressure_downstream through WK_POINT moves the start of every
      // later row; the row order matters.
      case AT_UPSTREAM_POINT: run_gather_query(row.query, wk_pressure_upstream_x, wk_pressure_upstream_y); break;
      case AT_DOWNSTREAM_POINT: run_gather_query(row.query, wk_pressure_downstream_x, wk_pressure_downstream_y); break;
      case ON_SEGMENT:
        run_section_query(row.query, wk_pressure_upstream_x, wk_pressure_upstream_y, wk_pressure_downstream_x,
                          wk_pressure_downstream_y, x, y);
        break;
    }
    // Checked before any slot is written, so the conflict marker never lands in the diameter slot,
    // and the rows after this one are not gathered.
    if (row.query == NOMINAL_DIAMETER_ON_SEGMENT && result_text == DIAMETER_CONFLICT) {
      show_message(MSG_TWO_DIAMETERS, MARK_TWO_CELLS, diameter_check_first_x, diameter_check_first_y,
                   diameter_check_second_x, diameter_check_second_y);
      return false;
    }
    // The text and kind are copied as they stand after any query, including an empty text, so a
    // slot gathered twice keeps only the last answer.
    if (row.slot.text != nullptr) *row.slot.text = result_text;
    if (row.slot.kind != nullptr) *row.slot.kind = found_pressure_kind;
    // A WK_TEXT slot has no cell pair, so its row stops here whatever its CellTaken says.
    if (row.slot.x == nullptr || row.slot.y == nullptr) continue;
    switch (row.cell) {
      case FOUND_CELL:
      // Both take the found pair; for FOUND_CELL_OR_POINT it is the point itself when the query
      // found nothing, thanks to the preset above.
      case FOUND_CELL_OR_POINT: set_cell_pair(*row.slot.x, *row.slot.y, found_x, found_y); break;
      case POINT_CELL: set_cell_pair(*row.slot.x, *row.slot.y, x, y); break;
      // NO_CELL leaves the slot's pair exactly as it was before the row.
      case NO_CELL: break;
    }
  }
  // Reached only when no row met two different diameters on the section.
  return true;
}

}  // namespace veskaro
