#pragma once
// Hydraulic calculations: the calculation routines behind the Calculate buttons of nominal
// diameter, velocity, zeta, kv and pressure, the pipe-friction and valve formulas they share, and
// the sums of zeta values and pipe lengths along the clicked line section.
//
// Every routine works on the calculation workspace (queries/workspace.h): it resets it, empties
// its target field, gathers its inputs through the line queries as a list of rows
// (hydraulics/gathering.h, which the thermal routines use too), asks for what is missing through
// the value prompts, computes in 32-bit floats and stores the result as ten-decimal text in the
// target field of the clicked component only. A failure shows one numbered message and stores
// nothing; Cancel in a prompt ends the routine without a message.
//
// A line section is given by its first cell (x1, y1), its last cell (x2, y2) and
// segment_direction, the walk direction in which the walker leaves the first cell.

#include <cstdint>
#include <string>
#include <string_view>

#include "hydraulics/gathering.h"

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Messages of the hydraulic calculations
// ---------------------------------------------------------------------------------------------

constexpr int MSG_VALVE_KV_TOO_SMALL = 32;          // the cv-value of this valve is too small
constexpr int MSG_INLET_PRESSURE_TOO_LOW = 38;      // for this application the inlet pressure is too low
constexpr int MSG_WHICH_PRESSURE = 24;              // which pressure should be used
constexpr int MSG_NEED_A_PRESSURE = 51;             // at least one pressure is needed
constexpr int MSG_PIPE_ALONE_TOO_MUCH = 53;         // even without valve the pressure drop is too high
constexpr int MSG_DIAMETER_NOT_POSSIBLE = 131;
constexpr int MSG_PRESSURE_NOT_POSSIBLE = 132;
constexpr int MSG_VELOCITY_NOT_POSSIBLE = 136;
constexpr int MSG_KV_NOT_POSSIBLE = 137;
constexpr int MSG_ZETA_NOT_POSSIBLE = 145;
constexpr int MSG_ZETA_NEEDS_PIPE = 160;            // a piece of pipe is needed near this armature
constexpr int MSG_NEED_DIAMETER_OR_KV = 200;        // a pipe diameter or a cv-value is needed in between
constexpr int MSG_TWO_DIAMETERS = 221;
constexpr int MSG_OUTLET_ABOVE_INLET = 222;

// ---------------------------------------------------------------------------------------------
// Constants of the formulas
// ---------------------------------------------------------------------------------------------

// Pi as the hydraulic formulas take it (single precision).
constexpr float HYDRAULIC_PI = 3.1415925f;
// Below this Reynolds number the flow is laminar (lambda = 64 / Re).
constexpr float LAMINAR_REYNOLDS_LIMIT = 2300.0f;
// A density below this (kg/m³) is a gas for the friction and kv formulas.
constexpr float GAS_DENSITY_LIMIT = 200.0f;
// The liquid/gas border of the pressure steps across valves and pipe runs.
constexpr float PRESSURE_STEP_DENSITY_LIMIT = 100.0f;
// Passes of the velocity search before it gives up with its last velocity.
constexpr int VELOCITY_SEARCH_PASSES = 17;
// Bound on the multiplications or divisions of one pass of a bracketing search: a float runs
// from its largest to its smallest value in fewer, so a pass that gets this far can never match.
constexpr int BRACKET_STEP_LIMIT = 400;
// Passes of the kv search in a pipe run before it gives up (the step is halved every pass, so
// far fewer are needed for any kv that can be written).
constexpr int KV_SEARCH_PASSES = 64;

// ---------------------------------------------------------------------------------------------
// Formulas (read and write the floating-point twins of the workspace)
// ---------------------------------------------------------------------------------------------

// Pressure drop of a pipe run: Re = w d / nu; 0 for Re <= 0; lambda = 64 / Re below 2300, else
// five Colebrook iterations from 0.03 (roughness k in mm); dp = rho w^2 / 2 (lambda L / d +
// wk_zeta_total_value). Reads wk_velocity_value, wk_diameter_value, wk_kinematic_viscosity_value,
// wk_roughness_value, wk_density_value, wk_pipe_length_value; writes wk_pressure_drop_value.
void compute_pipe_pressure_drop();

// The friction factor of compute_pipe_pressure_drop for Reynolds number re, diameter d (m) and
// roughness k (mm); 0 for re <= 0.
float pipe_friction_factor(float re, float d, float k);

