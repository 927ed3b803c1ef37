// The Show handlers of the medium properties, with prompts and messages answered by script.

#include "queries/show_handlers.h"

#include <cmath>

#include "app/language.h"
#include "app/menus.h"
#include "app/settings.h"
#include "app/startup.h"
#include "datawindow/calculation_run.h"
#include "datawindow/data_window.h"
#include "queries/properties.h"
#include "queries/property_tables.h"
#include "queries/workspace.h"
#include "query_fixture.h"
#include "topology/medium_checks.h"
#include "values/number_text.h"
#include "values/units.h"
#include "view/view.h"

namespace veskaro {
namespace {

constexpr int PROMPT_CANCEL = 102;
constexpr int PROMPT_DONT_KNOW = 104;
constexpr int PROMPT_OK = 106;
constexpr int PROMPT_VALUE = 6;

// The clicked outlet at the end of a line whose inlet carries the medium.
constexpr int CX = 16, CY = 10;

class ShowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    open_test_main_window();
    script_set_foreground(1);
  }
  void TearDown() override { close_test_windows(); }

  // Inlet with medium and state, pipes, the clicked outlet; further values as given.
  static void sheet(std::string_view medium, std::string_view state, const std::vector<Value>& values = {}) {
    load_line(501, 501, values);  // a fresh model and settings: tables and units are set again
    set_default_preferences();
    unit_temperature = "°C";  // prompts below are answered in °C
    fill_liquid_water_table();
    fill_saturated_steam_table();
    range_message_shown.clear();  // no range check has run
    component_data.set(10, 10, FIELD_MEDIUM, medium);
    component_data.set(10, 10, FIELD_STATE, state);
    current_cell_x = CX;
    current_cell_y = CY;
    script_begin();
    script_set_foreground(1);
  }
  static void press(int window, int button) {
    ScriptEntry e;
    e.code = EVENT_CONTROL;
    e.window = window;
    e.source_id = window * 1000 + button;
    script_push(e);
  }
  static void type_into(int window, std::string_view text) {
    ScriptEntry e;
    e.code = EVENT_CONTROL;
    e.window = window;
    e.source_id = window * 1000 + PROMPT_OK;
    e.input_control = window * 1000 + PROMPT_VALUE;
    e.input_text = std::string(text);
    script_push(e);
  }
  static const std::string& field(int k) { return component_data.get(CX, CY, k); }
  // The lookup's output for the given inputs, computed directly.
  static void expected_lookup(std::string_view p, std::string_view t, std::string_view medium,
                              std::string_view state) {
    look_up_medium_properties(p, t, medium, state);
  }
};

TEST_F(ShowTest, WaterWithAKnownTemperatureAsksNothing) {
  sheet("1", "5", {{13, 10, FIELD_TEMPERATURE, "293.15"}});
  look_up_density(CX, CY);
  expected_lookup("", "293.15", "1", "5");
  EXPECT_FALSE(wk_density_prop.empty());
  EXPECT_EQ(field(FIELD_DENSITY), wk_density_prop);
  EXPECT_EQ(shown_message_count, 0);
}

TEST_F(ShowTest, WaterWithoutTemperatureAsksOnceHelpfully) {
  sheet("1", "5");
  press(WIN_PROMPT_HELPFUL, PROMPT_DONT_KNOW);
  look_up_density(CX, CY);
  EXPECT_EQ(field(FIELD_DENSITY), "998");

  // A typed temperature is used.
  sheet("1", "5");
  type_into(WIN_PROMPT_HELPFUL, "20");
  look_up_density(CX, CY);
  parse_value_in_display_unit(FIELD_TEMPERATURE, "20");
  expected_lookup("", result_text, "1", "5");
  EXPECT_EQ(field(FIELD_DENSITY), wk_density_prop);
  EXPECT_NEAR(read_decimal_number(field(FIELD_DENSITY)), 998.2, 0.1);
}

