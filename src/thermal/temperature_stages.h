#pragma once
// The stages of the temperature calculation between finding the elements at both ends and
// applying a rule: gathering the inputs around the elements, completing them, looking up the
// stream properties, the plausibility checks and the data balance, and the input prompts.
// Every stage works on the calculation workspace (queries/workspace.h).

#include <string>
#include <string_view>

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Element kinds as bits, for the tables of the stages
// ---------------------------------------------------------------------------------------------

constexpr unsigned KIND_W = 1;     // heat exchanger
constexpr unsigned KIND_HR = 2;    // jacket of a jacketed vessel
constexpr unsigned KIND_HV = 4;    // coil of an evaporator/condenser
constexpr unsigned KIND_T = 8;     // tee
constexpr unsigned KIND_G = 16;    // fan or compressor
constexpr unsigned KIND_V = 32;    // throttling valve
constexpr unsigned KIND_E = 64;    // heater
constexpr unsigned KIND_K = 128;   // cooler

// The bit of an element kind text; 0 for "" and any other text.
unsigned element_kind_bit(std::string_view kind);

// The cells from which the searches of an end start.
enum class StartCell {
  POINT,              // the clicked point
  BEYOND,             // the first cell beyond the element on the clicked line
  OTHER_INLET,        // outside the inlet port of the exchanger's other circuit
  OTHER_OUTLET,       // outside its outlet port
  LEG_A,              // the first cell of the tee's leg a
  LEG_B,              // the first cell of leg b
  ANCHOR,             // the element's anchor
  VAPOUR_NOZZLE,      // the evaporator/condenser's vapour nozzle: anchor + (1, -1)
  CONDENSATE_NOZZLE,  // its condensate nozzle: anchor + (1, +5)
};

// The start cell `at` of end 1 or end 2 for the point (x, y), walked afresh; false when the walk
// does not get there or the cell lies off the sheet (the search is then not made).
bool temperature_start_cell(StartCell at, bool end2, int x, int y, int& sx, int& sy);

// A stream is liquid for the volume-flow completion when the whole part of its density is above
// 200 or its state is water ("5").
bool stream_is_liquid(const std::string& density, const std::string& state);

// ---------------------------------------------------------------------------------------------
// Gathering
// ---------------------------------------------------------------------------------------------

// Fills the workspace slots of the point (no element at either end) and of both ends from the
// line queries, quantity by quantity.
void gather_temperature_inputs(int x, int y);
// Fills empty volume flows of liquid streams from searches across pressure and temperature
// changes, then from the tee balances.
void gather_volume_flows_for_temperature(int x, int y);

// ---------------------------------------------------------------------------------------------
// Completion and properties
// ---------------------------------------------------------------------------------------------

// Fills empty slots from the others: liquid densities across the element and at a tee, mass
// flows from volume flow and density and from the tee balance, the second circuit's duty. The
// point (x, y) is not used.
void complete_temperature_inputs(int x, int y);
// Looks up the properties of every stream around the elements at its mean pressure and fills
// the densities, specific heats, saturation data and gas constants still empty.
void look_up_temperature_stream_properties();

// ---------------------------------------------------------------------------------------------
// Plausibility and data balance
// ---------------------------------------------------------------------------------------------

// wk_exchanger_data_balance := which end holds more of the data its element's rules use.
void compare_element_data();
// Fills empty state slots of both elements with a water ("5") or gas ("9") state found nearby.
void gather_states_for_temperature(int x, int y);
// A volume or mass flow of 0 at an element: message 216 or 217, CHECK_FAILED; else CHECK_OK.
void check_nonzero_flows();
// A fan whose outlet pressure lies below its inlet pressure (218) or a valve whose outlet
// pressure lies above its inlet pressure (222): CHECK_FAILED; else CHECK_OK.
void check_pressure_direction();

// ---------------------------------------------------------------------------------------------
// Input prompts
// ---------------------------------------------------------------------------------------------

// Each pass asks, for the element at its end, the values still missing (target field 3) and
// writes every answer into its slot. result_text afterwards: ANSWER_CANCEL after Cancel; "" when
// a prompt that ends the pass was answered empty; otherwise the last answer, or the pass's start
// marker (PASS_START_MARKER or CHECK_OK) when nothing was asked.
//
// The exchanger-case passes: what the effectiveness and the balances of the element need.
void ask_temperature_exchanger_inputs_upstream();
void ask_temperature_exchanger_inputs_upstream_optional();
void ask_temperature_exchanger_inputs_downstream();
void ask_temperature_exchanger_inputs_downstream_optional();
// The element passes: the temperatures, specific heats, pressures and gas data of the element.
void ask_temperature_element_inputs_upstream();
void ask_temperature_element_inputs_upstream_optional();
void ask_temperature_element_inputs_downstream();
void ask_temperature_element_inputs_downstream_optional();
// The flow passes of the condensing-steam rule (exchangers only).
void ask_temperature_flow_inputs_upstream();
void ask_temperature_flow_inputs_downstream();

// ---------------------------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------------------------

// Stores a computed temperature in field 3 of (x, y) with ten decimals when it is one: a finite
// value above absolute zero that the field keeps (computed_result_fits: not above 3273.15 K).
// Anything else (a zero divisor, a balance below 0 K, a compression or duty that would heat the
// stream beyond the field) is no result and nothing is stored; the calculation then shows
// message 133.
void store_temperature_result(int x, int y, float value);

// What the condensing-steam rule did.
enum class RuleOutcome {
  NOT_APPLIED,  // the element is not heated by condensing steam
  COMPUTED,     // the formula ran; field 3 holds its result when a temperature followed
  ENDED,        // a message or a cancelled prompt ended the calculation
};

// The first rule pass at the end named by wk_exchanger_data_balance, every input tested; true
// when a rule ran (the calculation then ends).
bool apply_first_rule_pass(int x, int y);
// An exchanger heated by condensing steam in its second circuit, at the end the calculation
// works from: asks the flows, checks the steam temperature and computes.
RuleOutcome apply_condensing_steam_rule(int x, int y);
// The second rule pass after the last prompts; the inputs are no longer tested.
void apply_second_rule_pass(int x, int y);

}  // namespace veskaro
