#pragma once
// The volume-flow and mass-flow calculations of a line point: the two drivers behind the
// Calculate buttons, the route choice, the position of the point relative to the flow
// resistance, the prompts of each route, and the routines that compute a flow through a valve or
// a pipe run, from the other flow or the velocity, or from the heat balance of the heating or
// cooling element at either end of the clicked line section.
//
// Everything works on the calculation workspace (queries/workspace.h). A computing routine
// writes its result as ten-decimal text into FIELD_VOLUME_FLOW or FIELD_MASS_FLOW of the clicked
// cell and nowhere else.

#include <string_view>

#include "app/model/keys.h"

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Words of the flow calculations
// ---------------------------------------------------------------------------------------------

// Routes (wk_volume_flow_route, wk_mass_flow_route).
inline constexpr std::string_view ROUTE_MASS_FLOW = "ueber Massenstrom";
inline constexpr std::string_view ROUTE_VOLUME_FLOW = "ueber Volumenstrom";
inline constexpr std::string_view ROUTE_PRESSURE_DIFFERENCE = "ueber Druckdifferenz";
inline constexpr std::string_view ROUTE_HEAT_EXCHANGER = "ueber Waermetauscher";
inline constexpr std::string_view ROUTE_MASS_FLOW_PRESSURE = "ueber Massenstrom und Druckdifferenz";
inline constexpr std::string_view ROUTE_VOLUME_FLOW_PRESSURE = "ueber Volumenstrom und Druckdifferenz";
inline constexpr std::string_view ROUTE_MASS_FLOW_HEAT = "ueber Massenstrom und Waermetauscher";
inline constexpr std::string_view ROUTE_VOLUME_FLOW_HEAT = "ueber Volumenstrom und Waermetauscher";
inline constexpr std::string_view ROUTE_PRESSURE_HEAT = "ueber Druckdifferenz und Waermetauscher";
inline constexpr std::string_view ROUTE_MASS_FLOW_PRESSURE_HEAT =
    "ueber Massenstrom und Druckdifferenz und Waermetauscher";
inline constexpr std::string_view ROUTE_VOLUME_FLOW_PRESSURE_HEAT =
    "ueber Volumenstrom und Druckdifferenz und Waermetauscher";

// Position of the calculation point relative to the flow resistance (wk_point_location).
inline constexpr std::string_view POINT_ON_RESISTANCE = "Berechnungspunkt liegt AUF dem Widerstand";
inline constexpr std::string_view POINT_BEFORE_RESISTANCE = "Berechnungspunkt liegt VOR dem Widerstand";
inline constexpr std::string_view POINT_BEHIND_RESISTANCE = "Berechnungspunkt liegt HINTER dem Widerstand";

// Messages.
constexpr int MSG_VOLUME_FLOW_NOT_POSSIBLE = 134;
constexpr int MSG_MASS_FLOW_NOT_POSSIBLE = 135;
constexpr int MSG_EVAPORATOR_JACKET_ORDER = 211;  // evaporator: jacket inlet must be above its outlet
constexpr int MSG_CONDENSER_JACKET_ORDER = 213;   // condenser: jacket inlet must be below its outlet
constexpr int MSG_COOLER_ORDER = 214;             // cooler: inlet must be above the outlet
constexpr int MSG_HEATER_ORDER = 215;             // heater: inlet must be below the outlet

// ---------------------------------------------------------------------------------------------
// Calculations (called by the data window with the anchor cell of the clicked component)
// ---------------------------------------------------------------------------------------------

// FIELD_VOLUME_FLOW of a pipe, inlet or outlet.
void calc_volume_flow(int x, int y);
// FIELD_MASS_FLOW of a pipe, inlet or outlet.
void calc_mass_flow(int x, int y);

// ---------------------------------------------------------------------------------------------
// Routes and position
// ---------------------------------------------------------------------------------------------

// Count the gathered data of the three routes (other flow, pressure difference, heat balance) and
// name the route in wk_volume_flow_route / wk_mass_flow_route.
void choose_volume_flow_route();
void choose_mass_flow_route();
// wk_point_location: whether (x, y) lies on, before or behind the valve carrying wk_kv or the pipe
// carrying wk_diameter; "" when neither walk settles it. Leaves the walker where it stopped.
void locate_calc_point(int x, int y);

// ---------------------------------------------------------------------------------------------
// Prompts of the routes. Each answers in result_text: ANSWER_CANCEL, "" (a required value is
// still missing), CHECK_FAILED (pressure members: the outlet pressure lies above the inlet
// pressure, message shown), or any other text when the asking went through.
// ---------------------------------------------------------------------------------------------

void ask_volume_flow_inputs_pressure_difference(int x, int y);
void ask_mass_flow_inputs_pressure_difference(int x, int y);
void ask_volume_flow_inputs_mass_flow(int x, int y);
void ask_mass_flow_inputs_volume_flow(int x, int y);
void ask_volume_flow_inputs_mass_flow_optional(int x, int y);
void ask_mass_flow_inputs_volume_flow_optional(int x, int y);
void ask_volume_flow_inputs_velocity(int x, int y);
void ask_volume_flow_inputs_heat_balance(int x, int y);
void ask_mass_flow_inputs_heat_balance(int x, int y);
void ask_volume_flow_inputs_heat_balance_optional(int x, int y);
void ask_mass_flow_inputs_heat_balance_optional(int x, int y);