TEST_F(ShowTest, SaturatedSteamPromptsUpToThreeTimes) {
  sheet("1", "8");
  component_data.set(CX, CY, FIELD_DENSITY, "old");
  press(WIN_PROMPT_HELPFUL, PROMPT_DONT_KNOW);
  press(WIN_PROMPT_HELPFUL, PROMPT_DONT_KNOW);
  press(WIN_PROMPT_REQUIRED, PROMPT_DONT_KNOW);
  answer_messages(1);
  look_up_density(CX, CY);
  EXPECT_EQ(last_message(), (ShownMessage{MESSAGE_SHOW_CANNOT_BE_SHOWN, 1, CX, CY, 0, 0}));
  EXPECT_EQ(field(FIELD_DENSITY), "");

  // Cancel ends silently.
  sheet("1", "8");
  reset_shown_messages();
  press(WIN_PROMPT_HELPFUL, PROMPT_DONT_KNOW);
  press(WIN_PROMPT_HELPFUL, PROMPT_CANCEL);
  look_up_density(CX, CY);
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(field(FIELD_DENSITY), "");

  // A temperature answered in the second prompt ends the prompting.
  sheet("1", "8");
  press(WIN_PROMPT_HELPFUL, PROMPT_DONT_KNOW);
  type_into(WIN_PROMPT_HELPFUL, "120");
  look_up_heat_of_evaporation(CX, CY);
  EXPECT_FALSE(field(FIELD_HEAT_OF_EVAPORATION).empty());
}

// A lookup that gives nothing is told with message 205, and the field stays empty: never an empty
// field without a word, never the value an earlier lookup left in a slot.
TEST_F(ShowTest, ALookupThatGivesNothingIsToldAndLeavesTheFieldEmpty) {
  struct Case {
    const char* name;
    void (*show)(int, int);
    int k;
    std::string_view medium, state;
    std::vector<Value> values;
  };
  const Case cases[] = {
      {"density of steam below the table", look_up_density, FIELD_DENSITY, "1", "8", {{CX, CY, FIELD_PRESSURE, "500"}}},
      {"kinematic viscosity of a medium without a model", look_up_kinematic_viscosity, FIELD_KINEMATIC_VISCOSITY,
       "5", "9", {{13, 10, FIELD_TEMPERATURE, "293.15"}}},
      {"adiabatic exponent of a medium without a model", look_up_adiabatic_exponent, FIELD_ADIABATIC_EXPONENT, "2",
       "9", {{13, 10, FIELD_TEMPERATURE, "300"}, {CX, CY, FIELD_PRESSURE, "100000"}}},
      {"normal density of a medium without a model", look_up_standard_density, FIELD_STANDARD_DENSITY, "2", "9",
       {{13, 10, FIELD_TEMPERATURE, "300"}, {CX, CY, FIELD_PRESSURE, "100000"}}},
  };
  for (const Case& c : cases) {
    sheet(c.medium, c.state, c.values);
    // An earlier lookup for air fills every output, the two the reset keeps among them.
    expected_lookup("100000", "300", "4", "9");
    ASSERT_FALSE(wk_adiabatic_exponent_prop.empty());
    ASSERT_FALSE(wk_normal_density_prop.empty());
    component_data.set(CX, CY, c.k, "old");
    reset_shown_messages();
    answer_messages(1);
    c.show(CX, CY);
    EXPECT_EQ(shown_message_count, 1) << c.name;
    EXPECT_EQ(last_message(), (ShownMessage{MESSAGE_SHOW_CANNOT_BE_SHOWN, 1, CX, CY, 0, 0})) << c.name;
    EXPECT_EQ(field(c.k), "") << c.name;
    EXPECT_EQ(script_remaining(), 0) << c.name;
  }
}

TEST_F(ShowTest, AirAsksForThePressureRequiredOnlyForTheDensity) {
  sheet("4", "9", {{13, 10, FIELD_TEMPERATURE, "293.15"}});
  press(WIN_PROMPT_REQUIRED, PROMPT_DONT_KNOW);
  answer_messages(1);
  look_up_density(CX, CY);
  EXPECT_EQ(last_message(), (ShownMessage{MESSAGE_SHOW_CANNOT_BE_SHOWN, 1, CX, CY, 0, 0}));
  EXPECT_EQ(field(FIELD_DENSITY), "");

  sheet("4", "9", {{13, 10, FIELD_TEMPERATURE, "293.15"}});
  press(WIN_PROMPT_HELPFUL, PROMPT_DONT_KNOW);
  look_up_dynamic_viscosity(CX, CY);
  expected_lookup("", "293.15", "4", "9");
  EXPECT_FALSE(wk_dynamic_viscosity_prop.empty());
  EXPECT_EQ(field(FIELD_DYNAMIC_VISCOSITY), wk_dynamic_viscosity_prop);

  // Air in another state: no prompt, the lookup runs with what was gathered.
  sheet("4", "8");
  look_up_dynamic_viscosity(CX, CY);
  EXPECT_EQ(shown_message_count, 0);
}

