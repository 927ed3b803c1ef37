#pragma once
// The temperature of a line point (field 3 of a pipe, inlet or outlet) and the stages it runs.
//
// The calculation looks for the nearest component that changes the temperature of the stream
// upstream of the clicked point (end 1: the point lies at that element's outlet) and downstream
// of it (end 2: the point lies at its inlet). Slots of end 1 carry no end word
// (wk_temperature_stream1_inlet), slots of end 2 carry end2 after the quantity
// (wk_temperature_end2_stream1_outlet); stream 1 is the clicked line through the element,
// stream 2 the other circuit of an exchanger.
//
// Everything works on the calculation workspace (queries/workspace.h). Checks that refuse the
// data show their own numbered message and leave CHECK_FAILED in result_text; prompts answer
// ANSWER_CANCEL on Cancel, the direction question ANSWER_DIRECTION_CANCEL.

#include <string_view>

#include "app/model/keys.h"

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------------

constexpr int MSG_MISSING_TEMPERATURE = 52;          // a temperature value is missing in this line
constexpr int MSG_TEMPERATURE_NOT_POSSIBLE = 133;
constexpr int MSG_TEMPERATURES_EQUAL = 193;          // these temperatures are equal
constexpr int MSG_ZERO_VOLUME_FLOW = 216;
constexpr int MSG_ZERO_MASS_FLOW = 217;
constexpr int MSG_FAN_INLET_ABOVE_OUTLET = 218;
constexpr int MSG_STEAM_TOO_COLD = 244;

// ---------------------------------------------------------------------------------------------
// Words
// ---------------------------------------------------------------------------------------------

// Field 33 (FIELD_TEMPERATURE_DIRECTION) of the clicked cell: how the searched temperature lies
// against the other temperature of the same stream through the element.
inline constexpr std::string_view DIRECTION_OUTLET_HIGHER = "Diese Austrittstemperatur ist hoeher als die Eintrittstemperatur";
inline constexpr std::string_view DIRECTION_OUTLET_LOWER = "Diese Austrittstemperatur ist tiefer als die Eintrittstemperatur";
inline constexpr std::string_view DIRECTION_INLET_HIGHER = "Diese Eintrittstemperatur ist hoeher als die Austrittstemperatur";
inline constexpr std::string_view DIRECTION_INLET_LOWER = "Diese Eintrittstemperatur ist tiefer als die Austrittstemperatur";

// Which temperature the direction question is about.
inline constexpr std::string_view SEARCHED_OUTLET_TEMPERATURE = "Austrittstemperatur";
inline constexpr std::string_view SEARCHED_INLET_TEMPERATURE = "Eintrittstemperatur";

// wk_exchanger_data_balance: which end holds data ("WT1" end 1, "WT2" end 2).
// The no-data word is shared with the duty routes.
inline constexpr std::string_view BALANCE_NO_DATA = ROUTE_NO_DATA;
inline constexpr std::string_view BALANCE_ONLY_END1 = "nur bei WT1 Daten vorhanden";
inline constexpr std::string_view BALANCE_ONLY_END2 = "nur bei WT2 Daten vorhanden";
inline constexpr std::string_view BALANCE_MORE_AT_END1 = "bei WT1 mehr Daten als bei WT2 vorhanden";
inline constexpr std::string_view BALANCE_MORE_AT_END2 = "bei WT2 mehr Daten als bei WT1 vorhanden";
inline constexpr std::string_view BALANCE_BOTH_ENDS = "bei WT1 und bei WT2 Daten vorhanden";

// The start marker a prompt pass leaves in result_text when it showed no prompt (besides
// CHECK_OK, which some passes start with).
inline constexpr std::string_view PASS_START_MARKER = "dummy";

// ---------------------------------------------------------------------------------------------
// The calculation behind the Calculate button of the temperature
// ---------------------------------------------------------------------------------------------

// FIELD_TEMPERATURE of the pipe, inlet or outlet at (x, y), computed from the elements that
// change the stream's temperature up- and downstream of it; empty after a message, a cancelled
// prompt or question, or when no rule gives a temperature.
void calc_temperature(int x, int y);

// ---------------------------------------------------------------------------------------------
// The temperature-direction question (window 9)
// ---------------------------------------------------------------------------------------------

