// Every result a Calculate or Show button stores comes back unchanged from a save and an open: a
// result outside the range of its field, which loading would move to the field's bound, is not
// stored, and the routine's own "not possible" message says so.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "../hydraulics/hydraulic_fixture.h"
#include "app/model/model.h"
#include "datawindow/calculation_run.h"
#include "files/flowsheet_file.h"
#include "hydraulics/flows.h"
#include "queries/show_handlers.h"
#include "test_support.h"
#include "thermal/temperature.h"
#include "thermal/thermal.h"

namespace veskaro {
namespace {

struct RoundTripCase {
  const char* name;
  std::vector<Cell> sheet;
  std::vector<Value> values;
  int x, y, k;                 // the component and the row of its button
  std::vector<Reply> replies;  // in the order the windows open
  std::string_view stored;     // field k of (x, y) after the button; "" for nothing stored
  int message;                 // the last message shown, 0 for none
};

// A 3 x 3 exchanger anchored at (10,10): its tubes carry the line from the inlet (8,11) to the
// outlet (16,11), its shell runs from the top inlet (11,8) to the bottom outlet (11,14). Tubes
// warmed from 283.15 K to 313.15 K by the shell cooled from 363.15 K to 333.15 K: a mean
// temperature difference of 50 K.
const std::vector<Cell> EXCHANGER = {{8, 11, 611},  {9, 11, 501},  {10, 10, 201}, {13, 11, 501},
                                     {14, 11, 501}, {15, 11, 501}, {16, 11, 621}, {11, 8, 612},
                                     {11, 9, 502},  {11, 13, 502}, {11, 14, 622}};
std::vector<Value> exchanger(const std::vector<Value>& more) {
  return with({{9, 11, FIELD_TEMPERATURE, "283.15"}, {13, 11, FIELD_TEMPERATURE, "313.15"},
               {11, 9, FIELD_TEMPERATURE, "363.15"}, {11, 13, FIELD_TEMPERATURE, "333.15"}},
              more);
}

// A tee at (10,10) joining a line coming down from the inlet (10,6) and one coming left from the
// inlet (13,10); the joined stream leaves downwards to the outlet (10,13).
const std::vector<Cell> TWO_INFLOWS = {{10, 6, 612},  {10, 7, 502},  {10, 8, 502},  {10, 9, 502},
                                       {10, 10, 511}, {11, 10, 501}, {12, 10, 501}, {13, 10, 613},
                                       {10, 11, 502}, {10, 12, 502}, {10, 13, 622}};

class StoredResults : public HydraulicTest {
 protected:
  void SetUp() override {
    HydraulicTest::SetUp();
    folder_ = make_test_folder("veskaro-results-");
  }
  void TearDown() override {
    HydraulicTest::TearDown();
    std::filesystem::remove_all(folder_);
  }

  // Fields 1..31 of every occupied cell, as a save writes them.
  struct Field {
    int x, y, k;
    std::string text;
  };
  static std::vector<Field> saved_fields() {
    std::vector<Field> fields;
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int y = 0; y < GRID_SIZE; ++y)
        if (flow_sheet_grid[x][y] != 0)
          for (int k = 1; k <= FIELD_STATE; ++k) fields.push_back({x, y, k, component_data.get(x, y, k)});
    return fields;
  }

  void run_case(const RoundTripCase& c) {
    SCOPED_TRACE(c.name);
    load_query_sheet(c.sheet, c.values);
    prepare_run();
    const int messages = press_with_replies(c.x, c.y, c.k, c.replies);
    EXPECT_EQ(at(c.x, c.y, c.k), c.stored);
    EXPECT_EQ(shown_message_count, messages) << "last message " << last_shown_message_number;
    if (c.message != 0) {
      EXPECT_EQ(last_message(), (ShownMessage{c.message, 1, c.x, c.y, 0, 0}));
    }
    EXPECT_EQ(script_remaining(), 0);
    script_end();
    if (window_exists(WIN_DATA)) window_close(WIN_DATA);

    // Save, empty the sheet, open: every number comes back as the calculations read it.
    const std::vector<Field> before = saved_fields();
    const std::string shown_before = shown(c.x, c.y, c.k);
    const std::string path = (folder_ / "results.txt").string();
    ASSERT_TRUE(write_flowsheet_file(path));
    recreate_grid_and_journal();
    recreate_component_data();
    open_flowsheet_from_path(path);
    for (const Field& f : before) {
      const std::string& after = at(f.x, f.y, f.k);
      if (f.k >= FIELD_MEDIUM || f.text.empty()) {
        EXPECT_EQ(after, f.text) << "field " << f.k << " of " << f.x << ", " << f.y;
      } else {
        EXPECT_EQ(slot_float(after), slot_float(f.text))
            << "field " << f.k << " of " << f.x << ", " << f.y << ": " << f.text << " came back as " << after;
      }
    }
    EXPECT_EQ(shown(c.x, c.y, c.k), shown_before);
  }

