// The water-substance tables and the medium property lookup.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/model/model.h"
#include "queries/properties.h"
#include "queries/property_tables.h"
#include "test_support.h"
#include "values/number_text.h"

namespace veskaro {
namespace {

// Every test starts from reset program state and then refilled tables, so neither outputs nor
// table edits from another test can carry over.
class PropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    fill_liquid_water_table();
    fill_saturated_steam_table();
  }

  // A computed output read back as a number.
  static double number(const std::string& output) { return read_decimal_number(output); }
  // The text the lookup writes for a table entry taken as it is.
  static std::string entry(float value) { return computed_value_text(value); }
  // Table entries are floats widened to double, used to build expected values in the interpolation
  // tests.
  static double steam(int row, int column) { return saturated_steam_table[row][column]; }
  static double water(int row, int column) { return liquid_water_table[row][column]; }

  // Joins all 13 outputs, each followed by "|". If every output is empty the result equals
  // NOTHING, and a lone message number appears just before the final bar.
  static std::string all_outputs() {
    std::string all;
    for (const std::string* output :
         {&wk_density_prop, &wk_dynamic_viscosity_prop, &wk_kinematic_viscosity_prop, &wk_specific_heat_prop,
          &wk_saturation_temperature_prop, &wk_saturation_pressure_prop, &wk_heat_of_evaporation_prop,
          &wk_adiabatic_exponent_prop, &wk_normal_density_prop, &wk_molar_heat_capacity_prop, &wk_vdw_a_prop,
          &wk_vdw_b_prop, &wk_message_number_prop}) {
      all += *output + "|";
    }
    return all;
  }
  // Thirteen bars, one for each output joined by all_outputs.
  static constexpr const char* NOTHING = "|||||||||||||";
};

// ---------------------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------------------

TEST_F(PropertiesTest, TablesHoldTheirRowsFromRowOneAndAscend) {
  // Data starts at row 1; the loops below check that row 0 and column 0 stay zero.
  EXPECT_EQ(saturated_steam_table[1][STEAM_PRESSURE], 1000.0f);
  EXPECT_EQ(saturated_steam_table[1][STEAM_SATURATION_TEMPERATURE], 280.13f);
  EXPECT_EQ(saturated_steam_table[57][STEAM_PRESSURE], 22000000.0f);
  EXPECT_EQ(saturated_steam_table[57][STEAM_SATURATION_TEMPERATURE], 646.84f);
  EXPECT_EQ(saturated_steam_table[30][STEAM_VAPOUR_DENSITY], 5.147f);
  EXPECT_EQ(saturated_steam_table[57][STEAM_VAPOUR_VISCOSITY], 0.000044f);
  EXPECT_EQ(liquid_water_table[1][WATER_TEMPERATURE], 273.0f);
  EXPECT_EQ(liquid_water_table[2][WATER_DENSITY], 998.2f);
  EXPECT_EQ(liquid_water_table[20][WATER_TEMPERATURE], 647.0f);
  EXPECT_EQ(liquid_water_table[20][WATER_SPECIFIC_HEAT], 9.0f);
  // The bounds are inclusive, so each table has ROWS + 1 rows and COLUMNS + 1 columns, with index
  // 0 unused.
  for (int row = 0; row <= STEAM_TABLE_ROWS; ++row) EXPECT_EQ(saturated_steam_table[row][0], 0.0f);
  for (int column = 0; column <= STEAM_TABLE_COLUMNS; ++column) EXPECT_EQ(saturated_steam_table[0][column], 0.0f);
  for (int row = 0; row <= WATER_TABLE_ROWS; ++row) EXPECT_EQ(liquid_water_table[row][0], 0.0f);
  // The interpolation tests below pick neighbouring rows by these keys, so pressure and saturation
  // temperature must strictly rise down the steam table and temperature down the water table.
  for (int row = 2; row <= STEAM_TABLE_ROWS; ++row) {
    EXPECT_GT(saturated_steam_table[row][STEAM_PRESSURE], saturated_steam_table[row - 1][STEAM_PRESSURE]) << row;
    EXPECT_GT(saturated_steam_table[row][STEAM_SATURATION_TEMPERATURE],
              saturated_steam_table[row - 1][STEAM_SATURATION_TEMPERATURE])
        << row;
  }
  for (int row = 2; row <= WATER_TABLE_ROWS; ++row) {
    EXPECT_GT(liquid_water_table[row][WATER_TEMPERATURE], liquid_water_table[row - 1][WATER_TEMPERATURE]) << row;
  }
}

