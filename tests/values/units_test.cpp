// Display units: shown text of stored fields, typed text to stored values with the ranges of the
// fields, and the text forms of stored numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/model.h"
#include "app/settings.h"
#include "test_support.h"
#include "values/number_text.h"
#include "values/units.h"

namespace veskaro {
namespace {

// Every test starts from reset globals with two decimals. Each expected text below is therefore
// written with two decimals unless a test sets decimal_places itself.
class UnitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Unit labels, component data and result_text are globals, so without this reset one test's
    // choices would carry into the next.
    reset_program_state();
    decimal_places = "2";
  }

  // Shows `stored` as field k of a component, with `label` chosen for the field's group.
  std::string shown(int k, std::string_view stored, std::string_view label) {
    // Only a field that belongs to a unit group has a label setting to write. Fields without a
    // group skip the write, and the label is ignored for them.
    if (field_unit_group(k) != UNIT_GROUP_NONE) unit_label_setting(field_unit_group(k)) = label;
    component_data.set(7, 9, k, stored);
    // The preset "stale" shows when the formatter fails to write result_text at all.
    result_text = "stale";
    format_field_in_display_unit(7, 9, k);
    return result_text;
  }

  // The stored text of `typed` in field k, with `label` chosen for the field's group.
  std::string parsed(int k, std::string_view typed, std::string_view label) {
    if (field_unit_group(k) != UNIT_GROUP_NONE) unit_label_setting(field_unit_group(k)) = label;
    // The same preset catches a parse that leaves result_text untouched.
    result_text = "stale";
    parse_value_in_display_unit(k, typed);
    return result_text;
  }
};

// ---------------------------------------------------------------------------------------------
// Display
// ---------------------------------------------------------------------------------------------

struct DisplayCase {
  int field;
  const char* label;
  const char* stored;
  const char* expected;  // with two decimals
};