// The velocity at which the pipe pressure drop uses up the pressure difference p1 - p2 (capped at
// p1 / 2 for a gas). Writes wk_velocity_value, wk_pressure_drop_available_value and leaves the
// last drop in wk_pressure_drop_value.
void solve_velocity_from_pressure_drop();

// zeta = (1000 DN)^4 / 635 / kv^2 from wk_diameter and wk_kv_here, into wk_zeta_here_value and
// FIELD_ZETA of (x, y). False, with nothing written, when that is no zeta the field keeps
// (computed_result_fits: a kv of 0, or one so small that the zeta lies above the largest).
bool compute_zeta_from_kv(int x, int y);
// kv = (1000 DN)^2 / sqrt(635 zeta) from wk_diameter and wk_zeta_here, into wk_kv_value and
// FIELD_KV of (x, y). False, with nothing written, when that is no kv the field keeps (a zeta
// of 0, or a kv below the smallest or above the largest the field takes).
bool compute_kv_from_zeta(int x, int y);

// The zeta of a valve counted by its cross-section in cm² over its kv: 25 (d² 10000 pi / 4 / kv)².
float valve_zeta_by_cross_section(float d, float kv);

// ---------------------------------------------------------------------------------------------
// Sums along a line section (results as ten-decimal text in result_text)
// ---------------------------------------------------------------------------------------------

// The zeta of the components coded 401 to 498 that carry a kv and no zeta, from their kv and
// diameter d (m). Empties the visited marks; 0 when nothing qualifies.
void sum_valve_zeta_from_kv_on_segment(int x1, int y1, int x2, int y2, float d);
// The zeta values above 0 of the pipes of the section; "" when the walk does not reach (x2, y2).
void sum_pipe_zeta_on_segment(int x1, int y1, int x2, int y2);
// The same for pipes, valves and fittings coded 401 to 454.
void sum_zeta_on_segment(int x1, int y1, int x2, int y2);
// The pipe lengths above 0 of the section; "" when there is none or the walk does not reach
// (x2, y2). found pair := the first pipe met, (0, 0) for none. Leaves the visited marks alone.
void sum_pipe_length_on_segment(int x1, int y1, int x2, int y2);

// ---------------------------------------------------------------------------------------------
// Calculation routines (called by the data window with the anchor cell of the clicked component)
// ---------------------------------------------------------------------------------------------

// FIELD_NOMINAL_DIAMETER of a pipe from its volume flow and velocity.
void calc_nominal_diameter(int x, int y);
// FIELD_VELOCITY of a pipe from its volume flow and nominal diameter.
void calc_velocity(int x, int y);
// FIELD_ZETA of a valve from its kv and the nominal diameter of its line.
void calc_zeta(int x, int y);
// FIELD_KV of a valve from its zeta, or from the pressures and the flow.
void calc_kv(int x, int y);
// The pressure of a tee, inlet or outlet, or the suction (data_window_field 21) or discharge (22)
// pressure of a machine.
void calc_pressure(int x, int y);

// The two kv formulas of calc_kv: the valve alone, and the valve in its pipe run.
void compute_kv_from_flow(int x, int y);
void solve_kv_with_pipe(int x, int y);

// The two computing steps of calc_pressure: across the kv of the section's valves, and across
// the pipe run. Both compute only when (x, y) is one of the two pressure points.
void compute_pressure_across_valve(int x, int y);
void compute_pressure_across_pipe(int x, int y);

// ---------------------------------------------------------------------------------------------
// Shared steps of the calculation routines
// ---------------------------------------------------------------------------------------------

// The three outcomes of a value prompt.
enum class PromptAnswer { VALUE, UNKNOWN, CANCEL };
// Asks through the required or helpful prompt at (x, y) for field missing_k of the calculation of
// target_k; a value answered is copied into `slot`.
PromptAnswer ask_required_into(int x, int y, int target_k, int missing_k, std::string& slot);
PromptAnswer ask_helpful_into(int x, int y, int target_k, int missing_k, std::string& slot);

// Sets the cell pair (px, py) to the found pair of the last query.
void take_found_cell(std::int16_t& px, std::int16_t& py);

// A workspace text as the 32-bit float the formulas work with ("" reads as 0).
float slot_float(std::string_view text);
// The stored form of a computed 32-bit value: ten decimals ("" for a value that is not finite).
std::string float_text(float value);