// ---------------------------------------------------------------------------------------------
// Water
// ---------------------------------------------------------------------------------------------

TEST_F(PropertiesTest, WaterWithoutTemperatureGivesItsConstants) {
  // Medium "1" in state "5" with no temperature gives fixed constants. This is the only water case
  // that writes a kinematic viscosity.
  look_up_medium_properties("", "", "1", "5");
  EXPECT_EQ(wk_density_prop, "998");
  EXPECT_EQ(wk_dynamic_viscosity_prop, "0.001002");
  EXPECT_EQ(wk_specific_heat_prop, "4.2");
  EXPECT_EQ(wk_kinematic_viscosity_prop, "0.000001");
  EXPECT_EQ(wk_message_number_prop, "");
}

TEST_F(PropertiesTest, WaterAtGridPointsGivesTheRows) {
  // Row 1 (273 K) lies below the range of the water model, which begins at 273.15 K.
  for (int row = 2; row <= WATER_TABLE_ROWS; ++row) {
    // The temperature is written with two decimals so that it reads back as the row's own value.
    // The lookup then copies the row's entries, which entry() renders the same way.
    look_up_medium_properties("", fixed_decimals_text(water(row, WATER_TEMPERATURE), 2), "1", "5");
    EXPECT_EQ(wk_density_prop, entry(liquid_water_table[row][WATER_DENSITY])) << "row " << row;
    EXPECT_EQ(wk_dynamic_viscosity_prop, entry(liquid_water_table[row][WATER_DYNAMIC_VISCOSITY])) << "row " << row;
    EXPECT_EQ(wk_specific_heat_prop, entry(liquid_water_table[row][WATER_SPECIFIC_HEAT])) << "row " << row;
    EXPECT_EQ(wk_kinematic_viscosity_prop, "");
  }
}

TEST_F(PropertiesTest, WaterBetweenGridPointsInterpolates) {
  look_up_medium_properties("101325", "293.15", "1", "5");
  // The fraction is formed in float, as the lookup does: 293.15 lies 0.15 K above row 2 (293 K) on
  // a 10 K step, so f is about 0.015.
  const double f = (293.15f - 293.0f) / 10.0f;
  EXPECT_NEAR(f, 0.015, 1e-4);
  // Columns 2, 3 and 4 of the water table are density, dynamic viscosity and specific heat, and
  // each is interpolated with the same f.
  EXPECT_NEAR(number(wk_density_prop), water(2, 2) + f * (water(3, 2) - water(2, 2)), 1e-6);
  EXPECT_NEAR(number(wk_dynamic_viscosity_prop), water(2, 3) + f * (water(3, 3) - water(2, 3)), 1e-9);
  EXPECT_NEAR(number(wk_specific_heat_prop), water(2, 4) + f * (water(3, 4) - water(2, 4)), 1e-6);
  // Halfway between 500 K and 550 K.
  look_up_medium_properties("", "525", "1", "5");
  // 525 K is halfway between the 500 K and 550 K rows, so the density is their mean: (831.26 +
  // 755.86) / 2 = 793.56.
  EXPECT_NEAR(number(wk_density_prop), (831.26 + 755.86) / 2, 1e-3);
}

// Below 273.15 K the lookup gives message 194 and above 647.15 K message 195, with no values in
// either case. Between the last row (647 K) and 647.15 K there is neither a message nor a value.
// 1e999 reads as infinity and still gives 195.
TEST_F(PropertiesTest, WaterRangeEnds) {
  const struct {
    const char* temperature;
    const char* message;
    bool values;
  } cases[] = {
      {"273.1", "194", false}, {"-5", "194", false},    {"273.15", "", true}, {"647", "", true},
      {"647.05", "", false},   {"647.15", "", false},   {"647.2", "195", false}, {"1e999", "195", false},
  };
  for (const auto& c : cases) {
    look_up_medium_properties("", c.temperature, "1", "5");
    EXPECT_EQ(wk_message_number_prop, c.message) << c.temperature;
    EXPECT_EQ(!wk_density_prop.empty(), c.values) << c.temperature;
    EXPECT_EQ(!wk_specific_heat_prop.empty(), c.values) << c.temperature;
  }
  // The last row's own temperature finds the last row.
  look_up_medium_properties("", "647", "1", "5");
  // A temperature exactly at the last row still matches a row, so the last row's entries are
  // copied as they are.
  EXPECT_EQ(wk_density_prop, entry(liquid_water_table[20][WATER_DENSITY]));
  EXPECT_EQ(wk_specific_heat_prop, entry(9.0f));
}