TEST_F(UnitsTest, ShowsStoredValuesInEveryGroupsUnits) {
  // Values are stored in internal units and converted for display. For pressure in "bar ü": 250000
  // Pa minus 101325 is 148675, and divided by 100000 that is 1.48675, shown as "1.49"; a stored 0
  // gives -1.01. For temperature, 273.15 K shows as 0.00 °C or 32.00 °F. For volume flow, 0.01
  // m³/s times 3600 gives 36.00 m³/h. For "psig", 170273 minus 101325 is 68948, which divided by
  // about 6894.8 gives 10.00.
  const DisplayCase cases[] = {
      {FIELD_NOMINAL_DIAMETER, "mm", "0.05", "50.00"},
      {FIELD_NOMINAL_DIAMETER, "in", "0.0508", "2.00"},
      {FIELD_PRESSURE, "bar ü", "250000", "1.49"},
      {FIELD_PRESSURE, "bar ü", "101325", "0.00"},
      {FIELD_PRESSURE, "bar ü", "0", "-1.01"},
      {FIELD_PRESSURE, "bar abs", "250000", "2.50"},
      {FIELD_PRESSURE, "psig", "101325", "0.00"},
      {FIELD_PRESSURE, "psig", "170273", "10.00"},
      {FIELD_PRESSURE, "psi abs", "689480", "100.00"},
      {FIELD_PRESSURE, "Pa abs", "12345.678", "12345.68"},
      {FIELD_PRESSURE, "Pa ü", "101326", "1.00"},
      {FIELD_PRESSURE, "kPa abs", "250000", "250.00"},
      {FIELD_PRESSURE, "kPa ü", "201325", "100.00"},
      {FIELD_PRESSURE, "atm abs", "202650", "2.00"},
      {FIELD_PRESSURE, "atm ü", "202650", "1.00"},
      {FIELD_PRESSURE, "mbar abs", "100000", "1000.00"},
      {FIELD_PRESSURE, "mbar ü", "101425", "1.00"},
      {FIELD_PRESSURE, "mmHg abs", "1333.22", "10.00"},
      {FIELD_PRESSURE, "mmHg ü", "102658.22", "10.00"},
      {FIELD_PRESSURE, "mWS abs", "100000", "10.00"},
      {FIELD_PRESSURE, "mWS ü", "111325", "1.00"},
      {FIELD_PRESSURE, "mmWS ü", "101335", "1.00"},
      {FIELD_INLET_PRESSURE, "bar ü", "250000", "1.49"},
      {FIELD_OUTLET_PRESSURE, "bar abs", "250000", "2.50"},
      {FIELD_TRAP_INLET_PRESSURE, "kPa abs", "250000", "250.00"},
      {FIELD_TRAP_OUTLET_PRESSURE, "psig", "170273", "10.00"},
      {FIELD_TEMPERATURE, "°C", "273.15", "0.00"},
      {FIELD_TEMPERATURE, "°F", "273.15", "32.00"},
      {FIELD_TEMPERATURE, "°F", "373.15", "212.00"},
      {FIELD_TEMPERATURE, "R", "100", "180.00"},
      {FIELD_TEMPERATURE, "K", "300", "300.00"},
      {FIELD_VOLUME_FLOW, "m³/h", "0.01", "36.00"},
      {FIELD_INLET_VOLUME_FLOW, "m³/h", "0.01", "36.00"},
      {FIELD_OUTLET_VOLUME_FLOW, "m³/h", "0.01", "36.00"},
      {FIELD_VOLUME_FLOW, "ft³/h", "0.01", "1271.33"},
      {FIELD_INLET_VOLUME_FLOW, "ft³/h", "0.01", "1271.33"},
      {FIELD_OUTLET_VOLUME_FLOW, "ft³/h", "0.01", "1271.33"},
      {FIELD_VOLUME_FLOW, "m³/min", "0.01", "0.60"},
      {FIELD_VOLUME_FLOW, "m³/s", "0.01", "0.01"},
      {FIELD_VOLUME_FLOW, "l/h", "0.01", "36000.00"},
      {FIELD_VOLUME_FLOW, "l/min", "0.01", "600.00"},
      {FIELD_VOLUME_FLOW, "l/s", "0.01", "10.00"},
      {FIELD_VOLUME_FLOW, "ft³/min", "0.01", "21.19"},
      {FIELD_VOLUME_FLOW, "ft³/s", "1", "35.31"},
      {FIELD_VOLUME_FLOW, "US.gal/h", "0.01", "9510.19"},
      {FIELD_VOLUME_FLOW, "US.gal/min", "0.01", "158.50"},
      {FIELD_VOLUME_FLOW, "UK.gal/h", "0.01", "7918.89"},
      {FIELD_VOLUME_FLOW, "UK.gal/min", "0.01", "131.98"},
      {FIELD_MASS_FLOW, "kg/h", "1", "3600.00"},
      {FIELD_MASS_FLOW, "kg/min", "1", "60.00"},
      {FIELD_MASS_FLOW, "kg/s", "1.5", "1.50"},
      {FIELD_MASS_FLOW, "ton/h", "1", "3.60"},
      {FIELD_MASS_FLOW, "ton/min", "100", "6.00"},
      {FIELD_MASS_FLOW, "lbm/h", "0.45359237", "3600.00"},
      {FIELD_MASS_FLOW, "lbm/min", "0.45359237", "60.00"},
      {FIELD_MASS_FLOW, "lbm/s", "0.45359237", "1.00"},
      {FIELD_MASS_FLOW, "US.ton/h", "1", "3.97"},
      {FIELD_MASS_FLOW, "US.ton/min", "100", "6.61"},
      {FIELD_MASS_FLOW, "UK.ton/h", "1", "3.54"},
      {FIELD_MASS_FLOW, "UK.ton/min", "100", "5.91"},
      {FIELD_VELOCITY, "m/s", "1.5", "1.50"},
      {FIELD_VELOCITY, "ft/s", "0.3048", "1.00"},
      {FIELD_KV, "m³/h", "5", "5.00"},
      {FIELD_KV, "US.gal/min", "0.86", "1.00"},
      {FIELD_KV, "UK.gal/min", "1.03", "1.00"},
      {FIELD_PIPE_LENGTH, "m", "12.5", "12.50"},
      {FIELD_PIPE_LENGTH, "ft", "0.3048", "1.00"},
      {FIELD_DENSITY, "kg/m³", "998.2", "998.20"},
      {FIELD_DENSITY, "kg/dm³", "1000", "1.00"},
      {FIELD_DENSITY, "lbm/ft³", "16.0185", "1.00"},
      {FIELD_DENSITY, "lbm/US.gal", "119.826", "1.00"},
      {FIELD_DENSITY, "lbm/UK.gal", "99.7763", "1.00"},
      {FIELD_HEAT_TRANSFER_COEFFICIENT, "kW/m²/K", "0.5", "0.50"},
      {FIELD_HEAT_TRANSFER_COEFFICIENT, "W/m²/K", "0.5", "500.00"},
      {FIELD_HEAT_TRANSFER_COEFFICIENT, "kcal/m²/h/°C", "0.001162222", "1.00"},
      {FIELD_HEAT_TRANSFER_COEFFICIENT, "Btu/h/ft²/°F", "0.005678255", "1.00"},
      {FIELD_KINEMATIC_VISCOSITY, "mm²/s", "0.000001", "1.00"},
      {FIELD_KINEMATIC_VISCOSITY, "cm²/s", "0.0001", "1.00"},
      {FIELD_KINEMATIC_VISCOSITY, "m²/s", "0.25", "0.25"},
      {FIELD_KINEMATIC_VISCOSITY, "m²/h", "0.001", "3.60"},
      {FIELD_KINEMATIC_VISCOSITY, "ft²/s", "0.092903", "1.00"},
      {FIELD_KINEMATIC_VISCOSITY, "ft²/h", "0.001", "38.75"},
      {FIELD_KINEMATIC_VISCOSITY, "in²/s", "0.0006451598", "1.00"},
      {FIELD_KINEMATIC_VISCOSITY, "cSt", "0.000001", "1.00"},
      {FIELD_KINEMATIC_VISCOSITY, "St", "0.0001", "1.00"},
      {FIELD_DYNAMIC_VISCOSITY, "mPa*s", "0.001", "1.00"},
      {FIELD_DYNAMIC_VISCOSITY, "Pa*s", "0.5", "0.50"},
      {FIELD_DYNAMIC_VISCOSITY, "N*s/m²", "0.5", "0.50"},
      {FIELD_DYNAMIC_VISCOSITY, "kg/m/s", "0.5", "0.50"},
      {FIELD_DYNAMIC_VISCOSITY, "dPa*s", "0.1", "1.00"},
      {FIELD_DYNAMIC_VISCOSITY, "cP", "0.001", "1.00"},
      {FIELD_DYNAMIC_VISCOSITY, "P", "0.1", "1.00"},
      {FIELD_DYNAMIC_VISCOSITY, "lbf*s/in²", "6894.76", "1.00"},
      {FIELD_DYNAMIC_VISCOSITY, "lbf*s/ft²", "47.8803", "1.00"},
      {FIELD_DYNAMIC_VISCOSITY, "lbm/ft/s", "1.48816", "1.00"},
      {FIELD_DYNAMIC_VISCOSITY, "lbm/ft/h", "0.0004133789", "1.00"},
      {FIELD_DYNAMIC_VISCOSITY, "dyn*s/cm²", "0.1", "1.00"},
      {FIELD_HEAT_TRANSFER_AREA, "m²", "3", "3.00"},
      {FIELD_HEAT_TRANSFER_AREA, "cm²", "0.0001", "1.00"},
      {FIELD_HEAT_TRANSFER_AREA, "ft²", "1", "10.76"},
      {FIELD_HEAT_TRANSFER_AREA, "in²", "0.00064516", "1.00"},
      {FIELD_HEAT_DUTY, "kW", "50", "50.00"},
      {FIELD_HEAT_DUTY, "kcal/h", "0.001162222", "1.00"},
      {FIELD_HEAT_DUTY, "Btu/s", "1.055056", "1.00"},
      {FIELD_HEAT_DUTY, "Btu/h", "1.055056", "3600.00"},
      {FIELD_SPECIFIC_HEAT, "kJ/kg/K", "4.2", "4.20"},
      {FIELD_SPECIFIC_HEAT, "kcal/kg/°C", "4.1868", "1.00"},
      {FIELD_SPECIFIC_HEAT, "Btu/lbm/°F", "4.1868", "1.00"},
      {FIELD_STANDARD_DENSITY, "kg/m³", "1.293", "1.29"},
      {FIELD_STANDARD_DENSITY, "lbm/ft³", "16.0185", "1.00"},
      {FIELD_HEAT_OF_EVAPORATION, "kJ/kg", "2257", "2257.00"},
      {FIELD_HEAT_OF_EVAPORATION, "kcal/kg", "4.1868", "1.00"},
      {FIELD_HEAT_OF_EVAPORATION, "Btu/lbm", "2.326", "1.00"},
      {FIELD_HEAT_OF_EVAPORATION, "cal/lbm", "0.009224141", "1.00"},
      // Fields without a group are formatted only, whatever is chosen elsewhere.
      {FIELD_ZETA, "", "0.3500000000000000", "0.35"},
      {FIELD_PIPE_ROUGHNESS, "", "0.05", "0.05"},
      {FIELD_ADIABATIC_EXPONENT, "", "1.4", "1.40"},
      {FIELD_MOLAR_HEAT_CAPACITY, "", "29", "29.00"},
      {FIELD_VDW_A, "", "0.1358", "0.14"},
      {FIELD_VDW_B, "", "0.0000364", "0.00"},
      // A label that no row names shows the internal value.
      {FIELD_PRESSURE, "bar", "250000", "250000.00"},
      {FIELD_TEMPERATURE, "", "300", "300.00"},
      // A kv label is not a volume-flow label of the kv group and vice versa.
      {FIELD_KV, "l/s", "5", "5.00"},
  };
  for (const DisplayCase& c : cases) {
    // Each case goes through shown(), so the label is set for that field's group before
    // formatting.
    EXPECT_EQ(shown(c.field, c.stored, c.label), c.expected) << "field " << c.field << " in " << c.label;
  }
}

