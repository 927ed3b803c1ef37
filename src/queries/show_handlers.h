#pragma once
// The Show handlers of the medium properties: from the clicked cell (x, y) of an inlet or outlet,
// find the medium, its state, the pressure and the temperature there, ask the user for what is
// missing, look the property up and store it in the clicked component's field. The field is
// emptied first and stays empty whenever the routine ends early: after a refusal (a message), a
// Cancel in a prompt (no message) or a lookup that gives no value. A lookup that gives no value is
// told by one message: none of its own when the range check of the calculation run has already
// shown the range message the lookup left about the cell whose value the lookup read (a value
// from the sheet), message 205 otherwise. A value outside the range of the field, which a save
// and an open would move to the field's bound, is not stored either: message 205.
//
// Each resets the calculation workspace, fills it through gather_medium_context and the lookup,
// may open value prompts (which may store an answer in the sheet) and writes only field k of the
// clicked cell.
//
// Messages, all framing the clicked cell; messages 203 and 205 name the quantity of
// data_window_field, which the data window sets to the pressed field before the call.

namespace veskaro {

// No medium or no state known after the prompts.
constexpr int MESSAGE_SHOW_NEEDS_MEDIUM = 203;
// Adiabatic exponent asked for water, condensate or thermal oil.
constexpr int MESSAGE_SHOW_ADIABATIC_EXPONENT_ONLY_FOR_GASES = 204;
// A required prompt answered with don't-know.
constexpr int MESSAGE_SHOW_CANNOT_BE_SHOWN = 205;
// Specific heat asked for saturated steam.
constexpr int MESSAGE_SHOW_NO_SPECIFIC_HEAT_OF_STEAM = 206;
// Normal density asked for water substance or thermal oil.
constexpr int MESSAGE_SHOW_NORMAL_DENSITY_ONLY_FOR_GASES = 207;
// Heat of evaporation asked for water, thermal oil or air.
constexpr int MESSAGE_SHOW_HEAT_OF_EVAPORATION_ONLY_FOR_WATER_SUBSTANCE = 208;

void look_up_density(int x, int y);                // FIELD_DENSITY
void look_up_kinematic_viscosity(int x, int y);    // FIELD_KINEMATIC_VISCOSITY: dynamic viscosity / density
void look_up_dynamic_viscosity(int x, int y);      // FIELD_DYNAMIC_VISCOSITY
void look_up_adiabatic_exponent(int x, int y);     // FIELD_ADIABATIC_EXPONENT
void look_up_specific_heat(int x, int y);          // FIELD_SPECIFIC_HEAT
void look_up_standard_density(int x, int y);       // FIELD_STANDARD_DENSITY (0 °C, 1 bar)
void look_up_heat_of_evaporation(int x, int y);    // FIELD_HEAT_OF_EVAPORATION

}  // namespace veskaro
