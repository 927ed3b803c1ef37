#pragma once
// The medium property lookup: from a medium, its state, a pressure and a temperature to the
// physical properties that the calculations need. Water, condensate and saturated steam come
// from the two built-in tables by linear interpolation; thermal oil has constant properties; air
// has constants and two temperature formulas; every other medium has no model.
//
// The lookup leaves its results as texts in the output slots below (computed values with ten
// decimals, constants as their literal text) and, when an input lies outside the range of its
// table, a message number; it never shows a message itself.

#include <string>
#include <string_view>

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Outputs (calculation workspace slots ending in _prop)
// ---------------------------------------------------------------------------------------------

extern std::string wk_density_prop;                  // kg/m³
extern std::string wk_dynamic_viscosity_prop;        // Pa s
extern std::string wk_kinematic_viscosity_prop;      // m²/s, water without a temperature only
extern std::string wk_specific_heat_prop;            // kJ/(kg K)
extern std::string wk_saturation_temperature_prop;   // K, condensate and steam found by pressure
extern std::string wk_saturation_pressure_prop;      // Pa, condensate and steam found by temperature
extern std::string wk_heat_of_evaporation_prop;      // kJ/kg
extern std::string wk_adiabatic_exponent_prop;       // saturated steam, air
extern std::string wk_normal_density_prop;           // kg/m³ at 0 °C and 1 bar, air
extern std::string wk_molar_heat_capacity_prop;      // J/(mol K), air
extern std::string wk_vdw_a_prop;                    // van der Waals a, air
extern std::string wk_vdw_b_prop;                    // van der Waals b, air
extern std::string wk_message_number_prop;           // "" or one of the range messages below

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