// ---------------------------------------------------------------------------------------------
// Condensate
// ---------------------------------------------------------------------------------------------

TEST_F(PropertiesTest, CondensateByPressureTakesTheLiquidAtSaturation) {
  // Whenever a pressure is given, the temperature has no effect on the condensate result.
  for (const char* temperature : {"", "300", "500"}) {
    look_up_medium_properties("101325", temperature, "1", "6");
    // 101325 Pa lies between row 19 (100000 Pa) and row 20 (150000 Pa), so f = 1325 / 50000 =
    // 0.0265.
    const double f = (101325.0 - 100000.0) / 50000.0;
    // Steam column 2 is the saturation temperature, and columns 4 and 5 are the liquid and vapour
    // values whose difference is the heat of evaporation.
    const double t_sat = steam(19, 2) + f * (steam(20, 2) - steam(19, 2));
    EXPECT_NEAR(number(wk_saturation_temperature_prop), t_sat, 1e-4);
    const double h_liquid = steam(19, 4) + f * (steam(20, 4) - steam(19, 4));
    const double h_vapour = steam(19, 5) + f * (steam(20, 5) - steam(19, 5));
    EXPECT_NEAR(number(wk_heat_of_evaporation_prop), h_vapour - h_liquid, 1e-3);
    // The liquid at about 373.09 K lies between 373 K and 390 K.
    const double g = (t_sat - 373) / 17;
    EXPECT_NEAR(number(wk_density_prop), water(10, 2) + g * (water(11, 2) - water(10, 2)), 1e-3);
    EXPECT_NEAR(number(wk_specific_heat_prop), water(10, 4) + g * (water(11, 4) - water(10, 4)), 1e-5);
    // A lookup by pressure writes no saturation pressure, and condensate has no adiabatic
    // exponent.
    EXPECT_EQ(wk_saturation_pressure_prop, "");
    EXPECT_EQ(wk_adiabatic_exponent_prop, "");
  }
}

TEST_F(PropertiesTest, CondensateAtTheTableEndsFindsTheEndRows) {
  // Stale outputs of an earlier lookup must not leak into this one.
  wk_saturation_temperature_prop = "300.0000000000";
  // 22000000 Pa is the last steam row, so its temperature 646.84 K is copied as it is, and the
  // heat of evaporation is 2195.6 - 2011.1 = 184.5.
  look_up_medium_properties("22000000", "", "1", "6");
  EXPECT_EQ(wk_saturation_temperature_prop, entry(646.84f));
  EXPECT_NEAR(number(wk_heat_of_evaporation_prop), 2195.6 - 2011.1, 1e-3);
  // The output is cast to float to match the saturation temperature the lookup used. 646.84 K
  // falls between water rows 19 (600 K) and 20 (647 K), a 47 K step.
  const double g = (static_cast<float>(number(wk_saturation_temperature_prop)) - 600.0) / 47.0;
  EXPECT_NEAR(number(wk_density_prop), water(19, 2) + g * (water(20, 2) - water(19, 2)), 1e-3);
  EXPECT_EQ(wk_message_number_prop, "");

  // The first row's pressure, 1000 Pa, gives 280.13 K and a heat of evaporation of 2514.4 - 29.34
  // = 2485.06.
  look_up_medium_properties("1000", "", "1", "6");
  EXPECT_EQ(wk_saturation_temperature_prop, entry(280.13f));
  EXPECT_NEAR(number(wk_heat_of_evaporation_prop), 2514.4 - 29.34, 1e-3);

  // Looking up the last row by temperature gives the last row's pressure and the same heat of
  // evaporation as looking it up by pressure.
  look_up_medium_properties("", "646.84", "1", "6");
  EXPECT_EQ(wk_saturation_pressure_prop, entry(22000000.0f));
  EXPECT_NEAR(number(wk_heat_of_evaporation_prop), 2195.6 - 2011.1, 1e-3);
}