  // Field k of (x, y) as the data window shows it.
  static std::string shown(int x, int y, int k) {
    format_field_in_display_unit(x, y, k);
    return result_text;
  }

 private:
  std::filesystem::path folder_;
};

TEST_F(StoredResults, ComeBackFromASaveAndAnOpenOrAreNotStored) {
  const std::vector<Value> liquid_valve = {{10, 10, FIELD_PRESSURE, "300000"}, {16, 10, FIELD_PRESSURE, "200000"},
                                           {13, 10, FIELD_DENSITY, "1000"}};
  const RoundTripCase cases[] = {
      // Results inside their fields, the largest temperature among them: written with ten
      // decimals it lies above 3273.15 K, held in single precision it is the field's bound.
      {"velocity of a pipe", line(501),
       {{11, 10, FIELD_NOMINAL_DIAMETER, "0.05"}, {15, 10, FIELD_VOLUME_FLOW, "0.002"}}, 13, 10, FIELD_VELOCITY, {},
       "1.0185917616", 0},
      {"temperature behind a heater at the largest the field takes", line(231),
       {{11, 10, FIELD_TEMPERATURE, "300"}, {12, 10, FIELD_HEAT_DUTY, "14865.75"}, {13, 10, FIELD_MASS_FLOW, "1"},
        {13, 10, FIELD_SPECIFIC_HEAT, "5"}},
       13, 10, FIELD_TEMPERATURE, {}, "3273.1499023438", 0},
      // Below the lower bound.
      {"velocity of a pipe without flow", line(501),
       {{11, 10, FIELD_NOMINAL_DIAMETER, "0.05"}, {15, 10, FIELD_VOLUME_FLOW, "0"}}, 13, 10, FIELD_VELOCITY,
       {OK_IN_MESSAGE}, "", MSG_VELOCITY_NOT_POSSIBLE},
      // Above the upper bound, one row per routine that can get there.
      {"diameter above 100 m", line(501),
       {{13, 10, FIELD_VOLUME_FLOW, "100000"}, {13, 10, FIELD_VELOCITY, "0.00001"}}, 11, 10, FIELD_NOMINAL_DIAMETER,
       {OK_IN_MESSAGE}, "", MSG_DIAMETER_NOT_POSSIBLE},
      {"inlet pressure above 1000 bar", line(401),
       {{16, 10, FIELD_PRESSURE, "99000000"}, {13, 10, FIELD_DENSITY, "1000"}, {12, 10, FIELD_KV, "1"},
        {13, 10, FIELD_MASS_FLOW, "1000"}},
       10, 10, FIELD_PRESSURE, {OK_IN_MESSAGE}, "", MSG_PRESSURE_NOT_POSSIBLE},
      {"temperature behind a heater above 3273.15 K", line(231),
       {{11, 10, FIELD_TEMPERATURE, "300"}, {12, 10, FIELD_HEAT_DUTY, "10000000"}, {13, 10, FIELD_MASS_FLOW, "1"},
        {13, 10, FIELD_SPECIFIC_HEAT, "5"}},
       13, 10, FIELD_TEMPERATURE, {OK_IN_MESSAGE}, "", MSG_TEMPERATURE_NOT_POSSIBLE},
      {"volume flow above 100000 m3/s from diameter and velocity", line(501),
       {{11, 10, FIELD_NOMINAL_DIAMETER, "100"}, {13, 10, FIELD_VELOCITY, "100"}}, 15, 10, FIELD_VOLUME_FLOW,
       {OK_IN_MESSAGE}, "", MSG_VOLUME_FLOW_NOT_POSSIBLE},
      {"volume flow above 100000 m3/s from the balance of a tee", TWO_INFLOWS,
       {{10, 8, FIELD_VOLUME_FLOW, "100000"}, {12, 10, FIELD_VOLUME_FLOW, "100000"}, {10, 12, FIELD_DENSITY, "1000"}},
       10, 12, FIELD_VOLUME_FLOW, {OK_IN_MESSAGE}, "", MSG_VOLUME_FLOW_NOT_POSSIBLE},
      {"mass flow above 10000000 kg/s from volume flow and density", line(501),
       {{13, 10, FIELD_VOLUME_FLOW, "100000"}, {13, 10, FIELD_DENSITY, "20000"}}, 15, 10, FIELD_MASS_FLOW,
       {OK_IN_MESSAGE}, "", MSG_MASS_FLOW_NOT_POSSIBLE},
      {"mass flow above 10000000 kg/s from the balance of a tee", TWO_INFLOWS,
       {{10, 8, FIELD_MASS_FLOW, "10000000"}, {12, 10, FIELD_MASS_FLOW, "10000000"}}, 10, 12, FIELD_MASS_FLOW,
       {OK_IN_MESSAGE}, "", MSG_MASS_FLOW_NOT_POSSIBLE},
      {"velocity of 10^7 m/s and more", line(501),
       {{11, 10, FIELD_NOMINAL_DIAMETER, "0.00001"}, {15, 10, FIELD_VOLUME_FLOW, "1"}}, 13, 10, FIELD_VELOCITY,
       {OK_IN_MESSAGE}, "", MSG_VELOCITY_NOT_POSSIBLE},
      {"kv above 1000000 m3/h", line(401), with(liquid_valve, {{13, 10, FIELD_MASS_FLOW, "10000000"}}), 12, 10,
       FIELD_KV, {OK_IN_MESSAGE}, "", MSG_KV_NOT_POSSIBLE},
      {"coefficient of 5000 kW on 1 m2", EXCHANGER,
       exchanger({{10, 10, FIELD_HEAT_DUTY, "5000"}, {10, 10, FIELD_HEAT_TRANSFER_AREA, "1"}}), 10, 10,
       FIELD_HEAT_TRANSFER_COEFFICIENT, {OK_IN_MESSAGE}, "", MSG_COEFFICIENT_NOT_POSSIBLE},
      {"area above 100000 m2", EXCHANGER,
       exchanger({{10, 10, FIELD_HEAT_DUTY, "10000000"}, {10, 10, FIELD_HEAT_TRANSFER_COEFFICIENT, "0.00001"}}), 10,
       10, FIELD_HEAT_TRANSFER_AREA, {OK_IN_MESSAGE}, "", MSG_AREA_NOT_POSSIBLE},
      {"duty above 10000000 kW", line(231),
       {{11, 10, FIELD_MASS_FLOW, "10000000"}, {11, 10, FIELD_SPECIFIC_HEAT, "5"}, {11, 10, FIELD_TEMPERATURE, "300"},
        {13, 10, FIELD_TEMPERATURE, "3000"}},
       12, 10, FIELD_HEAT_DUTY, {OK_IN_MESSAGE}, "", MSG_HEAT_DUTY_NOT_POSSIBLE},
      {"zeta from a kv prompt answered 0", line(401), {{11, 10, FIELD_NOMINAL_DIAMETER, "0.05"}}, 12, 10, FIELD_ZETA,
       {required("0"), OK_IN_MESSAGE}, "", MSG_ZETA_NOT_POSSIBLE},
      // The Show buttons: a value the field would not keep is no value to show.
      {"density of air at 1000 bar and 1 K", line(501),
       {{10, 10, FIELD_MEDIUM, "4"}, {10, 10, FIELD_STATE, "9"}, {13, 10, FIELD_TEMPERATURE, "1"},
        {16, 10, FIELD_PRESSURE, "100000000"}},
       16, 10, FIELD_DENSITY, {OK_IN_MESSAGE}, "", MESSAGE_SHOW_CANNOT_BE_SHOWN},
      {"kinematic viscosity of air at 0.00001 Pa", line(501),
       {{10, 10, FIELD_MEDIUM, "4"}, {10, 10, FIELD_STATE, "9"}, {13, 10, FIELD_TEMPERATURE, "300"},
        {16, 10, FIELD_PRESSURE, "0.00001"}},
       16, 10, FIELD_KINEMATIC_VISCOSITY, {OK_IN_MESSAGE}, "", MESSAGE_SHOW_CANNOT_BE_SHOWN},
      {"specific heat of water at 600 K", line(501),
       {{10, 10, FIELD_MEDIUM, "1"}, {10, 10, FIELD_STATE, "5"}, {13, 10, FIELD_TEMPERATURE, "600"}}, 16, 10,
       FIELD_SPECIFIC_HEAT, {OK_IN_MESSAGE}, "", MESSAGE_SHOW_CANNOT_BE_SHOWN},
      {"vapour density of steam at 5000 Pa, below the smallest density", line(501),
       {{10, 10, FIELD_MEDIUM, "1"}, {10, 10, FIELD_STATE, "8"}, {16, 10, FIELD_PRESSURE, "5000"}}, 16, 10,
       FIELD_DENSITY, {OK_IN_MESSAGE}, "", MESSAGE_SHOW_CANNOT_BE_SHOWN},
  };
  for (const RoundTripCase& c : cases) run_case(c);
}

}  // namespace
}  // namespace veskaro
