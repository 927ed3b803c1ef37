#pragma once
// The calculation run behind a Calculate or Show button of the data window: the whole flow sheet
// is tested first (topology, then the plausibility checks in their fixed order), and only a sheet
// that passes reaches the one routine of the pressed row, which works on the component of the
// window at (current_cell_x, current_cell_y). Afterwards the window is rebuilt so that it shows
// the result in its display unit.

namespace veskaro {

// Kind of a row of the dispatch table.
enum CalculationKind { CALCULATION_NONE, CALCULATION_CALCULATE, CALCULATION_SHOW };

// The routines a row can name: the hydraulic calculations (hydraulics/hydraulics.h,
// hydraulics/flows.h), the thermal calculations (thermal/thermal.h, thermal/temperature.h) and the
// Show handlers of the medium properties (queries/show_handlers.h).
enum CalculationRoutine {
  ROUTINE_NONE,
  ROUTINE_CALC_NOMINAL_DIAMETER,
  ROUTINE_CALC_PRESSURE,
  ROUTINE_CALC_TEMPERATURE,
  ROUTINE_CALC_VOLUME_FLOW,
  ROUTINE_CALC_MASS_FLOW,
  ROUTINE_CALC_VELOCITY,
  ROUTINE_CALC_KV,
  ROUTINE_CALC_HEAT_TRANSFER_COEFFICIENT,
  ROUTINE_CALC_HEAT_TRANSFER_AREA,
  ROUTINE_CALC_HEAT_DUTY,
  ROUTINE_CALC_ZETA,
  ROUTINE_LOOK_UP_DENSITY,
  ROUTINE_LOOK_UP_KINEMATIC_VISCOSITY,
  ROUTINE_LOOK_UP_DYNAMIC_VISCOSITY,
  ROUTINE_LOOK_UP_ADIABATIC_EXPONENT,
  ROUTINE_LOOK_UP_SPECIFIC_HEAT,
  ROUTINE_LOOK_UP_STANDARD_DENSITY,
  ROUTINE_LOOK_UP_HEAT_OF_EVAPORATION,
};

// One row of the dispatch table: the field k of the pressed button (2600 + k), its kind and the
// routine it starts.
struct CalculationRow {
  int field;
  CalculationKind kind;
  CalculationRoutine routine;
};

// The row of field k; a row with ROUTINE_NONE for a field that has none.
const CalculationRow& calculation_row(int field);

// Calls `routine` with the cell (x, y); nothing for ROUTINE_NONE.
void call_calculation_routine(CalculationRoutine routine, int x, int y);

// Runs the test and, when the sheet passes, the routine of button `button` (2601..2698) for the
// component at (current_cell_x, current_cell_y), then rebuilds the data window at the position it
// had and paints the component red. A routine that changed the component's data (a result
// stored) marks the sheet unsaved. Shows no message of its own.
void run_calculation(int button);

// Runs the eight plausibility checks in their fixed order (after the gate was closed again).
void run_plausibility_checks();

}  // namespace veskaro
