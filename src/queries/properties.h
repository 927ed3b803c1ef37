#pragma once
// The medium property lookup: from a medium, its state, a pressure and a temperature to the
// physical properties that the calculations need. Water, condensate and saturated steam come
// from the two built-in tables by linear interpolation; thermal oil has constant properties; air
// has constants and two temperature formulas; every other medium has no model.
//
// The lookup leaves its results as texts in the output slots listed below (computed values with ten
// decimals, constants as their literal text) and, when an input lies outside the range of its
// table, a message number; it never shows a message itself.

#include <string>
#include <string_view>

#include "queries/workspace.h"

namespace veskaro {

// The outputs are workspace slots ending in _prop (queries/workspace.h): wk_density_prop,
// wk_dynamic_viscosity_prop, wk_kinematic_viscosity_prop, wk_specific_heat_prop,
// wk_saturation_temperature_prop, wk_saturation_pressure_prop, wk_heat_of_evaporation_prop,
// wk_adiabatic_exponent_prop, wk_normal_density_prop, wk_molar_heat_capacity_prop, wk_vdw_a_prop,
// wk_vdw_b_prop and wk_message_number_prop.

// ---------------------------------------------------------------------------------------------
// Range messages (message numbers as the lookup writes them)
// ---------------------------------------------------------------------------------------------

inline constexpr std::string_view RANGE_CONDENSATE_PRESSURE_TOO_LOW = "191";
inline constexpr std::string_view RANGE_CONDENSATE_PRESSURE_TOO_HIGH = "192";
inline constexpr std::string_view RANGE_WATER_TOO_COLD = "194";
inline constexpr std::string_view RANGE_WATER_TOO_HOT = "195";
inline constexpr std::string_view RANGE_STEAM_TOO_COLD = "196";
inline constexpr std::string_view RANGE_STEAM_TOO_HOT = "197";
inline constexpr std::string_view RANGE_STEAM_PRESSURE_TOO_LOW = "198";
inline constexpr std::string_view RANGE_STEAM_PRESSURE_TOO_HIGH = "199";
inline constexpr std::string_view RANGE_CONDENSATE_TOO_COLD = "201";
inline constexpr std::string_view RANGE_CONDENSATE_TOO_HOT = "202";

// True for the range numbers that concern the pressure (the others concern the temperature).
bool range_message_about_pressure(std::string_view number);

// The range number that the range check of the current calculation run showed, "" when it showed
// none, and the cell of the pressure or temperature it is about (the value the check looked up);
// the check sets them. A lookup later in the run that fails for the same reason on the value of
// that cell has been told already.
extern std::string range_message_shown;
extern int range_message_value_x;
extern int range_message_value_y;

// ---------------------------------------------------------------------------------------------
// Lookup
// ---------------------------------------------------------------------------------------------

// Looks up the properties of `medium` (MediumCode text) in `state` (StateCode text) at `pressure`
// (Pa absolute) and `temperature` (K); an empty pressure or temperature counts as 0. Empties
// every output first, then writes the outputs that the medium's model gives: water ("1", "5"),
// condensate ("1", "6"), saturated steam ("1", "8"), thermal oil ("3") and air ("4"). An input
// outside the range of its table writes only wk_message_number_prop. Reads the two property
// tables; writes only the outputs above.
void look_up_medium_properties(std::string_view pressure, std::string_view temperature, std::string_view medium,
                               std::string_view state);

}  // namespace veskaro
