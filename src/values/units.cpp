// The unit table, the display settings in force, the display of stored fields in the chosen
// units and the parsing of typed values into their stored form.

#include "values/units.h"

#include <cassert>

#include "app/model/model.h"
#include "values/field_ranges.h"
#include "values/number_text.h"

namespace veskaro {

// The seventeen unit-label settings, one per UnitGroup, that unit_label_setting maps each group
// to. A default-constructed std::string is empty, and no table row has an empty label. So until
// these are assigned, chosen_unit_row finds no row and every field shows and parses its internal
// value unchanged.
std::string unit_diameter;
std::string unit_pressure;
std::string unit_temperature;
std::string unit_volume_flow;
std::string unit_mass_flow;
std::string unit_velocity;
std::string unit_kv;
std::string unit_pipe_length;
std::string unit_density;
std::string unit_heat_transfer_coefficient;
std::string unit_kinematic_viscosity;
std::string unit_dynamic_viscosity;
std::string unit_heat_transfer_area;
std::string unit_heat_power;
std::string unit_specific_heat;
std::string unit_normal_density;
std::string unit_heat_of_evaporation;
// Read at every call of display_decimal_places, which passes DEFAULT_DECIMAL_PLACES as the
// fallback to read_whole_number and then clamps the result, so any text stored here yields a
// usable count.
std::string decimal_places;

namespace {

// Building blocks of the chains, so that each row of the table reads like the table itself.
constexpr UnitStep mul(double f) { return {UNIT_OP_MULTIPLY, f}; }
// Each helper yields one UnitStep, and a chain keeps the steps in the order written. For example,
// dvd(0.0254) on the display side turns 0.0508 m into 0.0508 / 0.0254 = 2 in.
constexpr UnitStep dvd(double f) { return {UNIT_OP_DIVIDE, f}; }
constexpr UnitStep add(double f) { return {UNIT_OP_ADD, f}; }
constexpr UnitStep sub(double f) { return {UNIT_OP_SUBTRACT, f}; }
// unchanged() value-initialises all four steps to UNIT_OP_NONE, which apply_unit_chain takes as
// the end of the chain, so the value passes through. The shorter chain overloads pad their
// remaining steps the same way. Four is the longest chain, because UnitChain is an array of four
// steps.
constexpr UnitChain unchanged() { return {}; }
constexpr UnitChain chain(UnitStep a) { return {a}; }
constexpr UnitChain chain(UnitStep a, UnitStep b) { return {a, b}; }
constexpr UnitChain chain(UnitStep a, UnitStep b, UnitStep c) { return {a, b, c}; }
constexpr UnitChain chain(UnitStep a, UnitStep b, UnitStep c, UnitStep d) { return {a, b, c, d}; }

// The offset between gauge and absolute labels. The display chain subtracts it before scaling, and
// the parse chain scales and then adds it. For example, 301325 Pa abs shown in "bar ü" is (301325
// − 101325) / 100000 = 2, and a typed 2 parses to 2·100000 + 101325 = 301325.
constexpr double ATMOSPHERE_PA = 101325;

// Rows are found by a linear scan on both group and label. A label may occur in two groups ("m³/h"
// in volume flow and kv, "kg/m³" in density and normal density), so the group decides which row
// applies. The two chains of a row are independent literals, so a round trip need not give back
// exactly the stored number. For example, 293.15 K displays in °F as (293.15 − 273.15)·9/5 + 32 =
// 68, and 68 parses as (68 − 32)·5/9 + 273.15 = 293.15.
constexpr UnitRow UNIT_TABLE[] = {
    // Nominal diameter, m
    {UNIT_GROUP_DIAMETER, UNIT_MM, chain(mul(1000)), chain(mul(0.001))},
    {UNIT_GROUP_DIAMETER, UNIT_INCH, chain(dvd(0.0254)), chain(mul(0.0254))},
    // Pressures, Pa absolute
    {UNIT_GROUP_PRESSURE, UNIT_PA_ABS, unchanged(), unchanged()},
    {UNIT_GROUP_PRESSURE, UNIT_PA_GAUGE, chain(sub(ATMOSPHERE_PA)), chain(add(ATMOSPHERE_PA))},
    {UNIT_GROUP_PRESSURE, UNIT_KPA_ABS, chain(dvd(1000)), chain(mul(1000))},
    {UNIT_GROUP_PRESSURE, UNIT_KPA_GAUGE, chain(sub(ATMOSPHERE_PA), dvd(1000)), chain(mul(1000), add(ATMOSPHERE_PA))},
    {UNIT_GROUP_PRESSURE, UNIT_BAR_ABS, chain(dvd(100000)), chain(mul(100000))},
    {UNIT_GROUP_PRESSURE, UNIT_BAR_GAUGE, chain(sub(ATMOSPHERE_PA), dvd(100000)), chain(mul(100000), add(ATMOSPHERE_PA))},
    {UNIT_GROUP_PRESSURE, UNIT_PSI_ABS, chain(dvd(6894.8)), chain(mul(6894.76))},
    {UNIT_GROUP_PRESSURE, UNIT_PSI_GAUGE, chain(sub(ATMOSPHERE_PA), dvd(6894.8)), chain(mul(6894.76), add(ATMOSPHERE_PA))},
    {UNIT_GROUP_PRESSURE, UNIT_ATM_ABS, chain(dvd(101325)), chain(mul(101325))},
    {UNIT_GROUP_PRESSURE, UNIT_ATM_GAUGE, chain(sub(ATMOSPHERE_PA), dvd(101325)), chain(mul(101325), add(ATMOSPHERE_PA))},
    {UNIT_GROUP_PRESSURE, UNIT_MBAR_ABS, chain(dvd(100)), chain(mul(100))},
    {UNIT_GROUP_PRESSURE, UNIT_MBAR_GAUGE, chain(sub(ATMOSPHERE_PA), dvd(100)), chain(mul(100), add(ATMOSPHERE_PA))},
    {UNIT_GROUP_PRESSURE, UNIT_MMHG_ABS, chain(dvd(133.322)), chain(mul(133.3224))},
    {UNIT_GROUP_PRESSURE, UNIT_MMHG_GAUGE, chain(sub(ATMOSPHERE_PA), dvd(133.322)), chain(mul(133.3224), add(ATMOSPHERE_PA))},
    {UNIT_GROUP_PRESSURE, UNIT_MWS_ABS, chain(dvd(10000)), chain(mul(10000))},
    {UNIT_GROUP_PRESSURE, UNIT_MWS_GAUGE, chain(sub(ATMOSPHERE_PA), dvd(10000)), chain(mul(10000), add(ATMOSPHERE_PA))},
    {UNIT_GROUP_PRESSURE, UNIT_MMWS_GAUGE, chain(sub(ATMOSPHERE_PA), dvd(10)), chain(mul(10), add(ATMOSPHERE_PA))},
    // Temperature, K
    {UNIT_GROUP_TEMPERATURE, UNIT_KELVIN, unchanged(), unchanged()},
    {UNIT_GROUP_TEMPERATURE, UNIT_CELSIUS, chain(sub(273.15)), chain(add(273.15))},
    {UNIT_GROUP_TEMPERATURE, UNIT_FAHRENHEIT, chain(sub(273.15), mul(9), dvd(5), add(32)),
     chain(sub(32), mul(5), dvd(9), add(273.15))},
    {UNIT_GROUP_TEMPERATURE, UNIT_RANKINE, chain(mul(9), dvd(5)), chain(mul(5), dvd(9))},
    // Volume flows, m³/s
    {UNIT_GROUP_VOLUME_FLOW, UNIT_M3_PER_H, chain(mul(3600)), chain(dvd(3600))},
    {UNIT_GROUP_VOLUME_FLOW, UNIT_M3_PER_MIN, chain(mul(60)), chain(dvd(60))},
    {UNIT_GROUP_VOLUME_FLOW, UNIT_M3_PER_S, unchanged(), unchanged()},
    {UNIT_GROUP_VOLUME_FLOW, UNIT_L_PER_H, chain(mul(1000), mul(3600)), chain(dvd(3600), dvd(1000))},
    {UNIT_GROUP_VOLUME_FLOW, UNIT_L_PER_MIN, chain(mul(1000), mul(60)), chain(dvd(60), dvd(1000))},
    {UNIT_GROUP_VOLUME_FLOW, UNIT_L_PER_S, chain(mul(1000)), chain(dvd(1000))},
    {UNIT_GROUP_VOLUME_FLOW, UNIT_FT3_PER_H, chain(mul(35.3146667), mul(3600)), chain(mul(0.00000786579))},
    {UNIT_GROUP_VOLUME_FLOW, UNIT_FT3_PER_MIN, chain(mul(35.3146667), mul(60)), chain(mul(0.0004719469))},
    {UNIT_GROUP_VOLUME_FLOW, UNIT_FT3_PER_S, chain(mul(35.3146667)), chain(mul(0.02831684))},
    {UNIT_GROUP_VOLUME_FLOW, UNIT_US_GAL_PER_H, chain(dvd(3.785412), mul(3600), mul(1000)), chain(mul(0.000001051503))},
    {UNIT_GROUP_VOLUME_FLOW, UNIT_US_GAL_PER_MIN, chain(dvd(3.785412), mul(60), mul(1000)), chain(mul(0.0000630902))},
    {UNIT_GROUP_VOLUME_FLOW, UNIT_UK_GAL_PER_H, chain(dvd(4.546092), mul(3600), mul(1000)), chain(mul(0.000001262803))},
    {UNIT_GROUP_VOLUME_FLOW, UNIT_UK_GAL_PER_MIN, chain(dvd(4.546092), mul(60), mul(1000)), chain(mul(0.00007576817))},
    // Mass flow, kg/s
    {UNIT_GROUP_MASS_FLOW, UNIT_KG_PER_H, chain(mul(3600)), chain(dvd(3600))},
    {UNIT_GROUP_MASS_FLOW, UNIT_KG_PER_MIN, chain(mul(60)), chain(dvd(60))},
    {UNIT_GROUP_MASS_FLOW, UNIT_KG_PER_S, unchanged(), unchanged()},
    {UNIT_GROUP_MASS_FLOW, UNIT_TON_PER_H, chain(mul(3600), dvd(1000)), chain(dvd(3.6))},
    {UNIT_GROUP_MASS_FLOW, UNIT_TON_PER_MIN, chain(mul(60), dvd(1000)), chain(dvd(60), mul(1000))},
    {UNIT_GROUP_MASS_FLOW, UNIT_LBM_PER_H, chain(mul(3600), dvd(0.45359237)), chain(mul(0.0001259979))},
    {UNIT_GROUP_MASS_FLOW, UNIT_LBM_PER_MIN, chain(mul(60), dvd(0.45359237)), chain(mul(0.007559871))},
    {UNIT_GROUP_MASS_FLOW, UNIT_LBM_PER_S, chain(dvd(0.45359237)), chain(mul(0.4535923))},
    {UNIT_GROUP_MASS_FLOW, UNIT_US_TON_PER_H, chain(mul(3600), dvd(1000), dvd(0.90718474899)), chain(mul(0.2519958))},
    {UNIT_GROUP_MASS_FLOW, UNIT_US_TON_PER_MIN, chain(mul(60), dvd(1000), dvd(0.90718474899)), chain(mul(15.1197))},
    {UNIT_GROUP_MASS_FLOW, UNIT_UK_TON_PER_H, chain(mul(3600), dvd(1000), dvd(1.0160469088)), chain(mul(0.2822353))},
    {UNIT_GROUP_MASS_FLOW, UNIT_UK_TON_PER_MIN, chain(mul(60), dvd(1000), dvd(1.0160469088)), chain(mul(16.9341))},
    // Velocity, m/s
    {UNIT_GROUP_VELOCITY, UNIT_M_PER_S, unchanged(), unchanged()},
    {UNIT_GROUP_VELOCITY, UNIT_FT_PER_S, chain(dvd(0.3048)), chain(mul(0.3048))},
    // kv value, m³/h; the gallon labels are flow coefficients of the gallon system, fixed ratios
    {UNIT_GROUP_KV, UNIT_M3_PER_H, unchanged(), unchanged()},
    {UNIT_GROUP_KV, UNIT_US_GAL_PER_MIN, chain(dvd(0.86)), chain(mul(0.86))},
    {UNIT_GROUP_KV, UNIT_UK_GAL_PER_MIN, chain(dvd(1.03)), chain(mul(1.03))},
    // Pipe length, m
    {UNIT_GROUP_PIPE_LENGTH, UNIT_METRE, unchanged(), unchanged()},
    {UNIT_GROUP_PIPE_LENGTH, UNIT_FOOT, chain(dvd(0.3048)), chain(mul(0.3048))},
    // Density, kg/m³
    {UNIT_GROUP_DENSITY, UNIT_KG_PER_M3, unchanged(), unchanged()},
    {UNIT_GROUP_DENSITY, UNIT_KG_PER_DM3, chain(dvd(1000)), chain(mul(1000))},
    {UNIT_GROUP_DENSITY, UNIT_LBM_PER_FT3, chain(dvd(16.0185)), chain(mul(16.0185))},
    {UNIT_GROUP_DENSITY, UNIT_LBM_PER_US_GAL, chain(dvd(119.826)), chain(mul(119.826))},
    {UNIT_GROUP_DENSITY, UNIT_LBM_PER_UK_GAL, chain(dvd(99.7763)), chain(mul(99.7763))},
    // Heat-transfer coefficient, kW/(m² K)
    {UNIT_GROUP_HEAT_TRANSFER_COEFFICIENT, UNIT_KW_PER_M2_K, unchanged(), unchanged()},
    {UNIT_GROUP_HEAT_TRANSFER_COEFFICIENT, UNIT_W_PER_M2_K, chain(mul(1000)), chain(mul(0.001))},
    {UNIT_GROUP_HEAT_TRANSFER_COEFFICIENT, UNIT_KCAL_PER_M2_H_C, chain(dvd(0.001162222)), chain(mul(0.001162222))},
    {UNIT_GROUP_HEAT_TRANSFER_COEFFICIENT, UNIT_BTU_PER_H_FT2_F, chain(dvd(0.005678255)), chain(mul(0.005678255))},
    // Kinematic viscosity, m²/s
    {UNIT_GROUP_KINEMATIC_VISCOSITY, UNIT_MM2_PER_S, chain(mul(1000000)), chain(mul(0.000001))},
    {UNIT_GROUP_KINEMATIC_VISCOSITY, UNIT_CM2_PER_S, chain(mul(10000)), chain(mul(0.0001))},
    {UNIT_GROUP_KINEMATIC_VISCOSITY, UNIT_M2_PER_S, unchanged(), unchanged()},
    {UNIT_GROUP_KINEMATIC_VISCOSITY, UNIT_M2_PER_H, chain(mul(3600)), chain(dvd(3600))},
    {UNIT_GROUP_KINEMATIC_VISCOSITY, UNIT_FT2_PER_S, chain(dvd(0.092903)), chain(mul(0.092903))},
    {UNIT_GROUP_KINEMATIC_VISCOSITY, UNIT_FT2_PER_H, chain(mul(3600), dvd(0.09290304)), chain(mul(0.09290304), dvd(3600))},
    {UNIT_GROUP_KINEMATIC_VISCOSITY, UNIT_IN2_PER_S, chain(dvd(0.0006451598)), chain(mul(0.0006451598))},
    {UNIT_GROUP_KINEMATIC_VISCOSITY, UNIT_CENTISTOKES, chain(mul(1000000)), chain(mul(0.000001))},
    {UNIT_GROUP_KINEMATIC_VISCOSITY, UNIT_STOKES, chain(mul(10000)), chain(mul(0.0001))},
    // Dynamic viscosity, Pa s
    {UNIT_GROUP_DYNAMIC_VISCOSITY, UNIT_MPA_S, chain(mul(1000)), chain(mul(0.001))},
    {UNIT_GROUP_DYNAMIC_VISCOSITY, UNIT_PA_S, unchanged(), unchanged()},
    {UNIT_GROUP_DYNAMIC_VISCOSITY, UNIT_N_S_PER_M2, unchanged(), unchanged()},
    {UNIT_GROUP_DYNAMIC_VISCOSITY, UNIT_KG_PER_M_S, unchanged(), unchanged()},
    {UNIT_GROUP_DYNAMIC_VISCOSITY, UNIT_DPA_S, chain(mul(10)), chain(mul(0.1))},
    {UNIT_GROUP_DYNAMIC_VISCOSITY, UNIT_CENTIPOISE, chain(mul(1000)), chain(mul(0.001))},
    {UNIT_GROUP_DYNAMIC_VISCOSITY, UNIT_POISE, chain(mul(10)), chain(mul(0.1))},
    {UNIT_GROUP_DYNAMIC_VISCOSITY, UNIT_LBF_S_PER_IN2, chain(dvd(6894.76)), chain(mul(6894.76))},
    {UNIT_GROUP_DYNAMIC_VISCOSITY, UNIT_LBF_S_PER_FT2, chain(dvd(47.8803)), chain(mul(47.8803))},
    {UNIT_GROUP_DYNAMIC_VISCOSITY, UNIT_LBM_PER_FT_S, chain(dvd(1.48816)), chain(mul(1.48816))},
    {UNIT_GROUP_DYNAMIC_VISCOSITY, UNIT_LBM_PER_FT_H, chain(dvd(0.0004133789)), chain(mul(0.0004133789))},
    {UNIT_GROUP_DYNAMIC_VISCOSITY, UNIT_DYN_S_PER_CM2, chain(dvd(0.1)), chain(mul(0.1))},
    // Heat-transfer area, m²
    {UNIT_GROUP_HEAT_TRANSFER_AREA, UNIT_M2, unchanged(), unchanged()},
    {UNIT_GROUP_HEAT_TRANSFER_AREA, UNIT_CM2, chain(mul(10000)), chain(mul(0.0001))},
    {UNIT_GROUP_HEAT_TRANSFER_AREA, UNIT_FT2, chain(mul(10.7639104167)), chain(mul(0.092903))},
    {UNIT_GROUP_HEAT_TRANSFER_AREA, UNIT_IN2, chain(dvd(0.00064516)), chain(mul(0.00064516))},
    // Heat duty, kW
    {UNIT_GROUP_HEAT_POWER, UNIT_KW, unchanged(), unchanged()},
    {UNIT_GROUP_HEAT_POWER, UNIT_KCAL_PER_H, chain(dvd(0.001162222)), chain(mul(0.001162222))},
    {UNIT_GROUP_HEAT_POWER, UNIT_BTU_PER_S, chain(dvd(1.055056)), chain(mul(1.05506))},
    {UNIT_GROUP_HEAT_POWER, UNIT_BTU_PER_H, chain(dvd(1.055056), mul(3600)), chain(mul(0.0002930709))},
    // Specific heat, kJ/(kg K); the kilocalorie is 4.1868 kJ on display and 4.184 kJ on parse
    {UNIT_GROUP_SPECIFIC_HEAT, UNIT_KJ_PER_KG_K, unchanged(), unchanged()},
    {UNIT_GROUP_SPECIFIC_HEAT, UNIT_KCAL_PER_KG_C, chain(dvd(4.1868)), chain(mul(4.184))},
    {UNIT_GROUP_SPECIFIC_HEAT, UNIT_BTU_PER_LBM_F, chain(dvd(4.1868)), chain(mul(4.1868))},
    // Density at 0 °C and 1 bar, kg/m³
    {UNIT_GROUP_NORMAL_DENSITY, UNIT_KG_PER_M3, unchanged(), unchanged()},
    {UNIT_GROUP_NORMAL_DENSITY, UNIT_LBM_PER_FT3, chain(dvd(16.0185)), chain(mul(16.0185))},
    // Heat of evaporation, kJ/kg
    {UNIT_GROUP_HEAT_OF_EVAPORATION, UNIT_KJ_PER_KG, unchanged(), unchanged()},
    {UNIT_GROUP_HEAT_OF_EVAPORATION, UNIT_KCAL_PER_KG, chain(dvd(4.1868)), chain(mul(4.184))},
    {UNIT_GROUP_HEAT_OF_EVAPORATION, UNIT_BTU_PER_LBM, chain(dvd(1.055056), mul(0.45359237)), chain(mul(2.326))},
    {UNIT_GROUP_HEAT_OF_EVAPORATION, UNIT_CAL_PER_LBM, chain(dvd(0.009224141)), chain(mul(0.009224141))},
};

// The default label of each group, in the order of UnitGroup.
constexpr std::string_view DEFAULT_UNIT_LABELS[UNIT_GROUP_COUNT] = {
    UNIT_MM,          UNIT_BAR_GAUGE,   UNIT_CELSIUS,     UNIT_M3_PER_H,   UNIT_KG_PER_H, UNIT_M_PER_S,
    UNIT_M3_PER_H,    UNIT_METRE,       UNIT_KG_PER_M3,   UNIT_W_PER_M2_K, UNIT_M2_PER_S, UNIT_MPA_S,
    UNIT_M2,          UNIT_KW,          UNIT_KJ_PER_KG_K, UNIT_KG_PER_M3,  UNIT_KJ_PER_KG,
};

// The unit group of fields 0..29; fields 15, 16, 17, 23, 28, 29 are formatted and clamped only.
constexpr UnitGroup FIELD_UNIT_GROUPS[30] = {
    UNIT_GROUP_NONE,                       // 0 item tag
    UNIT_GROUP_DIAMETER,                   // 1
    UNIT_GROUP_PRESSURE,                   // 2
    UNIT_GROUP_TEMPERATURE,                // 3
    UNIT_GROUP_VOLUME_FLOW,                // 4
    UNIT_GROUP_MASS_FLOW,                  // 5
    UNIT_GROUP_VELOCITY,                   // 6
    UNIT_GROUP_KV,                         // 7
    UNIT_GROUP_PIPE_LENGTH,                // 8
    UNIT_GROUP_DENSITY,                    // 9
    UNIT_GROUP_HEAT_TRANSFER_COEFFICIENT,  // 10
    UNIT_GROUP_KINEMATIC_VISCOSITY,        // 11
    UNIT_GROUP_DYNAMIC_VISCOSITY,          // 12
    UNIT_GROUP_HEAT_TRANSFER_AREA,         // 13
    UNIT_GROUP_HEAT_POWER,                 // 14
    UNIT_GROUP_NONE,                       // 15 zeta
    UNIT_GROUP_NONE,                       // 16 roughness, mm
    UNIT_GROUP_NONE,                       // 17 adiabatic exponent
    UNIT_GROUP_SPECIFIC_HEAT,              // 18
    UNIT_GROUP_NORMAL_DENSITY,             // 19
    UNIT_GROUP_HEAT_OF_EVAPORATION,        // 20
    UNIT_GROUP_PRESSURE,                   // 21 inlet pressure
    UNIT_GROUP_PRESSURE,                   // 22 outlet pressure
    UNIT_GROUP_NONE,                       // 23 molar heat capacity
    UNIT_GROUP_VOLUME_FLOW,                // 24 inlet volume flow
    UNIT_GROUP_VOLUME_FLOW,                // 25 outlet volume flow
    UNIT_GROUP_PRESSURE,                   // 26 steam-trap inlet pressure
    UNIT_GROUP_PRESSURE,                   // 27 steam-trap outlet pressure
    UNIT_GROUP_NONE,                       // 28 van der Waals a
    UNIT_GROUP_NONE,                       // 29 van der Waals b
};

// The row of the group whose label equals the group's label setting, or nullptr.
const UnitRow* chosen_unit_row(UnitGroup group) {
  // UNIT_GROUP_NONE has no label setting, so this check must come before unit_label_setting, which
  // would otherwise reach its assert. The nullptr result makes callers pass the value through
  // unconverted.
  if (group == UNIT_GROUP_NONE) return nullptr;
  const std::string& label = unit_label_setting(group);
  // The scan covers the whole table and returns the first row whose group and label both match.
  // The group test keeps a shared label such as "m³/h" from matching a row of another group.
  for (const UnitRow& row : UNIT_TABLE) {
    if (row.group == group && row.label == label) return &row;
  }
  // Reached when the setting names no row of this group, including a label that belongs only to
  // another group. Values of the group are then shown and parsed in internal units.
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The unit table
// ---------------------------------------------------------------------------------------------

std::span<const UnitRow> unit_table_rows() { return UNIT_TABLE; }

// Bounds-checks k against the thirty entries of FIELD_UNIT_GROUPS. A negative k, or one of 30 or
// more, maps to UNIT_GROUP_NONE, so internal_to_display and display_to_internal leave such values
// as they are.
UnitGroup field_unit_group(int k) {
  if (k < 0 || k >= static_cast<int>(std::size(FIELD_UNIT_GROUPS))) return UNIT_GROUP_NONE;
  return FIELD_UNIT_GROUPS[k];
}

// Returns a reference to the global itself, so the same call serves both reading a setting and
// assigning a new label to it.
std::string& unit_label_setting(UnitGroup group) {
  switch (group) {
    case UNIT_GROUP_DIAMETER: return unit_diameter;
    case UNIT_GROUP_PRESSURE: return unit_pressure;
    case UNIT_GROUP_TEMPERATURE: return unit_temperature;
    case UNIT_GROUP_VOLUME_FLOW: return unit_volume_flow;
    case UNIT_GROUP_MASS_FLOW: return unit_mass_flow;
    case UNIT_GROUP_VELOCITY: return unit_velocity;
    case UNIT_GROUP_KV: return unit_kv;
    case UNIT_GROUP_PIPE_LENGTH: return unit_pipe_length;
    case UNIT_GROUP_DENSITY: return unit_density;
    case UNIT_GROUP_HEAT_TRANSFER_COEFFICIENT: return unit_heat_transfer_coefficient;
    case UNIT_GROUP_KINEMATIC_VISCOSITY: return unit_kinematic_viscosity;
    case UNIT_GROUP_DYNAMIC_VISCOSITY: return unit_dynamic_viscosity;
    case UNIT_GROUP_HEAT_TRANSFER_AREA: return unit_heat_transfer_area;
    case UNIT_GROUP_HEAT_POWER: return unit_heat_power;
    case UNIT_GROUP_SPECIFIC_HEAT: return unit_specific_heat;
    case UNIT_GROUP_NORMAL_DENSITY: return unit_normal_density;
    case UNIT_GROUP_HEAT_OF_EVAPORATION: return unit_heat_of_evaporation;
    // UNIT_GROUP_NONE, UNIT_GROUP_COUNT and any other value land here. With NDEBUG defined the
    // assert expands to nothing and the diameter setting is returned, so the caller then reads or
    // writes unit_diameter.
    default: break;
  }
  assert(false && "unit_label_setting: not a unit group");
  return unit_diameter;
}

// Unlike unit_label_setting, this accepts any group value: UNIT_GROUP_NONE (−1) and anything from
// UNIT_GROUP_COUNT up yield an empty view. Otherwise the enum value indexes DEFAULT_UNIT_LABELS
// directly, so UNIT_GROUP_PRESSURE (1) gives "bar ü" and UNIT_GROUP_KV (6) gives "m³/h".
std::string_view default_unit_label(UnitGroup group) {
  if (group < 0 || group >= UNIT_GROUP_COUNT) return {};
  return DEFAULT_UNIT_LABELS[group];
}

// Uses the same match as chosen_unit_row, but on a label passed in rather than on the current
// setting. A label that exists only in another group, such as "kg/dm³" tested against normal
// density, gives false.
bool unit_label_in_group(UnitGroup group, std::string_view label) {
  for (const UnitRow& row : UNIT_TABLE) {
    if (row.group == group && row.label == label) return true;
  }
  return false;
}

// Steps run in array order, and the first UNIT_OP_NONE ends the chain, so nothing after it is
// applied. For example, the "kPa ü" parse chain on 2 gives 2·1000 = 2000, then 2000 + 101325 =
// 103325, and the third step, NONE, returns.
double apply_unit_chain(const UnitChain& chain, double value) {
  for (const UnitStep& step : chain) {
    switch (step.operation) {
      case UNIT_OP_MULTIPLY: value *= step.operand; break;
      case UNIT_OP_DIVIDE: value /= step.operand; break;
      case UNIT_OP_ADD: value += step.operand; break;
      case UNIT_OP_SUBTRACT: value -= step.operand; break;
      case UNIT_OP_NONE: return value;
    }
  }
  return value;
}

// The display path runs from field k to its group, then to the row that the group's chosen label
// names, then through that row's display chain. If the group is NONE or the label names no row,
// the value comes back unchanged. For example, field 3 with unit_temperature "°C" and a stored 300
// K gives 300 − 273.15 = 26.85.
double internal_to_display(int k, double value) {
  const UnitRow* row = chosen_unit_row(field_unit_group(k));
  return row ? apply_unit_chain(row->display, value) : value;
}

// The mirror of internal_to_display, using the row's parse chain. For example, field 21 with
// unit_pressure "bar ü" and a typed 1.5 gives 1.5·100000 + 101325 = 251325 Pa abs. Fields without
// a group return the typed number as it is.
double display_to_internal(int k, double value) {
  const UnitRow* row = chosen_unit_row(field_unit_group(k));
  return row ? apply_unit_chain(row->parse, value) : value;
}

// ---------------------------------------------------------------------------------------------
// Display and parse
// ---------------------------------------------------------------------------------------------

int display_decimal_places() {
  // Clamps the reading into 0..MAX_DECIMAL_PLACES, so a reading below zero becomes 0 and one above
  // 10 becomes 10. The fallback covers a setting that holds no whole number.
  int n = read_whole_number(decimal_places, DEFAULT_DECIMAL_PLACES);
  if (n < 0) n = 0;
  if (n > MAX_DECIMAL_PLACES) n = MAX_DECIMAL_PLACES;
  return n;
}

// Both early exits leave result_text empty: one for a cell off the grid or k outside
// 0..FIELD_COUNT−1, the other for an empty stored field. An empty result therefore does not tell
// the caller which case occurred.
void format_field_in_display_unit(int x, int y, int k) {
  if (!cell_on_grid(x, y) || k < 0 || k >= FIELD_COUNT) {
    result_text.clear();
    return;
  }
  const std::string& stored = component_data.get(x, y, k);
  if (stored.empty()) {
    result_text.clear();
    return;
  }
  // The stored text is read as a decimal number in the internal unit, converted, and only then
  // rounded to the chosen decimals. For example, "0.0125" m³/s in field 4 with "m³/h" becomes
  // 0.0125·3600 = 45, which is written with display_decimal_places() decimals.
  const double shown = internal_to_display(k, read_decimal_number(stored));
  result_text = fixed_decimals_text(shown, display_decimal_places());
}

// The order of the checks matters. An empty text clears result_text for any k, even one with no
// range. The item-number field is copied verbatim before field_has_range is consulted, so its text
// is never read as a number or clamped.
void parse_value_in_display_unit(int k, std::string_view text) {
  if (text.empty()) {
    result_text.clear();
    return;
  }
  if (k == FIELD_ITEM_NUMBER) {
    result_text = text;
    return;
  }
  if (!field_has_range(k)) return;
  // Conversion comes before clamping, so the field's range applies in internal units. For example,
  // with "bar ü" a typed −2 becomes −2·100000 + 101325 = −98675 Pa, and clamp_to_field_range then
  // limits that internal value before stored_value_text writes it.
  const double internal = display_to_internal(k, read_decimal_number(text));
  result_text = stored_value_text(clamp_to_field_range(k, internal));
}

}  // namespace veskaro