// ---------------------------------------------------------------------------------------------
// Flow through a resistance, from the other flow, from the velocity, from a heat balance
//
// Each routine answers true when the calculation has ended: it stored its result, or it showed
// a message (an outlet pressure above the inlet pressure, 222; a stream whose temperatures run
// the wrong way for its element, 211 to 215). It answers false, having stored and shown nothing,
// when its formula gives no finite flow for the data: no formula for the medium or the element,
// or an input that is missing or 0 where the formula divides by it or needs it above 0. The
// caller then shows its "not possible" message.
// ---------------------------------------------------------------------------------------------

// The mass flow through the valves of the section from their combined kv and the pressure
// difference (liquid, ideal gas or saturated steam by wk_medium) into wk_mass_flow_value (and,
// for saturated steam, the vapour density behind the valves into wk_density_downstream and
// wk_density_downstream_value); false when no formula fits the medium or its inputs are missing.
bool valve_mass_flow();

bool compute_volume_flow_through_valve(int x, int y);
bool compute_mass_flow_through_valve(int x, int y);
bool compute_volume_flow_through_pipe(int x, int y);
bool compute_mass_flow_through_pipe(int x, int y);
bool compute_volume_flow_through_pipe_and_valves(int x, int y);
bool compute_mass_flow_through_pipe_and_valves(int x, int y);
bool compute_volume_flow_from_mass_flow(int x, int y);
bool compute_mass_flow_from_volume_flow(int x, int y);
bool compute_volume_flow_from_velocity(int x, int y);
// The flow of field k (FIELD_VOLUME_FLOW or FIELD_MASS_FLOW) through the resistance the section's
// data describe: the pipe run when the diameter is known, with its valves when a kv is known too;
// else the valves by their kv.
bool compute_flow_through_resistance(int x, int y, int k);

// The flow from the heat balance of the element upstream (end 1) or downstream (end 2).
bool compute_mass_flow_from_heat_balance_upstream(int x, int y);
bool compute_mass_flow_from_heat_balance_downstream(int x, int y);
bool compute_volume_flow_from_heat_balance_upstream(int x, int y);
bool compute_volume_flow_from_heat_balance_downstream(int x, int y);

// Element groups of the flow calculations.
bool is_exchanger_group(std::string_view kind);   // exchanger, reactor jacket, evaporator coil
bool is_heater_cooler_group(std::string_view kind);
bool is_flow_heat_element(std::string_view kind);  // one of the three groups or the evaporator/condenser

}  // namespace veskaro

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Steps shared by the two flow calculations
// ---------------------------------------------------------------------------------------------

// The start of the calculation of field k (FIELD_VOLUME_FLOW or FIELD_MASS_FLOW) at (x, y): the
// workspace reset, field k emptied, then what the line offers in its fixed order: the pressure
// points, the segment direction, whether a pipe lies between them, the nominal diameter of the
// section and the heat elements at both ends; the stream temperatures by the kinds of those
// elements; the flows, valves, pipe lengths, properties, heat duties, zeta sum, medium and state.
// False when the calculation ends here: (x, y) off the grid, or message 221 (two different
// diameters on the section).
bool gather_flow_inputs(int x, int y, int k);
// The properties at the mean conditions of the section and, for saturated steam, at the pressure
// points; `replace_density` lets the lookups at the pressure points set the density as well.
void complete_flow_properties(int x, int y, bool replace_density);
// The density from the standard density at p1 and T1, else at p2 and T2, when it is missing.
void flow_density_from_standard_density();
// The kinematic viscosity from the dynamic one and the density, when it is missing.
void flow_kinematic_viscosity_from_dynamic();
// Writes a computed flow into field k of (x, y) when the field keeps it (computed_result_fits:
// a finite number inside the range of k); false, with nothing written and no message, for any
// other.
bool store_flow(int x, int y, int k, float value);
// Whether a flow can be computed through the section's resistance without asking: both pressures
// known, and either the diameter with the pipe length, density, kinematic viscosity and roughness
// (the pipe run, with its valves when a kv is known too), or the kv without a diameter when
// `valve_data` says that the valve formula has what it needs for the medium of the line.
bool resistance_data_known(bool valve_data);
// Ends the calculation of field k after a computing routine: one that computed nothing from its
// data shows that the flow is not possible (134 or 135 at (x, y)). Always true: the calculation
// has ended.
bool flow_ended_by(int x, int y, int k, bool routine_ended);
// The other-flow sequence of the calculation of field k: the required prompt for the other flow
// (the mass flow for the volume flow, the volume flow for the mass flow), then the flow from it.
// Always true: the calculation has ended (cancelled, the other flow still missing, or computed).
bool flow_other_flow_sequence(int x, int y, int k);
// The pressure-difference sequence of the calculation of field k: its pressure-difference prompt,
// then the flow through the resistance it leaves known. True when the calculation has ended
// (cancelled, the outlet pressure above the inlet pressure, a required value still missing, or
// computed); false when neither a diameter nor a kv is known afterwards.
bool flow_pressure_difference_sequence(int x, int y, int k);

}  // namespace veskaro