// An empty stored text is returned empty instead of being converted. Under "bar ü" it would
// otherwise come out as -1.01 through the gauge offset.
TEST_F(UnitsTest, EmptyFieldShowsEmptyTextWhateverTheUnit) {
  for (const char* label : {"bar ü", "bar abs", "psig", "Pa abs"}) {
    EXPECT_EQ(shown(FIELD_PRESSURE, "", label), "");
  }
  EXPECT_EQ(shown(FIELD_TEMPERATURE, "", "°C"), "");
  EXPECT_EQ(shown(FIELD_ZETA, "", ""), "");
}

TEST_F(UnitsTest, FieldWithoutNumberShowsAsZeroInTheInternalUnit) {
  // "abc" is read as 0 Pa, and 0 minus 101325 Pa is -1.01325 bar, shown as "-1.01". Likewise "x"
  // is read as 0 K, which is -273.15 °C.
  EXPECT_EQ(shown(FIELD_PRESSURE, "abc", "bar ü"), "-1.01");
  EXPECT_EQ(shown(FIELD_TEMPERATURE, "x", "°C"), "-273.15");
}

// The decimals setting is text and is read on each call. A leading space, as in " 1", is still
// read. A negative count such as "-3" gives no decimals, so 1.4 shows as "1", the same as "0"
// does.
TEST_F(UnitsTest, DisplayFollowsTheDecimalsSetting) {
  struct Case {
    const char* decimals;
    int field;
    const char* label;
    const char* stored;
    const char* expected;
  } cases[] = {
      {"0", FIELD_ZETA, "", "0.35", "0"},
      {"0", FIELD_ZETA, "", "1.75", "2"},
      {"4", FIELD_NOMINAL_DIAMETER, "mm", "0.001", "1.0000"},
      {"10", FIELD_PRESSURE, "bar abs", "123456.789", "1.2345678900"},
      {"3", FIELD_TEMPERATURE, "°C", "300", "26.850"},
      {" 1", FIELD_MASS_FLOW, "kg/h", "1", "3600.0"},
      // Nothing readable gives the default of two decimals; too many are cut to ten.
      {"", FIELD_MASS_FLOW, "kg/h", "1", "3600.00"},
      {"viele", FIELD_MASS_FLOW, "kg/h", "1", "3600.00"},
      {"25", FIELD_MASS_FLOW, "kg/s", "1", "1.0000000000"},
      {"-3", FIELD_MASS_FLOW, "kg/s", "1.4", "1"},
  };
  for (const Case& c : cases) {
    // Setting decimal_places before each call checks that the formatter reads it every time, not
    // once.
    decimal_places = c.decimals;
    EXPECT_EQ(shown(c.field, c.stored, c.label), c.expected) << "decimals '" << c.decimals << "'";
  }
}