TEST_F(ShowTest, KinematicViscosityIsTheQuotientInSinglePrecision) {
  sheet("1", "5", {{13, 10, FIELD_TEMPERATURE, "293.15"}});
  look_up_kinematic_viscosity(CX, CY);
  expected_lookup("", "293.15", "1", "5");
  const float quotient = static_cast<float>(read_decimal_number(wk_dynamic_viscosity_prop)) /
                         static_cast<float>(read_decimal_number(wk_density_prop));
  EXPECT_EQ(field(FIELD_KINEMATIC_VISCOSITY), stored_value_text(quotient));
  EXPECT_NEAR(read_decimal_number(field(FIELD_KINEMATIC_VISCOSITY)), 1.0e-6, 0.05e-6);
}

TEST_F(ShowTest, SpecificHeatOfCondensateUsesTheComponentsOwnPressure) {
  sheet("1", "6", {{CX, CY, FIELD_PRESSURE, "300000"}, {13, 10, FIELD_TEMPERATURE, "300"},
                   {13, 10, FIELD_PRESSURE, "900000"}});
  look_up_specific_heat(CX, CY);
  expected_lookup("300000", "300", "1", "6");
  EXPECT_FALSE(wk_specific_heat_prop.empty());
  EXPECT_EQ(field(FIELD_SPECIFIC_HEAT), wk_specific_heat_prop);
}

TEST_F(ShowTest, RefusalsAndMissingState) {
  struct Case {
    const char* name;
    void (*show)(int, int);
    int k;
    std::string_view medium, state;
    int message;
  };
  const Case cases[] = {
      {"adiabatic exponent of water", look_up_adiabatic_exponent, FIELD_ADIABATIC_EXPONENT, "1", "5", 204},
      {"adiabatic exponent of condensate", look_up_adiabatic_exponent, FIELD_ADIABATIC_EXPONENT, "1", "6", 204},
      {"adiabatic exponent of oil", look_up_adiabatic_exponent, FIELD_ADIABATIC_EXPONENT, "3", "", 204},
      {"specific heat of steam", look_up_specific_heat, FIELD_SPECIFIC_HEAT, "1", "8", 206},
      {"normal density of water", look_up_standard_density, FIELD_STANDARD_DENSITY, "1", "5", 207},
      {"normal density of steam", look_up_standard_density, FIELD_STANDARD_DENSITY, "1", "8", 207},
      {"normal density of oil", look_up_standard_density, FIELD_STANDARD_DENSITY, "3", "5", 207},
      {"normal density of water without state", look_up_standard_density, FIELD_STANDARD_DENSITY, "1", "", 207},
      {"heat of evaporation of water", look_up_heat_of_evaporation, FIELD_HEAT_OF_EVAPORATION, "1", "5", 208},
      {"heat of evaporation of oil", look_up_heat_of_evaporation, FIELD_HEAT_OF_EVAPORATION, "3", "", 208},
      {"heat of evaporation of air", look_up_heat_of_evaporation, FIELD_HEAT_OF_EVAPORATION, "4", "9", 208},
      {"heat of evaporation of air without state", look_up_heat_of_evaporation, FIELD_HEAT_OF_EVAPORATION, "4",
       "", 208},
      {"density without state", look_up_density, FIELD_DENSITY, "1", "", 203},
      {"adiabatic exponent of water without state", look_up_adiabatic_exponent, FIELD_ADIABATIC_EXPONENT, "1", "",
       203},
      {"heat of evaporation of water without state", look_up_heat_of_evaporation, FIELD_HEAT_OF_EVAPORATION, "1",
       "", 203},
      {"specific heat without medium", look_up_specific_heat, FIELD_SPECIFIC_HEAT, "", "", 203},
  };
  for (const Case& c : cases) {
    sheet(c.medium, c.state, {{13, 10, FIELD_TEMPERATURE, "300"}, {CX, CY, FIELD_PRESSURE, "100000"}});
    component_data.set(CX, CY, c.k, "old");
    reset_shown_messages();
    answer_messages(1);
    c.show(CX, CY);
    EXPECT_EQ(last_message(), (ShownMessage{c.message, 1, CX, CY, 0, 0})) << c.name;
    EXPECT_EQ(shown_message_count, 1) << c.name;
    EXPECT_EQ(field(c.k), "") << c.name;
  }
}

