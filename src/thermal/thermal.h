#pragma once
// Thermal calculations of heat-transferring components: the heat-transfer coefficient (field
// 10), the heat-transfer area (field 13) and the heat duty (field 14) of the jacketed vessel 121,
// the evaporator/condenser 151, the heat exchangers 201, 221, 251, 281 and (duty only) the
// heaters 231, 235 and coolers 241, 245.
//
// Each routine works on the calculation workspace (queries/workspace.h): it resets it, gathers
// the data of the streams through the component from the line just outside its connections,
// completes missing values from other values of the same stream, asks for what is still missing
// through the value prompts, computes in 32-bit floats and stores the result as ten-decimal text
// in the target field of the clicked component only. A failure shows one numbered message; Cancel
// in a prompt ends the routine without a message.
//
// Which stream is which: stream 1 is the jacket circuit (121), the coil (151), the side circuit
// of an exchanger, or the line through a heater or cooler; stream 2 is the through circuit of an
// exchanger. Vessel 151 has a vapour side (top nozzle) and a condensate side (bottom nozzle).

#include <string>
#include <string_view>

#include "app/model/keys.h"

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------------

constexpr int MSG_TEMPERATURE_WRONG = 36;                    // one temperature data here is wrong
constexpr int MSG_COEFFICIENT_NOT_POSSIBLE = 140;
constexpr int MSG_AREA_NOT_POSSIBLE = 143;
constexpr int MSG_HEAT_DUTY_NOT_POSSIBLE = 144;

// ---------------------------------------------------------------------------------------------
// Words
// ---------------------------------------------------------------------------------------------

// Which end of the flow a nozzle of vessel 151 lies on, by its mode (field 34).
inline constexpr std::string_view SIDE_INLET = "eingangsseitig";
inline constexpr std::string_view SIDE_OUTLET = "ausgangsseitig";

// wk_heat_power_route: which streams hold data from which the duty can come.
inline constexpr std::string_view ROUTE_FIRST_STREAM = "ueber ersten Strang";
inline constexpr std::string_view ROUTE_SECOND_STREAM = "ueber zweiten Strang";
inline constexpr std::string_view ROUTE_BOTH_STREAMS = "ueber ersten und zweiten Strang";

// ---------------------------------------------------------------------------------------------
// Calculation routines (called by the data window with the anchor cell of the clicked component)
// ---------------------------------------------------------------------------------------------

// Field 10 from Q = k A dT_log.
void calc_heat_transfer_coefficient(int x, int y);
// Field 13 from Q = k A dT_log.
void calc_heat_transfer_area(int x, int y);
// Field 14 from a stream balance or from k A dT_log.
void calc_heat_duty(int x, int y);

// ---------------------------------------------------------------------------------------------
// Stream data (fill the stream slots of the workspace; none shows a message)
// ---------------------------------------------------------------------------------------------

// (x, y) is the cell just outside the connection. The inlet gatherers also take the single values
// of their stream (mass flow, specific heat, standard density, heat of evaporation, medium).
void gather_first_stream_inlet(int x, int y);
void gather_first_stream_outlet(int x, int y);
void gather_second_stream_inlet(int x, int y);
void gather_second_stream_outlet(int x, int y);
// (x, y) is the cell above the top nozzle (below the bottom nozzle) of vessel 151; side is
// SIDE_INLET, SIDE_OUTLET or "".
void gather_steam_side(int x, int y, std::string_view side);
void gather_condensate_side(int x, int y, std::string_view side);
// The side words of the top and bottom nozzle of vessel 151 for its mode text (field 34).
std::string_view top_nozzle_side(std::string_view mode);
std::string_view bottom_nozzle_side(std::string_view mode);

// Copies a water ("5") or gas ("9") state between the two ends of each stream.
void complete_stream_states();
// Copies liquid volume flows and densities between the ends, computes ideal-gas densities from
// the standard density, and mass flows from volume flow and density.
void complete_stream_data();
// Sets wk_heat_power_route by which streams hold any data.
void choose_heat_duty_route();

// ---------------------------------------------------------------------------------------------
// Formulas
// ---------------------------------------------------------------------------------------------

// The logarithmic mean temperature difference of a counter-current exchanger: terminal
// differences |t1_in - t2_out| and |t2_in - t1_out|; equal differences count the larger as 1.1
// times, so that the mean stays finite. A zero difference gives 0 or a value that is not finite.
float log_mean_temperature_difference(float t1_in, float t1_out, float t2_in, float t2_out);

// True when the four temperatures can describe a heat flow between the streams. For the vessels
// 121 and 151 t2 is the contents temperature (t2_in = t2_out); for exchangers both streams must
// not be cooled, or warmed, together.
bool temperatures_plausible(int code, float t1_in, float t1_out, float t2_in, float t2_out);

// The balance routines of the duty: each computes Q from the workspace and stores it in field 14
// of (x, y) with ten decimals.
void compute_heat_duty_sensible_first_stream(int x, int y);
void compute_heat_duty_latent_first_stream(int x, int y);
void compute_heat_duty_from_exchanger(int x, int y);
void compute_heat_duty_latent_steam_side(int x, int y);
void compute_heat_duty_latent_second_stream(int x, int y);
void compute_heat_duty_sensible_second_stream(int x, int y);

}  // namespace veskaro