TEST_F(UnitsTest, DisplayDoesNotClampAndKeepsTheSignOfSmallNegatives) {
  // A computed value outside the range is shown as converted.
  EXPECT_EQ(shown(FIELD_TEMPERATURE, "5000", "K"), "5000.00");
  EXPECT_EQ(shown(FIELD_TEMPERATURE, "-10", "K"), "-10.00");
  // Just below the atmosphere: negative gauge pressure that rounds to zero.
  EXPECT_EQ(shown(FIELD_PRESSURE, "101324", "bar ü"), "-0.00");
}

TEST_F(UnitsTest, DisplayReadsTheLabelSettingAtEveryCall) {
  // Writing unit_pressure directly, outside the fixture helpers, changes the next result. No label
  // is cached between calls.
  component_data.set(3, 4, FIELD_PRESSURE, "250000");
  unit_pressure = "bar abs";
  format_field_in_display_unit(3, 4, FIELD_PRESSURE);
  EXPECT_EQ(result_text, "2.50");
  unit_pressure = "kPa abs";
  format_field_in_display_unit(3, 4, FIELD_PRESSURE);
  EXPECT_EQ(result_text, "250.00");
}

// ---------------------------------------------------------------------------------------------
// Parse and clamps
// ---------------------------------------------------------------------------------------------