TEST_F(ShowTest, NormalDensityOfAir) {
  sheet("4", "9", {{13, 10, FIELD_TEMPERATURE, "300"}, {CX, CY, FIELD_PRESSURE, "100000"}});
  look_up_standard_density(CX, CY);
  EXPECT_EQ(field(FIELD_STANDARD_DENSITY), "1.293");
  EXPECT_EQ(wk_normal_density, "1.293");
}

// A Show button pressed in the data window: the calculation run tests the sheet first, and its
// range check may already have said why the lookup gives nothing. Every failure is told by
// exactly one numbered message, never by two and never by none, and the field stays empty.
TEST_F(ShowTest, EveryFailureOfAShowButtonIsToldByExactlyOneMessage) {
  struct Case {
    const char* name;
    int k;
    std::string_view medium, state;
    std::vector<Value> values;
    std::vector<ScriptEntry> answers;  // the prompts, in their order
    int message;
  };
  const auto answer = [](int window, int button) {
    ScriptEntry e;
    e.code = EVENT_CONTROL;
    e.window = window;
    e.source_id = window * 1000 + button;
    return e;
  };
  const auto typed = [&answer](int window, std::string_view text) {
    ScriptEntry e = answer(window, PROMPT_OK);
    e.input_control = window * 1000 + PROMPT_VALUE;
    e.input_text = std::string(text);
    return e;
  };
  const Value bar = {CX, CY, FIELD_PRESSURE, "100000"};
  const Value steam_too_high = {CX, CY, FIELD_PRESSURE, "25101325"};  // 250 bar gauge
  const Case cases[] = {
      // The range check of the run tells these.
      {"water at 400 °C", FIELD_DENSITY, "1", "5", {{13, 10, FIELD_TEMPERATURE, "673.15"}, bar}, {}, 195},
      {"water at -5 °C", FIELD_DENSITY, "1", "5", {{13, 10, FIELD_TEMPERATURE, "268.15"}, bar}, {}, 194},
      {"water at 400 °C, dynamic viscosity", FIELD_DYNAMIC_VISCOSITY, "1", "5",
       {{13, 10, FIELD_TEMPERATURE, "673.15"}, bar}, {}, 195},
      {"water at 400 °C, kinematic viscosity", FIELD_KINEMATIC_VISCOSITY, "1", "5",
       {{13, 10, FIELD_TEMPERATURE, "673.15"}, bar}, {}, 195},
      {"water at -5 °C, specific heat", FIELD_SPECIFIC_HEAT, "1", "5", {{13, 10, FIELD_TEMPERATURE, "268.15"}, bar},
       {}, 194},
      {"steam at 250 bar gauge", FIELD_DENSITY, "1", "8", {steam_too_high}, {}, 199},
      {"steam at 250 bar gauge, kinematic viscosity", FIELD_KINEMATIC_VISCOSITY, "1", "8", {steam_too_high}, {},
       199},
      {"steam at 250 bar gauge, heat of evaporation", FIELD_HEAT_OF_EVAPORATION, "1", "8", {steam_too_high}, {},
       199},
      {"water at 400 °C with no pressure on the line", FIELD_DENSITY, "1", "5",
       {{13, 10, FIELD_TEMPERATURE, "673.15"}}, {}, 195},
      {"steam at 373.9 °C with no pressure on the line, kinematic viscosity", FIELD_KINEMATIC_VISCOSITY, "1", "8",
       {{13, 10, FIELD_TEMPERATURE, "647.05"}}, {}, 197},
      // No check tells these: the Show says that it has nothing.
      {"condensate at 250 bar gauge", FIELD_SPECIFIC_HEAT, "1", "6", {steam_too_high},
       {answer(WIN_PROMPT_HELPFUL, PROMPT_DONT_KNOW)}, MESSAGE_SHOW_CANNOT_BE_SHOWN},
      {"water at 400 °C typed into the prompt", FIELD_DENSITY, "1", "5", {bar},
       {typed(WIN_PROMPT_HELPFUL, "400")}, MESSAGE_SHOW_CANNOT_BE_SHOWN},
      {"air without pressure, don't know", FIELD_DENSITY, "4", "9", {{13, 10, FIELD_TEMPERATURE, "293.15"}},
       {answer(WIN_PROMPT_REQUIRED, PROMPT_DONT_KNOW)}, MESSAGE_SHOW_CANNOT_BE_SHOWN},
      {"a medium without a model", FIELD_DYNAMIC_VISCOSITY, "5", "9", {{13, 10, FIELD_TEMPERATURE, "300"}, bar}, {},
       MESSAGE_SHOW_CANNOT_BE_SHOWN},
      // Refusals and a missing medium.
      {"adiabatic exponent of water", FIELD_ADIABATIC_EXPONENT, "1", "5", {{13, 10, FIELD_TEMPERATURE, "300"}}, {},
       MESSAGE_SHOW_ADIABATIC_EXPONENT_ONLY_FOR_GASES},
      {"specific heat of steam", FIELD_SPECIFIC_HEAT, "1", "8", {bar}, {}, MESSAGE_SHOW_NO_SPECIFIC_HEAT_OF_STEAM},
      {"normal density of oil", FIELD_STANDARD_DENSITY, "3", "5", {}, {}, MESSAGE_SHOW_NORMAL_DENSITY_ONLY_FOR_GASES},
      {"heat of evaporation of air", FIELD_HEAT_OF_EVAPORATION, "4", "9", {bar}, {},
       MESSAGE_SHOW_HEAT_OF_EVAPORATION_ONLY_FOR_WATER_SUBSTANCE},
      {"density without a medium", FIELD_DENSITY, "", "", {{13, 10, FIELD_TEMPERATURE, "300"}}, {},
       MESSAGE_SHOW_NEEDS_MEDIUM},
  };
  for (const Case& c : cases) {
    sheet(c.medium, c.state, c.values);
    component_data.set(CX, CY, c.k, "old");
    enter_prompted_values = "nein";
    build_component_data_window(CX, CY);
    for (const ScriptEntry& e : c.answers) script_push(e);
    answer_messages(2);  // room for a second message, which must not come
    reset_shown_messages();
    run_calculation(DATA_BUTTON_BASE + c.k);
    EXPECT_EQ(shown_message_count, 1) << c.name << ": last message " << last_shown_message_number;
    EXPECT_EQ(last_shown_message_number, c.message) << c.name;
    EXPECT_EQ(field(c.k), "") << c.name;
  }
}

