#pragma once
// Display units: the unit table of the seventeen quantities whose display unit the user picks in
// the Units menu, the display settings in force (the chosen label of each group and the number of
// decimals shown), the conversion of a stored field into the text that is shown, and the
// conversion of a typed text into the stored value, clamped to the range of its field
// (values/field_ranges.h) and written as values/number_text.h writes typed values.
//
// Every stored number is decimal text in the internal unit of its field (Pa absolute, K, m, m³/s,
// kg/s, ...). The chosen display unit of each group is kept here as its German label, one
// unit-label setting per group; the routines read those settings and decimal_places at every
// call. The Units menu, the options dialog and the preferences file (app/settings.h) set them.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Unit groups
// ---------------------------------------------------------------------------------------------

// The quantities with a display-unit choice, one label setting each.
enum UnitGroup : int {
  UNIT_GROUP_NONE = -1,  // fields without a conversion (zeta, roughness, ...) and non-quantities
  UNIT_GROUP_DIAMETER = 0,
  UNIT_GROUP_PRESSURE,
  UNIT_GROUP_TEMPERATURE,
  UNIT_GROUP_VOLUME_FLOW,
  UNIT_GROUP_MASS_FLOW,
  UNIT_GROUP_VELOCITY,
  UNIT_GROUP_KV,
  UNIT_GROUP_PIPE_LENGTH,
  UNIT_GROUP_DENSITY,
  UNIT_GROUP_HEAT_TRANSFER_COEFFICIENT,
  UNIT_GROUP_KINEMATIC_VISCOSITY,
  UNIT_GROUP_DYNAMIC_VISCOSITY,
  UNIT_GROUP_HEAT_TRANSFER_AREA,
  UNIT_GROUP_HEAT_POWER,
  UNIT_GROUP_SPECIFIC_HEAT,
  UNIT_GROUP_NORMAL_DENSITY,
  UNIT_GROUP_HEAT_OF_EVAPORATION,
  UNIT_GROUP_COUNT  // 17
};

// ---------------------------------------------------------------------------------------------
// Unit labels (German, compared character for character; the blank inside "bar ü" counts)
// ---------------------------------------------------------------------------------------------