struct ParseCase {
  int field;
  const char* label;
  const char* typed;
  // Compared as a number after reading the stored text back, not as text.
  double expected;  // internal value
};

TEST_F(UnitsTest, ParsesTypedValuesIntoTheInternalUnit) {
  // Parse reverses the display conversion. Under "bar ü", 1.5 times 100000 plus 101325 gives
  // 251325 Pa. For °F, (212 - 32) / 1.8 + 273.15 gives 373.15 K. For kcal/kg, 500 times 4.184
  // gives 2092.
  const ParseCase cases[] = {
      {FIELD_NOMINAL_DIAMETER, "mm", "50", 0.05},
      {FIELD_NOMINAL_DIAMETER, "in", "2", 0.0508},
      {FIELD_PRESSURE, "bar ü", "0", 101325},
      {FIELD_PRESSURE, "bar ü", "1.5", 251325},
      {FIELD_PRESSURE, "bar abs", "2.5", 250000},
      {FIELD_PRESSURE, "psi abs", "100", 689476},
      {FIELD_PRESSURE, "psig", "10", 170272.6},
      {FIELD_PRESSURE, "Pa ü", "1", 101326},
      {FIELD_PRESSURE, "kPa ü", "100", 201325},
      {FIELD_PRESSURE, "atm ü", "1", 202650},
      {FIELD_PRESSURE, "mbar ü", "1", 101425},
      {FIELD_PRESSURE, "mmHg abs", "10", 1333.224},
      {FIELD_PRESSURE, "mmHg ü", "10", 102658.224},
      {FIELD_PRESSURE, "mWS abs", "10", 100000},
      {FIELD_PRESSURE, "mWS ü", "1", 111325},
      {FIELD_PRESSURE, "mmWS ü", "1", 101335},
      {FIELD_INLET_PRESSURE, "bar abs", "3", 300000},
      {FIELD_TRAP_OUTLET_PRESSURE, "kPa abs", "3", 3000},
      {FIELD_TEMPERATURE, "°C", "20", 293.15},
      {FIELD_TEMPERATURE, "°F", "212", 373.15},
      {FIELD_TEMPERATURE, "R", "180", 100},
      {FIELD_VOLUME_FLOW, "m³/h", "36", 0.01},
      {FIELD_INLET_VOLUME_FLOW, "l/min", "600", 0.01},
      {FIELD_OUTLET_VOLUME_FLOW, "l/h", "36000", 0.01},
      {FIELD_VOLUME_FLOW, "ft³/h", "1000", 0.00786579},
      {FIELD_VOLUME_FLOW, "ft³/s", "1", 0.02831684},
      {FIELD_VOLUME_FLOW, "US.gal/min", "100", 0.00630902},
      {FIELD_VOLUME_FLOW, "UK.gal/h", "1000", 0.001262803},
      {FIELD_MASS_FLOW, "kg/h", "3600", 1},
      {FIELD_MASS_FLOW, "ton/h", "3.6", 1},
      {FIELD_MASS_FLOW, "ton/min", "0.06", 1},
      {FIELD_MASS_FLOW, "lbm/s", "1", 0.4535923},
      {FIELD_MASS_FLOW, "US.ton/min", "1", 15.1197},
      {FIELD_MASS_FLOW, "UK.ton/h", "1", 0.2822353},
      {FIELD_VELOCITY, "ft/s", "1", 0.3048},
      {FIELD_KV, "US.gal/min", "1", 0.86},
      {FIELD_KV, "UK.gal/min", "1", 1.03},
      {FIELD_PIPE_LENGTH, "ft", "10", 3.048},
      {FIELD_DENSITY, "kg/dm³", "1", 1000},
      {FIELD_DENSITY, "lbm/ft³", "1", 16.0185},
      {FIELD_HEAT_TRANSFER_COEFFICIENT, "W/m²/K", "500", 0.5},
      {FIELD_HEAT_TRANSFER_COEFFICIENT, "kcal/m²/h/°C", "1000", 1.162222},
      {FIELD_KINEMATIC_VISCOSITY, "mm²/s", "1", 0.000001},
      {FIELD_KINEMATIC_VISCOSITY, "ft²/h", "3600", 0.09290304},
      {FIELD_KINEMATIC_VISCOSITY, "St", "1", 0.0001},
      {FIELD_DYNAMIC_VISCOSITY, "mPa*s", "1", 0.001},
      {FIELD_DYNAMIC_VISCOSITY, "cP", "1", 0.001},
      {FIELD_DYNAMIC_VISCOSITY, "lbf*s/ft²", "1", 47.8803},
      {FIELD_HEAT_TRANSFER_AREA, "ft²", "1", 0.092903},
      {FIELD_HEAT_TRANSFER_AREA, "cm²", "10000", 1},
      {FIELD_HEAT_DUTY, "Btu/s", "1", 1.05506},
      {FIELD_HEAT_DUTY, "Btu/h", "10000", 2.930709},
      {FIELD_HEAT_DUTY, "kcal/h", "1000", 1.162222},
      // The kilocalorie of specific heat and heat of evaporation is 4.184 kJ on parse.
      {FIELD_SPECIFIC_HEAT, "kcal/kg/°C", "1", 4.184},
      {FIELD_SPECIFIC_HEAT, "Btu/lbm/°F", "1", 4.1868},
      {FIELD_STANDARD_DENSITY, "lbm/ft³", "0.1", 1.60185},
      {FIELD_HEAT_OF_EVAPORATION, "kcal/kg", "500", 2092},
      {FIELD_HEAT_OF_EVAPORATION, "Btu/lbm", "1000", 2326},
      // Fields without a group are taken as typed.
      {FIELD_ZETA, "", "0.35", 0.35},
      {FIELD_ADIABATIC_EXPONENT, "", "1.4", 1.4},
      {FIELD_MOLAR_HEAT_CAPACITY, "", "29", 29},
      {FIELD_VDW_A, "", "0.1358", 0.1358},
      // A label that no row names leaves the number unchanged.
      {FIELD_PRESSURE, "bar", "250000", 250000},
  };
  for (const ParseCase& c : cases) {
    const std::string text = parsed(c.field, c.typed, c.label);
    // The relative tolerance of 1e-12 is widened by 1e-15 so that a case expecting 0 still has a
    // bound above zero.
    EXPECT_NEAR(read_decimal_number(text), c.expected, std::abs(c.expected) * 1e-12 + 1e-15)
        << "field " << c.field << " typed " << c.typed << " in " << c.label << " gave " << text;
  }
}

