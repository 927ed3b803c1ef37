#pragma once
// Steps shared by the thermal calculation routines: reading workspace texts as floats, the code
// groups they serve, stepping out of a component and the prompt forms with their way out.

#include <cstdint>
#include <string>
#include <string_view>

#include "hydraulics/hydraulics.h"

namespace veskaro {

inline bool is_jacketed_vessel(int code) { return code == 121; }
inline bool is_evaporator_condenser(int code) { return code == 151; }
inline bool is_heat_exchanger(int code) { return code == 201 || code == 221 || code == 251 || code == 281; }
inline bool is_heater_or_cooler(int code) { return code == 231 || code == 235 || code == 241 || code == 245; }

// Stream 1 (stream 2) is saturated steam: medium "1" with the inlet state "8".
bool first_stream_is_steam();
bool second_stream_is_steam();

// Runs an exit stepper of (x, y) and reports whether it found a connection; when it did not, the
// found pair is set to (x, y), so that the values of that end are asked at the component itself
// instead of at a cell left over from an earlier search.
bool step_out_with(void (*stepper)(int, int), int x, int y);

// Sets the cell pairs of the stream-1 (stream-2) inlet or outlet slots, or of the vapour and
// condensate sides, to (x, y) without searching: the end has no directed connection.
void place_first_stream_end(bool inlet, int x, int y);
void place_second_stream_end(bool inlet, int x, int y);
void place_vessel_side(bool vapour, int x, int y);

// How a prompt ends the routine.
enum PromptKind {
  PROMPT_HELPFUL,          // helpful prompt; only Cancel ends the routine
  PROMPT_REQUIRED,         // required prompt; Cancel ends, an empty answer ends with the failure message
  PROMPT_HELPFUL_STRICT,   // helpful prompt whose empty answer also ends with the failure message
};

// The routine being run: the clicked cell, the field being calculated and its failure message.
struct ThermalRun {
  int x, y;
  int target;
  int failure_message;
};

// Asks for field `missing` at (px, py) with the prompt of `kind` and takes the answer into
// `slot` (an empty answer too). False when the routine must end: after Cancel, and after an
// empty answer to a required or strict prompt, for which the failure message has been shown.
bool ask_into(const ThermalRun& run, PromptKind kind, int px, int py, int missing, std::string& slot);

}  // namespace veskaro

namespace veskaro {

// Gathers the streams of the component anchored at (x, y) with this code through its exit
// steppers: the jacket (121) or coil (151) as stream 1, for 151 also the vapour and condensate
// sides by its mode, for the exchangers the side circuit as stream 1 and the through circuit as
// stream 2, for heaters and coolers the line through them as stream 1.
void gather_component_streams(int x, int y, int code);

}  // namespace veskaro

namespace veskaro {

// The temperatures of stream 1 (stream 2): of saturated steam (medium "1", inlet state "8") the
// saturation temperature at its inlet pressure, asked when missing, for both ends when its inlet
// temperature is missing, and a known inlet temperature for a missing outlet temperature; of any
// other stream the two temperatures, each asked when missing.
// False when the routine ends.
bool first_stream_temperatures(const ThermalRun& run, PromptKind kind);
bool second_stream_temperatures(const ThermalRun& run, PromptKind kind);
// The heat of evaporation of stream 1 (stream 2) as saturated steam, from the steam table at its
// inlet pressure, the pressure asked with `kind` when it is missing; the slot stays empty when the
// table holds none. False when the routine ends.
bool first_stream_heat_of_evaporation(const ThermalRun& run, PromptKind kind);
bool second_stream_heat_of_evaporation(const ThermalRun& run, PromptKind kind);
// The four temperatures of the mean difference by the component's code: for the vessels the
// contents temperature (wk_temperature_reactor, wk_temperature_vessel) stands for stream 2.
void design_temperatures(int code, float& t1_in, float& t1_out, float& t2_in, float& t2_out);

// The specific heat of stream 1 (stream 2) asked with `kind` when it is missing; for saturated
// steam its heat of evaporation at its inlet pressure instead, since condensing steam keeps its
// temperature. False when the routine ends.
bool first_stream_heat_property(const ThermalRun& run, PromptKind kind);
bool second_stream_heat_property(const ThermalRun& run, PromptKind kind);

// The slots of one stream's duty: whether it is saturated steam, its mass flow, heat of
// evaporation, specific heat and its two temperatures.
struct StreamDutySlots {
  bool steam;
  const std::string& mass_flow;
  const std::string& heat_of_evaporation;
  const std::string& specific_heat;
  const std::string& inlet_temperature;
  const std::string& outlet_temperature;
};
StreamDutySlots first_stream_slots();
StreamDutySlots second_stream_slots();

// The duty a stream gives off or takes up: m cp |T_out - T_in| for a stream that changes its
// temperature (ready once its specific heat and both temperatures are known), m r for condensing
// steam. stream_duty takes the one that fits the stream, and stream_duty_known says whether the
// slots it needs are known.
bool sensible_duty_ready(const StreamDutySlots& s);
float sensible_duty(const StreamDutySlots& s);
float latent_duty(const StreamDutySlots& s);
bool stream_duty_known(const StreamDutySlots& s);
float stream_duty(const StreamDutySlots& s);
// The duty m r of the vapour side of an evaporator/condenser.
float vapour_side_duty();

// The first stream balance that can be made for the component of this code, into q: stream 1
// with a known mass flow, else the vapour side of an evaporator/condenser with its mass flow and
// heat of evaporation, else stream 2 of an exchanger with a known mass flow. False, q untouched,
// when none can.
bool stream_balance_duty(int code, float& q);

}  // namespace veskaro