// Nominal diameter (internal m)
inline constexpr std::string_view UNIT_MM = "mm";
inline constexpr std::string_view UNIT_INCH = "in";
// Pressures (internal Pa absolute); "ü" and "psig" are gauge, counted from 101325 Pa
inline constexpr std::string_view UNIT_PA_ABS = "Pa abs";
inline constexpr std::string_view UNIT_PA_GAUGE = "Pa ü";
inline constexpr std::string_view UNIT_KPA_ABS = "kPa abs";
inline constexpr std::string_view UNIT_KPA_GAUGE = "kPa ü";
inline constexpr std::string_view UNIT_BAR_ABS = "bar abs";
inline constexpr std::string_view UNIT_BAR_GAUGE = "bar ü";
inline constexpr std::string_view UNIT_PSI_ABS = "psi abs";
inline constexpr std::string_view UNIT_PSI_GAUGE = "psig";
inline constexpr std::string_view UNIT_ATM_ABS = "atm abs";
inline constexpr std::string_view UNIT_ATM_GAUGE = "atm ü";
inline constexpr std::string_view UNIT_MBAR_ABS = "mbar abs";
inline constexpr std::string_view UNIT_MBAR_GAUGE = "mbar ü";
inline constexpr std::string_view UNIT_MMHG_ABS = "mmHg abs";
inline constexpr std::string_view UNIT_MMHG_GAUGE = "mmHg ü";
inline constexpr std::string_view UNIT_MWS_ABS = "mWS abs";
inline constexpr std::string_view UNIT_MWS_GAUGE = "mWS ü";
inline constexpr std::string_view UNIT_MMWS_GAUGE = "mmWS ü";
// Temperature (internal K)
inline constexpr std::string_view UNIT_KELVIN = "K";
inline constexpr std::string_view UNIT_CELSIUS = "°C";
inline constexpr std::string_view UNIT_FAHRENHEIT = "°F";
inline constexpr std::string_view UNIT_RANKINE = "R";
// Volume flows (internal m³/s); "m³/h" is also the internal unit of the kv value
inline constexpr std::string_view UNIT_M3_PER_H = "m³/h";
inline constexpr std::string_view UNIT_M3_PER_MIN = "m³/min";
inline constexpr std::string_view UNIT_M3_PER_S = "m³/s";
inline constexpr std::string_view UNIT_L_PER_H = "l/h";
inline constexpr std::string_view UNIT_L_PER_MIN = "l/min";
inline constexpr std::string_view UNIT_L_PER_S = "l/s";
inline constexpr std::string_view UNIT_FT3_PER_H = "ft³/h";
inline constexpr std::string_view UNIT_FT3_PER_MIN = "ft³/min";
inline constexpr std::string_view UNIT_FT3_PER_S = "ft³/s";
inline constexpr std::string_view UNIT_US_GAL_PER_H = "US.gal/h";
inline constexpr std::string_view UNIT_US_GAL_PER_MIN = "US.gal/min";  // also a kv label
inline constexpr std::string_view UNIT_UK_GAL_PER_H = "UK.gal/h";
inline constexpr std::string_view UNIT_UK_GAL_PER_MIN = "UK.gal/min";  // also a kv label
// Mass flow (internal kg/s)
inline constexpr std::string_view UNIT_KG_PER_H = "kg/h";
inline constexpr std::string_view UNIT_KG_PER_MIN = "kg/min";
inline constexpr std::string_view UNIT_KG_PER_S = "kg/s";
inline constexpr std::string_view UNIT_TON_PER_H = "ton/h";
inline constexpr std::string_view UNIT_TON_PER_MIN = "ton/min";
inline constexpr std::string_view UNIT_LBM_PER_H = "lbm/h";
inline constexpr std::string_view UNIT_LBM_PER_MIN = "lbm/min";
inline constexpr std::string_view UNIT_LBM_PER_S = "lbm/s";
inline constexpr std::string_view UNIT_US_TON_PER_H = "US.ton/h";
inline constexpr std::string_view UNIT_US_TON_PER_MIN = "US.ton/min";
inline constexpr std::string_view UNIT_UK_TON_PER_H = "UK.ton/h";
inline constexpr std::string_view UNIT_UK_TON_PER_MIN = "UK.ton/min";
// Velocity (internal m/s), pipe length (internal m)
inline constexpr std::string_view UNIT_M_PER_S = "m/s";
inline constexpr std::string_view UNIT_FT_PER_S = "ft/s";
inline constexpr std::string_view UNIT_METRE = "m";
inline constexpr std::string_view UNIT_FOOT = "ft";
// Density and density at 0 °C and 1 bar (internal kg/m³)
inline constexpr std::string_view UNIT_KG_PER_M3 = "kg/m³";
inline constexpr std::string_view UNIT_KG_PER_DM3 = "kg/dm³";
inline constexpr std::string_view UNIT_LBM_PER_FT3 = "lbm/ft³";
inline constexpr std::string_view UNIT_LBM_PER_US_GAL = "lbm/US.gal";
inline constexpr std::string_view UNIT_LBM_PER_UK_GAL = "lbm/UK.gal";
// Heat-transfer coefficient (internal kW/(m² K))
inline constexpr std::string_view UNIT_KW_PER_M2_K = "kW/m²/K";
inline constexpr std::string_view UNIT_W_PER_M2_K = "W/m²/K";
inline constexpr std::string_view UNIT_KCAL_PER_M2_H_C = "kcal/m²/h/°C";
inline constexpr std::string_view UNIT_BTU_PER_H_FT2_F = "Btu/h/ft²/°F";
// Kinematic viscosity (internal m²/s)
inline constexpr std::string_view UNIT_MM2_PER_S = "mm²/s";
inline constexpr std::string_view UNIT_CM2_PER_S = "cm²/s";
inline constexpr std::string_view UNIT_M2_PER_S = "m²/s";
inline constexpr std::string_view UNIT_M2_PER_H = "m²/h";
inline constexpr std::string_view UNIT_FT2_PER_S = "ft²/s";
inline constexpr std::string_view UNIT_FT2_PER_H = "ft²/h";
inline constexpr std::string_view UNIT_IN2_PER_S = "in²/s";
inline constexpr std::string_view UNIT_CENTISTOKES = "cSt";
inline constexpr std::string_view UNIT_STOKES = "St";
// Dynamic viscosity (internal Pa s)
inline constexpr std::string_view UNIT_MPA_S = "mPa*s";
inline constexpr std::string_view UNIT_PA_S = "Pa*s";
inline constexpr std::string_view UNIT_N_S_PER_M2 = "N*s/m²";
inline constexpr std::string_view UNIT_KG_PER_M_S = "kg/m/s";
inline constexpr std::string_view UNIT_DPA_S = "dPa*s";
inline constexpr std::string_view UNIT_CENTIPOISE = "cP";
inline constexpr std::string_view UNIT_POISE = "P";
inline constexpr std::string_view UNIT_LBF_S_PER_IN2 = "lbf*s/in²";
inline constexpr std::string_view UNIT_LBF_S_PER_FT2 = "lbf*s/ft²";
inline constexpr std::string_view UNIT_LBM_PER_FT_S = "lbm/ft/s";
inline constexpr std::string_view UNIT_LBM_PER_FT_H = "lbm/ft/h";
inline constexpr std::string_view UNIT_DYN_S_PER_CM2 = "dyn*s/cm²";
// Heat-transfer area (internal m²)
inline constexpr std::string_view UNIT_M2 = "m²";
inline constexpr std::string_view UNIT_CM2 = "cm²";
inline constexpr std::string_view UNIT_FT2 = "ft²";
inline constexpr std::string_view UNIT_IN2 = "in²";
// Heat duty (internal kW)
inline constexpr std::string_view UNIT_KW = "kW";
inline constexpr std::string_view UNIT_KCAL_PER_H = "kcal/h";
inline constexpr std::string_view UNIT_BTU_PER_S = "Btu/s";
inline constexpr std::string_view UNIT_BTU_PER_H = "Btu/h";
// Specific heat (internal kJ/(kg K))
inline constexpr std::string_view UNIT_KJ_PER_KG_K = "kJ/kg/K";
inline constexpr std::string_view UNIT_KCAL_PER_KG_C = "kcal/kg/°C";
inline constexpr std::string_view UNIT_BTU_PER_LBM_F = "Btu/lbm/°F";
// Heat of evaporation (internal kJ/kg)
inline constexpr std::string_view UNIT_KJ_PER_KG = "kJ/kg";
inline constexpr std::string_view UNIT_KCAL_PER_KG = "kcal/kg";
inline constexpr std::string_view UNIT_BTU_PER_LBM = "Btu/lbm";
inline constexpr std::string_view UNIT_CAL_PER_LBM = "cal/lbm";