// Whether a computed result, as the ten-decimal text it is stored as, is one that field k keeps:
// a save and an open give back the same number (field_keeps_number: inside the range of k as
// loading sees it, in single precision). A result outside the range is none, whether it lies
// below the lower bound (a diameter, kv, coefficient, area or duty of 0, a velocity without flow)
// or above the upper bound (the field would hold its bound after the next open). A temperature of
// 0 K is none either; a pressure, a flow or a zeta of 0 is a result.
bool computed_text_fits(int k, std::string_view text);
// The same for a computed number, written with ten decimals; a number that is not finite is none.
bool computed_result_fits(int k, double value);
// The storing step of every calculation routine: a result that fits field k is written into field
// k of (x, y) as ten-decimal text and true returned; any other stores nothing and shows the
// routine's own "not possible" message `message` at (x, y), mark 1.
bool store_result(int x, int y, int k, double value, int message);
// The same for a result that is already text (a flow summed at tees), stored as it stands; an
// empty text is no result.
bool store_result_text(int x, int y, int k, const std::string& text, int message);

// Gathering steps that several routines share (hydraulics/gathering.h gathers the rest).
// The line section of the point (x, y): the nearest pressure points up- and downstream with their
// cells and kinds, and the direction in which the section leaves the upstream one.
void gather_line_section(int x, int y);
// The line section of (x, y) as gather_line_section gathers it, then the section's one nominal
// diameter with its found cell. False after message 221 when the section carries two different
// diameters.
bool take_section_and_diameter(int x, int y);
// The data of the medium nearest to the point (x, y) that the kv and the flow calculations gather
// last, in this order: the pipe roughness, the specific heat, the standard density and the heat of
// evaporation, each with its found cell, the medium, and the state found without crossing heat
// exchangers, whose cell is taken as `state_cell` says.
void gather_medium_data(int x, int y, CellTaken state_cell);

// The state of the line at (x, y) into wk_state: the nearest state not across heat exchangers,
// else the one across them when it is "5" or "9".
void take_line_state(int x, int y);
// The second half of that rule, for a state gathered without crossing heat exchangers: when
// `state` is empty, the nearest state across them at (x, y), taken only when it is "5" or "9".
void take_state_across_exchangers(int x, int y, std::string& state);
// The liquid rules of the frame. When the volume flow is missing and the line holds a liquid
// (whole-number part of the density above 200, or the state "5"), the volume flow from beyond
// valves (find_nearest_volume_flow) into wk_volume_flow, and its found cell whether or not it
// found one; true when it was searched.
bool take_liquid_volume_flow_beyond_valves(int x, int y);
// While the volume flow is still missing, a liquid's volume flow from the balance at its tees
// (find_volume_flow_by_tee_balance "bergab", then "bergauf"); the cell pair stays as it is.
void take_volume_flow_by_tee_balances(int x, int y);
// When the density is missing, a density from beyond valves (find_nearest_density) with its
// found cell, taken only when its whole-number part is above 200.
void take_liquid_density_beyond_valves(int x, int y);
// The state and liquid rules in the order the calculation routines apply them after gathering:
// the state across exchangers, a liquid's volume flow from beyond valves (and, with tee_balances,
// else from the balances at its tees), then a liquid's density from beyond valves.
void complete_state_and_liquid_values(int x, int y, bool tee_balances);
// The field of a pressure point of this kind for a point up- or downstream of the section; 0 for
// a kind that names none.
int pressure_field_of_kind(std::string_view kind, bool upstream_point);
// The gathered medium and state (wk_medium, wk_state) are water as saturated steam.
bool is_saturated_steam();
// The lookup pressure of a section: the mean of both pressures when both are known, else the
// known one, and the clicked point's own when (x, y) is a pressure point with a known value.
std::string lookup_pressure_for_section(int x, int y);
// The mean of two temperatures when both are known, else the known one.
std::string mean_or_known(const std::string& a, const std::string& b);
// The property lookup of a routine that found a temperature at each pressure point: when medium
// and state are known, at the section's lookup pressure and the mean of the two temperatures (or
// the known one); density, viscosities, specific heat, heat of evaporation and standard density
// that are still empty are filled from it.
void look_up_section_properties(int x, int y);
// Fill the property slots that are still empty from the last lookup's results.
void fill_density_from_lookup();
void fill_viscosities_from_lookup();         // kinematic and dynamic viscosity
void fill_standard_density_from_lookup();
void fill_heat_properties_from_lookup();     // specific heat and heat of evaporation

}  // namespace veskaro