TEST_F(PropertiesTest, CondensateByTemperature) {
  look_up_medium_properties("", "373.15", "1", "6");
  // 373.15 K falls between the steam rows at 372.78 K (100000 Pa) and 384.52 K (150000 Pa): f is
  // about 0.0315, which gives about 101576 Pa, checked to within 1 Pa.
  const double f = (373.15f - 372.78f) / (384.52f - 372.78f);
  EXPECT_NEAR(number(wk_saturation_pressure_prop), 100000 + f * 50000, 1.0);
  // A lookup by temperature writes no saturation temperature.
  EXPECT_EQ(wk_saturation_temperature_prop, "");
  const double g = (373.15f - 373.0f) / 17.0f;
  EXPECT_NEAR(number(wk_density_prop), water(10, 2) + g * (water(11, 2) - water(10, 2)), 1e-3);
  // At a row of the steam table.
  look_up_medium_properties("0", "453.03", "1", "6");
  // A pressure of "0" counts as missing, so the temperature 453.03 K decides and lands exactly on
  // the 1000000 Pa row.
  EXPECT_EQ(wk_saturation_pressure_prop, entry(1000000.0f));
}

TEST_F(PropertiesTest, CondensateRangeMessages) {
  const struct {
    const char* pressure;
    const char* temperature;
    const char* message;
  } cases[] = {
      {"500", "373", "191"},   {"22000010", "", "192"}, {"", "280", "201"},
      {"", "647", "202"},      {"-5", "280", "201"},    {"0", "0", ""},
  };
  for (const auto& c : cases) {
    look_up_medium_properties(c.pressure, c.temperature, "1", "6");
    EXPECT_EQ(wk_message_number_prop, c.message) << c.pressure << " / " << c.temperature;
    EXPECT_EQ(wk_density_prop, "") << c.pressure << " / " << c.temperature;
    EXPECT_EQ(wk_heat_of_evaporation_prop, "") << c.pressure << " / " << c.temperature;
  }
}

// ---------------------------------------------------------------------------------------------
// Saturated steam
// ---------------------------------------------------------------------------------------------

TEST_F(PropertiesTest, SteamByPressureAtGridPointsGivesTheRows) {
  for (int row = 1; row <= STEAM_TABLE_ROWS; ++row) {
    // The pressure is written without decimals, which reproduces each row's pressure exactly.
    look_up_medium_properties(fixed_decimals_text(steam(row, STEAM_PRESSURE), 0), "", "1", "8");
    EXPECT_EQ(wk_saturation_temperature_prop, entry(saturated_steam_table[row][2])) << "row " << row;
    EXPECT_EQ(wk_density_prop, entry(saturated_steam_table[row][3])) << "row " << row;
    EXPECT_EQ(wk_dynamic_viscosity_prop, entry(saturated_steam_table[row][6])) << "row " << row;
    EXPECT_NEAR(number(wk_heat_of_evaporation_prop), steam(row, 5) - steam(row, 4), 1e-9) << "row " << row;
    // Every steam lookup that gives values writes the constant exponent 1.33.
    EXPECT_EQ(wk_adiabatic_exponent_prop, "1.33");
    EXPECT_EQ(wk_saturation_pressure_prop, "");
  }
}

TEST_F(PropertiesTest, SteamBetweenGridPointsAndByTemperature) {
  // 1500000 Pa lies halfway between two neighbouring rows, so each output is the mean of the two
  // rows: about 471.355 K for temperature and 7.5955 for density.
  look_up_medium_properties("1500000", "", "1", "8");
  EXPECT_NEAR(number(wk_saturation_temperature_prop), (468.19 + 474.52) / 2, 1e-3);
  EXPECT_NEAR(number(wk_density_prop), (7.106 + 8.085) / 2, 1e-5);
  EXPECT_NEAR(number(wk_heat_of_evaporation_prop), ((2787.8 + 2791.7) - (830.08 + 858.56)) / 2, 1e-2);

  look_up_medium_properties("", "453.03", "1", "8");
  EXPECT_EQ(wk_saturation_pressure_prop, entry(1000000.0f));
  EXPECT_EQ(wk_density_prop, entry(5.147f));
  EXPECT_EQ(wk_adiabatic_exponent_prop, "1.33");
  EXPECT_EQ(wk_saturation_temperature_prop, "");
}

