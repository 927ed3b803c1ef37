// The medium property lookup over the two water-substance tables, the thermal-oil constants and
// the air model.

#include "queries/properties.h"

#include <cmath>
#include <limits>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "queries/property_tables.h"
#include "values/number_text.h"

namespace veskaro {

namespace {

// Water without a temperature.
constexpr std::string_view WATER_DENSITY_DEFAULT = "998";
constexpr std::string_view WATER_DYNAMIC_VISCOSITY_DEFAULT = "0.001002";
constexpr std::string_view WATER_SPECIFIC_HEAT_DEFAULT = "4.2";
constexpr std::string_view WATER_KINEMATIC_VISCOSITY_DEFAULT = "0.000001";
// Saturated steam.
constexpr std::string_view STEAM_ADIABATIC_EXPONENT = "1.33";
// Thermal oil.
constexpr std::string_view OIL_DENSITY = "800";
constexpr std::string_view OIL_DYNAMIC_VISCOSITY = "0.012";
constexpr std::string_view OIL_SPECIFIC_HEAT = "2.2";
// Air.
constexpr std::string_view AIR_NORMAL_DENSITY = "1.293";
constexpr std::string_view AIR_ADIABATIC_EXPONENT = "1.4";
constexpr std::string_view AIR_MOLAR_HEAT_CAPACITY = "29";
constexpr std::string_view AIR_VDW_A = "0.13580";
constexpr std::string_view AIR_VDW_B = "0.0000364";
constexpr std::string_view AIR_DYNAMIC_VISCOSITY_DEFAULT = "0.0000172";
constexpr std::string_view AIR_SPECIFIC_HEAT_DEFAULT = "1.005";

// Range limits, compared in single precision.
constexpr float WATER_MIN_TEMPERATURE = 273.15f;
constexpr float WATER_MAX_TEMPERATURE = 647.15f;
constexpr float STEAM_MIN_PRESSURE = 1000.0f;
constexpr float STEAM_MAX_PRESSURE = 22000000.0f;
constexpr float STEAM_MIN_TEMPERATURE = 280.13f;
constexpr float STEAM_MAX_TEMPERATURE = 646.84f;

// The interval of a table in which a search value lies: `row` is the row that ends it (its lower
// neighbour begins it); row 1 means the value lies below the table and row 1 is taken as it is.
struct TableInterval {
  bool found = false;
  int row = 0;
  float factor = 0;
};

// Scans the rows from row 1 upwards for the first entry of `column` greater than v; rows whose
// entry is less than or equal to v are passed over. A value equal to the last row's entry ends
// on the last row with factor 1, so that it gives the last row's values; a value above the last
// entry finds no interval.
template <class Table>
TableInterval search_interval(const Table& table, int rows, int column, float v) {
  TableInterval interval;
  float previous = 0;
  for (int row = 1; row <= rows; ++row) {
    const float entry = table[row][column];
    if (entry > v) {
      interval.found = true;
      interval.row = row;
      if (row > 1) {
        const float span = entry - previous;
        interval.factor = span != 0 ? (v - previous) / span : 0.0f;
      }
      return interval;
    }
    previous = entry;
  }
  if (rows >= 2 && v == table[rows][column]) {
    interval.found = true;
    interval.row = rows;
    interval.factor = 1.0f;
  }
  return interval;
}

// The value of `column` at the interval: row 1 as it is, otherwise linear between the two rows.
template <class Table>
double interpolate(const Table& table, const TableInterval& interval, int column) {
  const int row = interval.row;
  if (row <= 1) return table[1][column];
  const double lower = table[row - 1][column];
  const double upper = table[row][column];
  return lower + static_cast<double>(interval.factor) * (upper - lower);
}

// h'' - h' of the steam table at the interval, each enthalpy kept in single precision.
double heat_of_evaporation_at(const TableInterval& interval) {
  const float liquid = static_cast<float>(interpolate(saturated_steam_table, interval, STEAM_LIQUID_ENTHALPY));
  const float vapour = static_cast<float>(interpolate(saturated_steam_table, interval, STEAM_VAPOUR_ENTHALPY));
  return static_cast<double>(vapour) - static_cast<double>(liquid);
}

// A text read as a decimal number and rounded to single precision (within the float range).
float read_single(std::string_view text) {
  double value = read_decimal_number(text);
  constexpr double largest = std::numeric_limits<float>::max();
  if (value > largest) value = largest;
  if (value < -largest) value = -largest;
  return static_cast<float>(value);
}

// Density, dynamic viscosity and specific heat of liquid water at temperature t from the
// liquid-water table; writes nothing when t lies above the table.
void write_liquid_properties(float t) {
  const TableInterval interval = search_interval(liquid_water_table, WATER_TABLE_ROWS, WATER_TEMPERATURE, t);
  if (!interval.found) return;
  wk_density_prop = computed_value_text(interpolate(liquid_water_table, interval, WATER_DENSITY));
  wk_dynamic_viscosity_prop = computed_value_text(interpolate(liquid_water_table, interval, WATER_DYNAMIC_VISCOSITY));
  wk_specific_heat_prop = computed_value_text(interpolate(liquid_water_table, interval, WATER_SPECIFIC_HEAT));
}

void look_up_water(float t) {
  if (t == 0) {
    wk_density_prop = WATER_DENSITY_DEFAULT;
    wk_dynamic_viscosity_prop = WATER_DYNAMIC_VISCOSITY_DEFAULT;
    wk_specific_heat_prop = WATER_SPECIFIC_HEAT_DEFAULT;
    wk_kinematic_viscosity_prop = WATER_KINEMATIC_VISCOSITY_DEFAULT;
    return;
  }
  if (t < WATER_MIN_TEMPERATURE) {
    wk_message_number_prop = RANGE_WATER_TOO_COLD;
    return;
  }
  if (t > WATER_MAX_TEMPERATURE) {
    wk_message_number_prop = RANGE_WATER_TOO_HOT;
    return;
  }
  write_liquid_properties(t);
}

void look_up_condensate(float p, float t) {
  if (p > 0) {
    if (p < STEAM_MIN_PRESSURE) {
      wk_message_number_prop = RANGE_CONDENSATE_PRESSURE_TOO_LOW;
      return;
    }
    if (p > STEAM_MAX_PRESSURE) {
      wk_message_number_prop = RANGE_CONDENSATE_PRESSURE_TOO_HIGH;
      return;
    }
    const TableInterval interval = search_interval(saturated_steam_table, STEAM_TABLE_ROWS, STEAM_PRESSURE, p);
    if (!interval.found) return;
    wk_saturation_temperature_prop =
        computed_value_text(interpolate(saturated_steam_table, interval, STEAM_SATURATION_TEMPERATURE));
    wk_heat_of_evaporation_prop = computed_value_text(heat_of_evaporation_at(interval));
    // The liquid is taken at the saturation temperature as it was written.
    write_liquid_properties(read_single(wk_saturation_temperature_prop));
    return;
  }
  if (t > 0) {
    if (t < STEAM_MIN_TEMPERATURE) {
      wk_message_number_prop = RANGE_CONDENSATE_TOO_COLD;
      return;
    }
    if (t > STEAM_MAX_TEMPERATURE) {
      wk_message_number_prop = RANGE_CONDENSATE_TOO_HOT;
      return;
    }
    const TableInterval interval =
        search_interval(saturated_steam_table, STEAM_TABLE_ROWS, STEAM_SATURATION_TEMPERATURE, t);
    if (interval.found) {
      wk_saturation_pressure_prop = computed_value_text(interpolate(saturated_steam_table, interval, STEAM_PRESSURE));
      wk_heat_of_evaporation_prop = computed_value_text(heat_of_evaporation_at(interval));
    }
    write_liquid_properties(t);
  }
}

// Density, viscosity and heat of evaporation of saturated steam at an interval of the steam table.
void write_steam_properties(const TableInterval& interval) {
  wk_density_prop = computed_value_text(interpolate(saturated_steam_table, interval, STEAM_VAPOUR_DENSITY));
  wk_dynamic_viscosity_prop = computed_value_text(interpolate(saturated_steam_table, interval, STEAM_VAPOUR_VISCOSITY));
  wk_heat_of_evaporation_prop = computed_value_text(heat_of_evaporation_at(interval));
}

void look_up_saturated_steam(float p, float t) {
  if (p > 0) {
    if (p < STEAM_MIN_PRESSURE) {
      wk_message_number_prop = RANGE_STEAM_PRESSURE_TOO_LOW;
      return;
    }
    if (p > STEAM_MAX_PRESSURE) {
      wk_message_number_prop = RANGE_STEAM_PRESSURE_TOO_HIGH;
      return;
    }
    const TableInterval interval = search_interval(saturated_steam_table, STEAM_TABLE_ROWS, STEAM_PRESSURE, p);
    if (interval.found) {
      wk_saturation_temperature_prop =
          computed_value_text(interpolate(saturated_steam_table, interval, STEAM_SATURATION_TEMPERATURE));
      write_steam_properties(interval);
      wk_adiabatic_exponent_prop = STEAM_ADIABATIC_EXPONENT;
      return;
    }
    // No interval: try the temperature instead.
  }
  if (t > 0) {
    if (t < STEAM_MIN_TEMPERATURE) {
      wk_message_number_prop = RANGE_STEAM_TOO_COLD;
      return;
    }
    if (t > STEAM_MAX_TEMPERATURE) {
      wk_message_number_prop = RANGE_STEAM_TOO_HOT;
      return;
    }
    const TableInterval interval =
        search_interval(saturated_steam_table, STEAM_TABLE_ROWS, STEAM_SATURATION_TEMPERATURE, t);
    if (interval.found) {
      wk_saturation_pressure_prop = computed_value_text(interpolate(saturated_steam_table, interval, STEAM_PRESSURE));
      write_steam_properties(interval);
    }
  }
  wk_adiabatic_exponent_prop = STEAM_ADIABATIC_EXPONENT;
}

void look_up_thermal_oil() {
  wk_density_prop = OIL_DENSITY;
  wk_dynamic_viscosity_prop = OIL_DYNAMIC_VISCOSITY;
  wk_specific_heat_prop = OIL_SPECIFIC_HEAT;
}

void look_up_air(float p, float t) {
  wk_density_prop.clear();
  wk_normal_density_prop = AIR_NORMAL_DENSITY;
  wk_adiabatic_exponent_prop = AIR_ADIABATIC_EXPONENT;
  wk_molar_heat_capacity_prop = AIR_MOLAR_HEAT_CAPACITY;
  wk_vdw_a_prop = AIR_VDW_A;
  wk_vdw_b_prop = AIR_VDW_B;
  const double temperature = t;
  if (t > 0) {
    wk_dynamic_viscosity_prop = computed_value_text(0.0000172 * std::pow(temperature / 273, 0.76));
    wk_specific_heat_prop = computed_value_text((0.00452 * temperature + 29.08) / 28.96);
  } else {
    wk_dynamic_viscosity_prop = AIR_DYNAMIC_VISCOSITY_DEFAULT;
    wk_specific_heat_prop = AIR_SPECIFIC_HEAT_DEFAULT;
  }
  if (p > 0 && t > 0) {
    const double pressure = p;
    wk_density_prop = computed_value_text(pressure * 1.293 / 101325 * 273.15 / temperature);
  }
}

void clear_property_outputs() {
  for (std::string* output :
       {&wk_density_prop, &wk_dynamic_viscosity_prop, &wk_kinematic_viscosity_prop, &wk_specific_heat_prop,
        &wk_saturation_temperature_prop, &wk_saturation_pressure_prop, &wk_heat_of_evaporation_prop,
        &wk_adiabatic_exponent_prop, &wk_normal_density_prop, &wk_molar_heat_capacity_prop, &wk_vdw_a_prop,
        &wk_vdw_b_prop, &wk_message_number_prop}) {
    output->clear();
  }
}

}  // namespace

std::string range_message_shown;
int range_message_value_x = 0;
int range_message_value_y = 0;

bool range_message_about_pressure(std::string_view number) {
  return number == RANGE_CONDENSATE_PRESSURE_TOO_LOW || number == RANGE_CONDENSATE_PRESSURE_TOO_HIGH ||
         number == RANGE_STEAM_PRESSURE_TOO_LOW || number == RANGE_STEAM_PRESSURE_TOO_HIGH;
}

void look_up_medium_properties(std::string_view pressure, std::string_view temperature, std::string_view medium,
                               std::string_view state) {
  // Every output starts empty, so that a property this lookup cannot give never shows the value
  // of an earlier lookup.
  clear_property_outputs();
  if (medium.empty()) return;
  const float p = read_single(pressure);
  const float t = read_single(temperature);
  if (medium == MEDIUM_WATER) {
    if (state == STATE_WATER) {
      look_up_water(t);
    } else if (state == STATE_CONDENSATE) {
      look_up_condensate(p, t);
    } else if (state == STATE_SATURATED_STEAM) {
      look_up_saturated_steam(p, t);
    }
  } else if (medium == MEDIUM_THERMAL_OIL) {
    look_up_thermal_oil();
  } else if (medium == MEDIUM_AIR) {
    look_up_air(p, t);
  }
}

}  // namespace veskaro