// Parse writes sixteen decimals whatever decimal_places says; the fixture has it at "2".
TEST_F(UnitsTest, ParseWritesSixteenDecimals) {
  EXPECT_EQ(parsed(FIELD_PRESSURE, "0", "bar ü"), "101325.0000000000000000");
  EXPECT_EQ(parsed(FIELD_NOMINAL_DIAMETER, "50", "mm"), "0.0500000000000000");
  EXPECT_EQ(parsed(FIELD_ADIABATIC_EXPONENT, "1.4", ""), "1.4000000000000000");
  EXPECT_EQ(parsed(FIELD_TEMPERATURE, "20", "°C"), "293.1500000000000000");
}

TEST_F(UnitsTest, ParseClampsEveryFieldToItsRange) {
  // Internal units throughout: no label chosen means no conversion.
  struct Range {
    int field;
    double lower;
    double upper;
  } ranges[] = {
      {1, 0.00001, 100},      {2, 0, 100000000},      {3, 0, 3273.15},      {4, 0, 100000},
      {5, 0, 10000000},       {6, 0.00001, 10000000}, {7, 0.0001, 1000000}, {8, 0.1, 10000000},
      {9, 0.1, 20000},        {10, 0.00001, 20},      {11, 0.0000001, 100000}, {12, 0.0000001, 100000},
      {13, 0.00001, 100000},  {14, 0.00001, 10000000}, {15, 0, 100000},     {16, 0.00001, 100},
      {17, 1, 2},             {18, 0.5, 5},           {19, 0.1, 20000},     {20, 0.00001, 25000},
      {21, 0, 100000000},     {22, 0, 100000000},     {23, 0, 1000},        {24, 0, 100000},
      {25, 0, 100000},        {26, 0, 100000000},     {27, 0, 100000000},   {28, 0, 10},
      {29, 0, 1},
  };
  for (const Range& r : ranges) {
    // The expected text comes from stored_value_text, so the clamped bound must match to all
    // sixteen decimals. -1000 falls below every lower bound and 1e12 above every upper one.
    EXPECT_EQ(parsed(r.field, "-1000", ""), stored_value_text(r.lower)) << "field " << r.field;
    EXPECT_EQ(parsed(r.field, "1e12", ""), stored_value_text(r.upper)) << "field " << r.field;
    // The bounds belong to the range.
    EXPECT_EQ(parsed(r.field, stored_value_text(r.lower), ""), stored_value_text(r.lower)) << "field " << r.field;
    EXPECT_EQ(parsed(r.field, stored_value_text(r.upper), ""), stored_value_text(r.upper)) << "field " << r.field;
  }
}

