#pragma once
// The two built-in property tables of water substance, filled once at start-up and read-only
// afterwards: saturated_steam_table (57 rows by pressure: pressure Pa, saturation temperature K,
// vapour density kg/m³, h' kJ/kg, h'' kJ/kg, vapour viscosity Pa s) and liquid_water_table
// (20 rows by temperature: temperature K, density kg/m³, dynamic viscosity Pa s, specific heat
// kJ/(kg K)). The arrays themselves live in app/model/model.h; rows and columns count from 1,
// row 0 and column 0 stay 0.

namespace veskaro {

constexpr int STEAM_TABLE_ROWS = 57;
constexpr int STEAM_TABLE_COLUMNS = 6;
constexpr int WATER_TABLE_ROWS = 20;
constexpr int WATER_TABLE_COLUMNS = 4;

// Columns of saturated_steam_table.
constexpr int STEAM_PRESSURE = 1;
constexpr int STEAM_SATURATION_TEMPERATURE = 2;
constexpr int STEAM_VAPOUR_DENSITY = 3;
constexpr int STEAM_LIQUID_ENTHALPY = 4;
constexpr int STEAM_VAPOUR_ENTHALPY = 5;
constexpr int STEAM_VAPOUR_VISCOSITY = 6;

// Columns of liquid_water_table.
constexpr int WATER_TEMPERATURE = 1;
constexpr int WATER_DENSITY = 2;
constexpr int WATER_DYNAMIC_VISCOSITY = 3;
constexpr int WATER_SPECIFIC_HEAT = 4;

// Writes rows 1..20, columns 1..4 of liquid_water_table; returns 0.
int fill_liquid_water_table();
// Writes rows 1..57, columns 1..6 of saturated_steam_table; returns 0.
int fill_saturated_steam_table();
// Empty steps that start-up runs right after the two fillers; return 0.
int noop_after_water_table();
int noop_after_steam_table();

}  // namespace veskaro