constexpr int WIN_DIRECTION_QUESTION = 9;
constexpr int DIRECTION_OPTION_HIGHER = 9120;
constexpr int DIRECTION_OPTION_LOWER = 9140;
constexpr int DIRECTION_CANCEL = 9902;
constexpr int DIRECTION_OK = 9906;

// The question window's screen position, kept for the run; both 0 until it was first placed.
extern int direction_dialog_x;
extern int direction_dialog_y;

// Asks whether the searched temperature of the component at (x, y) lies above or below the other
// one; which is SEARCHED_OUTLET_TEMPERATURE or SEARCHED_INLET_TEMPERATURE. result_text := the
// matching DIRECTION_ sentence, or ANSWER_DIRECTION_CANCEL after Cancel or the close box.
void ask_temperature_direction(int x, int y, std::string_view which);

// Set field 33 of (x, y) for the element at end 1 (an outlet temperature is searched) or at
// end 2 (an inlet temperature), from the data where they tell it, else by the question for an
// exchanger or a reactor jacket. result_text is ANSWER_DIRECTION_CANCEL after a cancelled question.
void decide_outlet_temperature_direction(int x, int y);
void decide_inlet_temperature_direction(int x, int y);

// ---------------------------------------------------------------------------------------------
// Formulas: each reads its inputs from the workspace, stores the temperature in field 3 of
// (x, y) with ten decimals and returns 0. None asks for a missing input; a case in which no
// temperature follows (condensing steam that gives no heat, a heat duty without a direction of its
// kind, no inlet temperature within the throttling search) and a result that is no temperature
// (not finite, or at or below 0 K) store nothing.
// ---------------------------------------------------------------------------------------------

// Adiabatic change in a fan or compressor: T_out = T_in / (p1 / p2)^((kappa - 1) / kappa).
int compute_outlet_temperature_adiabatic(int x, int y);
int compute_inlet_temperature_adiabatic(int x, int y);
// Heating by steam condensing in the second circuit, limited by the steam temperature.
int compute_outlet_temperature_by_condensing_steam(int x, int y);
int compute_inlet_temperature_by_condensing_steam(int x, int y);
// Throttling of a van-der-Waals gas in a valve.
int compute_outlet_temperature_throttled(int x, int y);
int compute_inlet_temperature_throttled(int x, int y);
// The heat duty of the element over mass flow times specific heat, signed by field 33.
int compute_outlet_temperature_from_heat_duty(int x, int y);
int compute_inlet_temperature_from_heat_duty(int x, int y);

// The molar gas constant of the throttling formula, J/(mol K).
constexpr double MOLAR_GAS_CONSTANT = 8.31451;
// The highest inlet temperature the inverse throttling search tries, K.
constexpr int THROTTLING_SEARCH_LIMIT = 1000;

// ---------------------------------------------------------------------------------------------
// Counter-current exchanger effectiveness
// ---------------------------------------------------------------------------------------------

// Fills two missing (exactly 0) stream temperatures of wk_temperature_stream1_inlet_value,
// _stream1_outlet_value, _stream2_inlet_value, _stream2_outlet_value from the other two, the
// capacity rates (wk_mass_flow_value x wk_specific_heat_value, wk_mass_flow_stream2_value x
// wk_specific_heat_stream2_value) and k A (wk_heat_transfer_coefficient_value x
// wk_heat_transfer_area_value). direction is the text of field 33 of the clicked cell.
void compute_exchanger_outlet_temperatures(std::string_view direction);

// The single-precision e of the effectiveness terms.
constexpr float EFFECTIVENESS_E = 2.7182817f;
// Bounds of the exponent and of the hot/cold capacity ratio.
constexpr float EFFECTIVENESS_EXPONENT_LIMIT = 35.0f;
constexpr float EFFECTIVENESS_RATIO_LIMIT = 160.0f;
// Equal capacity rates: the cold one is taken as this share of the hot one.
constexpr float EQUAL_CAPACITY_FACTOR = 0.97f;

// ---------------------------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------------------------

// Refuses an exchanger at end 1 or end 2 whose three known temperatures (stream 1 on the far
// side, second circuit in and out) cannot be: message 36 at the exchanger, CHECK_FAILED.
void check_exchanger_temperatures();

}  // namespace veskaro