// The clamp acts on the converted internal value. In "bar ü", -2 gives -200000 + 101325 = -98675
// Pa, clamped to 0. In °C, 3500 gives 3773.15 K, clamped to 3273.15. In "in", 10000 gives 254 m,
// clamped to 100. In "W/m²/K", 50000 gives 50, clamped to 20.
TEST_F(UnitsTest, ParseClampsAfterConverting) {
  const struct {
    int field;
    const char* label;
    const char* typed;
    double expected;
  } cases[] = {
      {FIELD_PRESSURE, "bar ü", "-2", 0},
      {FIELD_PRESSURE, "bar abs", "2000", 100000000},
      {FIELD_TEMPERATURE, "°C", "3500", 3273.15},
      {FIELD_TEMPERATURE, "°C", "-300", 0},
      {FIELD_TEMPERATURE, "°F", "6000", 3273.15},
      {FIELD_KV, "m³/h", "0", 0.0001},
      {FIELD_PIPE_LENGTH, "m", "0", 0.1},
      {FIELD_PIPE_ROUGHNESS, "", "0", 0.00001},
      {FIELD_ADIABATIC_EXPONENT, "", "2.5", 2},
      {FIELD_ADIABATIC_EXPONENT, "", "0.9", 1},
      {FIELD_NOMINAL_DIAMETER, "mm", "0", 0.00001},
      {FIELD_NOMINAL_DIAMETER, "in", "10000", 100},
      {FIELD_MASS_FLOW, "kg/h", "-5", 0},
      {FIELD_HEAT_TRANSFER_COEFFICIENT, "W/m²/K", "50000", 20},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parsed(c.field, c.typed, c.label), stored_value_text(c.expected))
        << "field " << c.field << " typed " << c.typed << " in " << c.label;
  }
}

// Only the number at the start is read. "12.5abc" gives 12.5, "1,5" gives 1 because the comma ends
// it, and "2e" or "2e-" gives 2 with the unfinished exponent dropped. "0x10" gives 0, since
// hexadecimal is not read. Text without a number, and "nan" or "inf", give 0. Overflow clamps to
// FIELD_ZETA's ends: 1e999 ends at 100000 and -1e999 at 0.
TEST_F(UnitsTest, ParseReadsTheNumberAtTheStartOfTheText) {
  const struct {
    const char* typed;
    double expected;
  } cases[] = {
      {"12.5abc", 12.5}, {"abc", 0},     {"1e3", 1000},  {"  7", 7},    {"+7", 7},      {".5", 0.5},
      {"5.", 5},         {"1,5", 1},     {"2e", 2},      {"2e-", 2},    {"2E+2", 200},  {"-", 0},
      {"1e999", 100000}, {"nan", 0},     {"inf", 0},     {"-1e999", 0}, {"1e-999", 0},  {"0x10", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parsed(FIELD_ZETA, c.typed, ""), stored_value_text(c.expected)) << "typed " << c.typed;
  }
}

TEST_F(UnitsTest, ParseOfEmptyTagAndUnknownFields) {
  // An empty text clears the field, also where the range starts above zero.
  EXPECT_EQ(parsed(FIELD_NOMINAL_DIAMETER, "", "mm"), "");
  EXPECT_EQ(parsed(FIELD_ADIABATIC_EXPONENT, "", ""), "");
  // The item tag comes back unchanged.
  EXPECT_EQ(parsed(FIELD_ITEM_NUMBER, "P-101 a", ""), "P-101 a");
  // Fields beyond 29 leave the register as it was.
  result_text = "vorher";
  parse_value_in_display_unit(FIELD_MEDIUM, "3");
  EXPECT_EQ(result_text, "vorher");
  // A negative field number is ignored in the same way.
  parse_value_in_display_unit(-1, "3");
  EXPECT_EQ(result_text, "vorher");
}

// Every row of the unit table: a value shown and typed back comes home within the roundings
// that the two columns carry (the kilocalorie differs most, 4.1868 against 4.184).
TEST_F(UnitsTest, EveryUnitRoundTripsThroughDisplayAndParse) {
  // Both tables are indexed by group. field_of_group gives one field that uses each group, and
  // sample gives a value within that field's range.
  const double sample[UNIT_GROUP_COUNT] = {0.05, 250000, 350, 0.01, 2, 1.5, 10, 12, 998, 0.5,
                                           0.00001, 0.001, 3, 50, 4.2, 1.293, 2257};
  const int field_of_group[UNIT_GROUP_COUNT] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 19, 20};
  // Ten decimals keep enough digits in the shown text for the value read back to land close to the
  // sample.
  decimal_places = "10";
  int rows = 0;
  for (const UnitRow& row : unit_table_rows()) {
    ++rows;
    const int k = field_of_group[row.group];
    const double value = sample[row.group];
    const std::string text = shown(k, stored_value_text(value), row.label);
    const double back = read_decimal_number(parsed(k, text, row.label));
    // A relative tolerance of 1e-3 covers the kilocalorie gap: 4.1868 / 4.184 is about 1.00067.
    EXPECT_NEAR(back, value, value * 1e-3) << row.label << " shown as " << text;
  }
  EXPECT_EQ(rows, 102);  // lbm/ft³ stands in two groups
}