// The range check of the run frames the first cell it finds out of range, anywhere in the sheet.
// A Show whose own line fails for the same reason somewhere else is told about its own line.
TEST_F(ShowTest, AShowIsToldAboutItsOwnLineWhenTheRangeMessageFramesAnother) {
  // Two water lines at 400 °C: (10,10) to (16,10) and (10,20) to (16,20), a density typed on the
  // second one.
  std::vector<Cell> cells;
  for (int y : {10, 20})
    cells.insert(cells.end(), {{10, y, 611}, {11, y, 501}, {12, y, 501}, {13, y, 501}, {14, y, 501},
                               {15, y, 501}, {16, y, 621}});
  std::vector<Value> values;
  for (int y : {10, 20})
    values.insert(values.end(), {{10, y, FIELD_MEDIUM, "1"}, {10, y, FIELD_STATE, "5"},
                                 {13, y, FIELD_TEMPERATURE, "673.15"}, {16, y, FIELD_PRESSURE, "100000"}});
  values.push_back({16, 20, FIELD_DENSITY, "958"});
  const auto press_show = [&](int y) {
    load_query_sheet(cells, values);
    set_default_preferences();
    fill_liquid_water_table();
    current_cell_x = 16;
    current_cell_y = static_cast<std::int16_t>(y);
    script_begin();
    script_set_foreground(1);
    build_component_data_window(16, y);
    answer_messages(3);  // room for a third message, which must not come
    reset_shown_messages();
    run_calculation(DATA_BUTTON_BASE + FIELD_DENSITY);
  };

  // On the second line: the range message frames the first line, 205 the clicked outlet.
  press_show(20);
  EXPECT_EQ(shown_message_count, 2);
  EXPECT_EQ(last_message(), (ShownMessage{MESSAGE_SHOW_CANNOT_BE_SHOWN, 1, 16, 20, 0, 0}));
  EXPECT_EQ(component_data.get(16, 20, FIELD_DENSITY), "");
  reset_shown_messages();
  answer_messages(1);
  check_water_steam_ranges();
  EXPECT_EQ(last_message(), (ShownMessage{195, 2, 10, 10, 13, 10}));

  // On the first line the range message is about the temperature the Show read: nothing more.
  press_show(10);
  EXPECT_EQ(shown_message_count, 1);
  EXPECT_EQ(last_message(), (ShownMessage{195, 2, 10, 10, 13, 10}));
}

}  // namespace
}  // namespace veskaro