// ---------------------------------------------------------------------------------------------
// Display settings in force
// ---------------------------------------------------------------------------------------------

// The chosen label of each unit group: one label of the group's rows in the unit table (German,
// whatever the interface language), or a label no row names, which shows internal values.
extern std::string unit_diameter;
extern std::string unit_pressure;
extern std::string unit_temperature;
extern std::string unit_volume_flow;
extern std::string unit_mass_flow;
extern std::string unit_velocity;
extern std::string unit_kv;
extern std::string unit_pipe_length;
extern std::string unit_density;
extern std::string unit_heat_transfer_coefficient;
extern std::string unit_kinematic_viscosity;
extern std::string unit_dynamic_viscosity;
extern std::string unit_heat_transfer_area;
extern std::string unit_heat_power;
extern std::string unit_specific_heat;
extern std::string unit_normal_density;
extern std::string unit_heat_of_evaporation;
// The number of decimals of a shown value as a whole number, "0".."10".
extern std::string decimal_places;
// The decimals shown by default (and while decimal_places holds no number), and the most shown.
constexpr int DEFAULT_DECIMAL_PLACES = 2;
constexpr int MAX_DECIMAL_PLACES = 10;

// ---------------------------------------------------------------------------------------------
// The unit table
// ---------------------------------------------------------------------------------------------

// One operation of a conversion chain; the chain is applied left to right in double precision.
enum UnitOperation : int { UNIT_OP_NONE = 0, UNIT_OP_MULTIPLY, UNIT_OP_DIVIDE, UNIT_OP_ADD, UNIT_OP_SUBTRACT };

struct UnitStep {
  UnitOperation operation = UNIT_OP_NONE;
  double operand = 0;
};

using UnitChain = std::array<UnitStep, 4>;

// One row of the unit table: a label of a group with its display chain (internal to shown) and
// its parse chain (typed to internal). Each column carries its own roundings of the factors.
struct UnitRow {
  UnitGroup group;
  std::string_view label;
  UnitChain display;
  UnitChain parse;
};

// Every row of the table, grouped by quantity, in the order of the Units menu.
std::span<const UnitRow> unit_table_rows();
// The unit group of field k (UNIT_GROUP_NONE for fields without a conversion and for k outside
// 1..29).
UnitGroup field_unit_group(int k);
// The label setting of a group (unit_pressure, ...); the group must be a real group.
std::string& unit_label_setting(UnitGroup group);
// The label that the default settings choose for a group.
std::string_view default_unit_label(UnitGroup group);
// True when `label` is one of the labels of `group`.
bool unit_label_in_group(UnitGroup group, std::string_view label);
// Applies a conversion chain to a value.
double apply_unit_chain(const UnitChain& chain, double value);
// The value of field k converted from its internal unit into the display unit that the group's
// label setting names (unchanged for a label no row names and for fields without a group).
double internal_to_display(int k, double value);
// The value typed in the display unit of field k converted into its internal unit.
double display_to_internal(int k, double value);

// ---------------------------------------------------------------------------------------------
// Display and parse
// ---------------------------------------------------------------------------------------------

// The number of decimals of a shown value: decimal_places read as a whole number, 2 when it holds
// none, kept within 0..10.
int display_decimal_places();

// Turns field k of the component anchored at (x, y) into its shown text, left in result_text:
// "" for an empty field; otherwise the stored number converted into the display unit of its group
// and written with display_decimal_places() decimals. Never clamps. Reads component_data,
// the unit-label settings and decimal_places; writes result_text only.
void format_field_in_display_unit(int x, int y, int k);

// Turns a text typed in the display unit of field k (points as decimal separators) into the
// stored form, left in result_text: "" for an empty text; the text itself for k = 0; for k from
// 1 to 29 the number converted into the internal unit, clamped to the field's range and written
// with sixteen decimals. For any other k result_text is left as it was. Reads the unit-label
// settings; writes result_text only.
void parse_value_in_display_unit(int k, std::string_view text);

}  // namespace veskaro