TEST_F(PropertiesTest, SteamAtTheTopOfTheTableFindsTheLastRow) {
  // The temperature is again ignored when a pressure is given: the last row comes back with both
  // "" and "400".
  for (const char* temperature : {"", "400"}) {
    look_up_medium_properties("22000000", temperature, "1", "8");
    EXPECT_EQ(wk_saturation_temperature_prop, entry(646.84f)) << temperature;
    EXPECT_EQ(wk_density_prop, entry(268.3f)) << temperature;
    EXPECT_EQ(wk_dynamic_viscosity_prop, entry(0.000044f)) << temperature;
    EXPECT_EQ(wk_adiabatic_exponent_prop, "1.33");
  }
  look_up_medium_properties("", "646.84", "1", "8");
  EXPECT_EQ(wk_saturation_pressure_prop, entry(22000000.0f));
}

TEST_F(PropertiesTest, SteamRangeMessagesAndMissingInputs) {
  const struct {
    const char* pressure;
    const char* temperature;
    const char* message;
    const char* exponent;
  } cases[] = {
      {"500", "", "198", ""},      {"23000000", "", "199", ""}, {"", "280", "196", ""},
      {"", "650", "197", ""},      {"0", "0", "", "1.33"},      {"", "", "", "1.33"},
      {"-1", "-1", "", "1.33"},
  };
  for (const auto& c : cases) {
    look_up_medium_properties(c.pressure, c.temperature, "1", "8");
    EXPECT_EQ(wk_message_number_prop, c.message) << c.pressure << " / " << c.temperature;
    EXPECT_EQ(wk_adiabatic_exponent_prop, c.exponent) << c.pressure << " / " << c.temperature;
    EXPECT_EQ(wk_density_prop, "");
  }
}

// ---------------------------------------------------------------------------------------------
// Thermal oil, air, media without a model
// ---------------------------------------------------------------------------------------------

TEST_F(PropertiesTest, ThermalOilIgnoresTheState) {
  // Thermal oil gives the same three constants for an empty, a liquid or a gas state.
  for (const char* state : {"", "5", "9"}) {
    look_up_medium_properties("", "", "3", state);
    EXPECT_EQ(wk_density_prop, "800");
    EXPECT_EQ(wk_dynamic_viscosity_prop, "0.012");
    EXPECT_EQ(wk_specific_heat_prop, "2.2");
  }
}

TEST_F(PropertiesTest, AirConstantsAndFormulas) {
  // At 101325 Pa and 273.15 K the computed density matches the fixed normal density 1.293 to float
  // precision.
  look_up_medium_properties("101325", "273.15", "4", "9");
  EXPECT_EQ(wk_density_prop, "1.2930000289");
  EXPECT_EQ(wk_normal_density_prop, "1.293");
  EXPECT_EQ(wk_adiabatic_exponent_prop, "1.4");
  EXPECT_EQ(wk_molar_heat_capacity_prop, "29");
  EXPECT_EQ(wk_vdw_a_prop, "0.13580");
  EXPECT_EQ(wk_vdw_b_prop, "0.0000364");

  // Without a pressure, viscosity and specific heat come from the temperature but no density is
  // given; the state may be empty.
  look_up_medium_properties("", "293.15", "4", "");
  EXPECT_EQ(wk_dynamic_viscosity_prop, "0.0000181565");
  EXPECT_EQ(wk_specific_heat_prop, "1.0498977200");
  EXPECT_EQ(wk_density_prop, "");

  // Without a temperature, air gives fixed viscosity and specific heat values, and no density.
  look_up_medium_properties("200000", "", "4", "9");
  EXPECT_EQ(wk_dynamic_viscosity_prop, "0.0000172");
  EXPECT_EQ(wk_specific_heat_prop, "1.005");
  EXPECT_EQ(wk_density_prop, "");
}

