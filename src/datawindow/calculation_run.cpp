// The calculation run: test gate, fixed order of the test stages, dispatch of the pressed row.
#include "datawindow/calculation_run.h"

#include <array>
#include <cstdint>
#include <string>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "datawindow/data_window.h"
#include "editing/component_colour.h"
#include "hydraulics/flows.h"
#include "hydraulics/hydraulics.h"
#include "platform/platform.h"
#include "queries/show_handlers.h"
#include "thermal/temperature.h"
#include "thermal/thermal.h"
#include "topology/conflicting_values.h"
#include "topology/consistency_checks.h"
#include "topology/flow_tracing.h"
#include "topology/medium_checks.h"
#include "topology/pressure_order.h"
#include "topology/side_maps.h"
#include "topology/topology_check.h"

namespace veskaro {

namespace {

// The dispatch table: one row per Calculate or Show button that the data window creates. The
// steam-trap pressures 26 and 27 have no button and no row.
constexpr std::array<CalculationRow, 20> CALCULATION_TABLE = {{
    {FIELD_NOMINAL_DIAMETER, CALCULATION_CALCULATE, ROUTINE_CALC_NOMINAL_DIAMETER},
    {FIELD_PRESSURE, CALCULATION_CALCULATE, ROUTINE_CALC_PRESSURE},
    {FIELD_TEMPERATURE, CALCULATION_CALCULATE, ROUTINE_CALC_TEMPERATURE},
    {FIELD_VOLUME_FLOW, CALCULATION_CALCULATE, ROUTINE_CALC_VOLUME_FLOW},
    {FIELD_MASS_FLOW, CALCULATION_CALCULATE, ROUTINE_CALC_MASS_FLOW},
    {FIELD_VELOCITY, CALCULATION_CALCULATE, ROUTINE_CALC_VELOCITY},
    {FIELD_KV, CALCULATION_CALCULATE, ROUTINE_CALC_KV},
    {FIELD_DENSITY, CALCULATION_SHOW, ROUTINE_LOOK_UP_DENSITY},
    {FIELD_HEAT_TRANSFER_COEFFICIENT, CALCULATION_CALCULATE, ROUTINE_CALC_HEAT_TRANSFER_COEFFICIENT},
    {FIELD_KINEMATIC_VISCOSITY, CALCULATION_SHOW, ROUTINE_LOOK_UP_KINEMATIC_VISCOSITY},
    {FIELD_DYNAMIC_VISCOSITY, CALCULATION_SHOW, ROUTINE_LOOK_UP_DYNAMIC_VISCOSITY},
    {FIELD_HEAT_TRANSFER_AREA, CALCULATION_CALCULATE, ROUTINE_CALC_HEAT_TRANSFER_AREA},
    {FIELD_HEAT_DUTY, CALCULATION_CALCULATE, ROUTINE_CALC_HEAT_DUTY},
    {FIELD_ZETA, CALCULATION_CALCULATE, ROUTINE_CALC_ZETA},
    {FIELD_ADIABATIC_EXPONENT, CALCULATION_SHOW, ROUTINE_LOOK_UP_ADIABATIC_EXPONENT},
    {FIELD_SPECIFIC_HEAT, CALCULATION_SHOW, ROUTINE_LOOK_UP_SPECIFIC_HEAT},
    {FIELD_STANDARD_DENSITY, CALCULATION_SHOW, ROUTINE_LOOK_UP_STANDARD_DENSITY},
    {FIELD_HEAT_OF_EVAPORATION, CALCULATION_SHOW, ROUTINE_LOOK_UP_HEAT_OF_EVAPORATION},
    {FIELD_INLET_PRESSURE, CALCULATION_CALCULATE, ROUTINE_CALC_PRESSURE},
    {FIELD_OUTLET_PRESSURE, CALCULATION_CALCULATE, ROUTINE_CALC_PRESSURE},
}};

// Returned by reference for any field with no table row, so it needs static storage; its
// ROUTINE_NONE makes call_calculation_routine do nothing.
constexpr CalculationRow NO_ROW = {0, CALCULATION_NONE, ROUTINE_NONE};

// The fields of a component that a saved file keeps: the item tag, the quantities, the medium and
// its state.
using KeptFields = std::array<std::string, FIELD_STATE + 1>;

// Copies fields 0 to FIELD_STATE by value, so the snapshot taken before a routine still holds the
// old texts after the routine writes into component_data.
KeptFields kept_fields(int x, int y) {
  KeptFields fields;
  for (int k = 0; k <= FIELD_STATE; ++k) fields[static_cast<std::size_t>(k)] = component_data.get(x, y, k);
  return fields;
}

}  // namespace

// Linear search in which the first matching row wins. FIELD_PRESSURE, FIELD_INLET_PRESSURE and
// FIELD_OUTLET_PRESSURE all lead to ROUTINE_CALC_PRESSURE. A field without a row, such as 26 or
// 27, gets NO_ROW.
const CalculationRow& calculation_row(int field) {
  for (const CalculationRow& row : CALCULATION_TABLE)
    if (row.field == field) return row;
  return NO_ROW;
}

// The row's kind is not consulted here: Calculate and Show routines are called the same way, with
// the cell of the component.
void call_calculation_routine(CalculationRoutine routine, int x, int y) {
  switch (routine) {
    case ROUTINE_LOOK_UP_DENSITY: look_up_density(x, y); break;
    case ROUTINE_LOOK_UP_KINEMATIC_VISCOSITY: look_up_kinematic_viscosity(x, y); break;
    case ROUTINE_LOOK_UP_DYNAMIC_VISCOSITY: look_up_dynamic_viscosity(x, y); break;
    case ROUTINE_LOOK_UP_ADIABATIC_EXPONENT: look_up_adiabatic_exponent(x, y); break;
    case ROUTINE_LOOK_UP_SPECIFIC_HEAT: look_up_specific_heat(x, y); break;
    case ROUTINE_LOOK_UP_STANDARD_DENSITY: look_up_standard_density(x, y); break;
    case ROUTINE_LOOK_UP_HEAT_OF_EVAPORATION: look_up_heat_of_evaporation(x, y); break;
    case ROUTINE_CALC_NOMINAL_DIAMETER: calc_nominal_diameter(x, y); break;
    case ROUTINE_CALC_PRESSURE: calc_pressure(x, y); break;
    case ROUTINE_CALC_VOLUME_FLOW: calc_volume_flow(x, y); break;
    case ROUTINE_CALC_MASS_FLOW: calc_mass_flow(x, y); break;
    case ROUTINE_CALC_VELOCITY: calc_velocity(x, y); break;
    case ROUTINE_CALC_KV: calc_kv(x, y); break;
    case ROUTINE_CALC_HEAT_TRANSFER_COEFFICIENT: calc_heat_transfer_coefficient(x, y); break;
    case ROUTINE_CALC_HEAT_TRANSFER_AREA: calc_heat_transfer_area(x, y); break;
    case ROUTINE_CALC_HEAT_DUTY: calc_heat_duty(x, y); break;
    case ROUTINE_CALC_ZETA: calc_zeta(x, y); break;
    case ROUTINE_CALC_TEMPERATURE: calc_temperature(x, y); break;
    case ROUTINE_NONE: break;
  }
}

// run_calculation sets sheet_test_state to KEY_SHEET_NOT_TESTED before calling this, so the
// routine runs only when these checks leave the state at KEY_SHEET_OK.
void run_plausibility_checks() {
  check_conflicting_values();
  check_pressure_order();
  check_evaporator_condenser_temperatures();
  check_phase_at_machines();
  check_water_steam_ranges();
  check_steam_pressure_temperature();
  check_mass_flow_against_volume_flow();
  check_zeta_against_kv();
}

void run_calculation(int button) {
  // The component is painted white during the test and red again at the end, but only when the run
  // gets that far.
  draw_component_in_colour(current_cell_x, current_cell_y, COLOUR_WHITE);
  // Closing the gate first keeps a KEY_SHEET_OK left over from an earlier run from letting an
  // untested sheet through.
  sheet_test_state = KEY_SHEET_NOT_TESTED;
  // The connection maps are rebuilt from the current sheet before the topology check and the flow
  // tracing.
  build_connection_maps();
  check_flowsheet_topology();
  // Flow directions are traced only on a sheet that passed the topology check.
  if (sheet_test_state == KEY_SHEET_OK) trace_flow_directions();
  if (sheet_test_state == KEY_SHEET_OK) {
    // The gate is closed again, so passing the topology check alone is not enough for the routine
    // to run.
    sheet_test_state = KEY_SHEET_NOT_TESTED;
    run_plausibility_checks();
  }
  // On any failure, the run returns with the component still white and the data window not
  // rebuilt.
  if (sheet_test_state != KEY_SHEET_OK) return;

  // For example, button 2613 gives field 13, and the CALCULATION_TABLE row for field 13 names the
  // routine that is called.
  const int field = button - DATA_BUTTON_BASE;
  data_window_field = static_cast<std::int16_t>(field);
  // The window's current position is kept so that build_component_data_window, which opens at
  // data_window_x/y, reopens the window in the same place.
  if (window_exists(WIN_DATA)) {
    data_window_x = window_get_left(WIN_DATA);
    data_window_y = window_get_top(WIN_DATA);
  }
  // A stored result is a change of the sheet (a value a prompt entered elsewhere marks it where
  // it is stored).
  const KeptFields before = kept_fields(current_cell_x, current_cell_y);
  call_calculation_routine(calculation_row(field).routine, current_cell_x, current_cell_y);
  if (kept_fields(current_cell_x, current_cell_y) != before) mark_sheet_unsaved();
  // The rebuild shows the stored result in its display unit and resets data_window_field to 0.
  build_component_data_window(current_cell_x, current_cell_y);
  draw_component_in_colour(current_cell_x, current_cell_y, COLOUR_RED);
}

}  // namespace veskaro