TEST_F(UnitsTest, TheSettingsUnitTableAgreesWithTheConversionTable) {
  for (int g = 0; g < UNIT_GROUP_COUNT; ++g) {
    std::vector<std::string_view> table_labels;
    for (const UnitRow& row : unit_table_rows())
      if (row.group == g) table_labels.push_back(row.label);
    const auto& names = unit_labels[g].names;
    // Compared as vectors, so the settings list must give the same labels in the same order as the
    // conversion table.
    EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.end()), table_labels) << "group " << g;
    EXPECT_EQ(default_unit_label(static_cast<UnitGroup>(g)), unit_labels[g].default_name) << "group " << g;
    // The address comparison checks that both tables name the same setting object, not just equal
    // text.
    EXPECT_EQ(&unit_label_setting(static_cast<UnitGroup>(g)), unit_labels[g].setting) << "group " << g;
  }
}

TEST_F(UnitsTest, EveryGroupHasItsDefaultAmongItsLabels) {
  for (int g = 0; g < UNIT_GROUP_COUNT; ++g) {
    const UnitGroup group = static_cast<UnitGroup>(g);
    // The default label of each group must be one of that group's own labels.
    EXPECT_TRUE(unit_label_in_group(group, default_unit_label(group))) << default_unit_label(group);
  }
  EXPECT_EQ(default_unit_label(UNIT_GROUP_PRESSURE), "bar ü");
  EXPECT_EQ(default_unit_label(UNIT_GROUP_KINEMATIC_VISCOSITY), "m²/s");
  EXPECT_TRUE(unit_label_in_group(UNIT_GROUP_NORMAL_DENSITY, "lbm/ft³"));
  EXPECT_FALSE(unit_label_in_group(UNIT_GROUP_NORMAL_DENSITY, "kg/dm³"));
  // "bar" without a suffix belongs to no pressure row, which is why it displayed and parsed as the
  // internal value above.
  EXPECT_FALSE(unit_label_in_group(UNIT_GROUP_PRESSURE, "bar"));
}

// ---------------------------------------------------------------------------------------------
// Text forms
// ---------------------------------------------------------------------------------------------

TEST_F(UnitsTest, TextFormsOfTypedLoadedAndComputedValues) {
  // The stored form always has sixteen decimals, including for whole numbers.
  EXPECT_EQ(stored_value_text(101325), "101325.0000000000000000");
  EXPECT_EQ(stored_value_text(-0.5), "-0.5000000000000000");
  // A loaded value is held in single precision before it is written.
  EXPECT_EQ(stored_value_text(0.1f), "0.1000000014901161");
  EXPECT_EQ(stored_value_text(100000000), "100000000.0000000000000000");
  // The computed form has ten decimals, so the binary error of 0.1 + 0.2 lies below the last digit
  // shown.
  EXPECT_EQ(computed_value_text(998.2), "998.2000000000");
  EXPECT_EQ(computed_value_text(0.0000181565), "0.0000181565");
  EXPECT_EQ(computed_value_text(-12), "-12.0000000000");
  EXPECT_EQ(computed_value_text(0.1 + 0.2), "0.3000000000");
  // 2.5 with no decimals gives "2", not "3", so an exact half does not round up.
  EXPECT_EQ(fixed_decimals_text(2.5, 0), "2");
  // As in display, a small negative that rounds to zero keeps its sign.
  EXPECT_EQ(fixed_decimals_text(-0.001, 2), "-0.00");
  EXPECT_EQ(fixed_decimals_text(12, 0), "12");
  // No inf or NaN is ever written as a value.
  EXPECT_EQ(computed_value_text(std::nan("")), "");
  // 1.0 / 0.0 is positive infinity, which gives empty text, as negative infinity does below.
  EXPECT_EQ(computed_value_text(1.0 / 0.0 * 1.0), "");
  EXPECT_EQ(computed_value_text(-HUGE_VAL), "");
}

}  // namespace
}  // namespace veskaro