TEST_F(PropertiesTest, MediaWithoutAModelWriteNothing) {
  const struct {
    const char* medium;
    const char* state;
  } cases[] = {{"1", ""}, {"1", "9"}, {"1", "7"}, {"2", "5"}, {"5", "9"}, {"9", "9"}, {"", "5"}, {"x", ""}};
  for (const auto& c : cases) {
    look_up_medium_properties("101325", "300", c.medium, c.state);
    EXPECT_EQ(all_outputs(), NOTHING) << c.medium << "/" << c.state;
  }
}

// ---------------------------------------------------------------------------------------------
// Outputs of earlier lookups and impossible numbers
// ---------------------------------------------------------------------------------------------

TEST_F(PropertiesTest, EveryLookupStartsFromEmptyOutputs) {
  look_up_medium_properties("500", "", "1", "8");
  ASSERT_EQ(wk_message_number_prop, "198");
  // The 198 from the steam lookup must not survive a water lookup that raises no message.
  look_up_medium_properties("", "300", "1", "5");
  EXPECT_EQ(wk_message_number_prop, "");

  // Air leaves its constants; water cannot give them and must not hand them back.
  look_up_medium_properties("101325", "300", "4", "9");
  // Water cannot give the air constants, so they must be empty after this call and not left over
  // from the air lookup.
  look_up_medium_properties("", "300", "1", "5");
  EXPECT_EQ(wk_adiabatic_exponent_prop, "");
  EXPECT_EQ(wk_normal_density_prop, "");
  EXPECT_EQ(wk_vdw_a_prop, "");

  // Water without a temperature gives a kinematic viscosity; steam has none.
  look_up_medium_properties("", "", "1", "5");
  // After water without a temperature has written a kinematic viscosity and a specific heat, steam
  // by pressure writes neither.
  look_up_medium_properties("100000", "", "1", "8");
  EXPECT_EQ(wk_kinematic_viscosity_prop, "");
  EXPECT_EQ(wk_specific_heat_prop, "");

  // Steam leaves a heat of evaporation; a range message gives nothing but the message.
  look_up_medium_properties("100000", "", "1", "8");
  look_up_medium_properties("", "700", "1", "5");
  // 700 K is above the water range, so the only output is message 195 in the last slot.
  EXPECT_EQ(all_outputs(), std::string(NOTHING).insert(12, "195"));

  // A temperature above the table but within the range gives no values instead of old ones.
  look_up_medium_properties("", "300", "1", "5");
  // 647.1 K is inside the range but above the last row, so there is no message, no value and
  // nothing left over.
  look_up_medium_properties("", "647.1", "1", "5");
  EXPECT_EQ(all_outputs(), NOTHING);
}

TEST_F(PropertiesTest, NoInputGivesInfinityOrNotANumber) {
  // Empty, zero, negative, non-numeric, overflowing, underflowing, near-float-maximum, "nan" and
  // "inf" inputs are crossed with every medium and state that gives values.
  const char* numbers[] = {"", "0", "-0", "abc", "-5", "1e999", "-1e999", "1e-999", "3.4e38", "nan", "inf"};
  const char* media[][2] = {{"1", "5"}, {"1", "6"}, {"1", "8"}, {"3", "5"}, {"4", "9"}};
  for (const auto& medium : media) {
    for (const char* p : numbers) {
      for (const char* t : numbers) {
        look_up_medium_properties(p, t, medium[0], medium[1]);
        for (const std::string* output : {&wk_density_prop, &wk_dynamic_viscosity_prop, &wk_specific_heat_prop,
                                          &wk_saturation_temperature_prop, &wk_saturation_pressure_prop,
                                          &wk_heat_of_evaporation_prop}) {
          // An empty output is allowed; only written numbers are checked.
          if (output->empty()) continue;
          // None of 'a', 'i' or 'n' may appear, which excludes text such as "nan" or "inf".
          // isfinite then checks the value read back.
          EXPECT_EQ(output->find_first_of("ain"), std::string::npos)
              << *output << " for " << medium[0] << "/" << medium[1] << " at " << p << " / " << t;
          EXPECT_TRUE(std::isfinite(number(*output)));
        }
      }
    }
  }
}

}  // namespace
}  // namespace veskaro
