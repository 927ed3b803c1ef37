// The load checks: accepted codes, field clamps, medium and state codes, the fields never taken
// over, and placing cells without ever leaving the grid.
#include <string>

#include "editing/editing.h"
#include "files/files_fixture.h"
#include "files/load_checks.h"

namespace veskaro {
namespace {

using LoadChecksTest = FilesTest;

TEST_F(LoadChecksTest, AcceptsExactlyTheKnownCellCodes) {
  int accepted = 0;
  for (int code = -1000; code <= 40000; ++code) accepted += is_accepted_cell_code(code) ? 1 : 0;
  EXPECT_EQ(accepted, 175);
  for (int code : {101, 115, 121, 135, 151, 165, 181, 195, 201, 209, 221, 224, 231, 235, 241, 245, 251, 265, 281,
                   295, 311, 374, 401, 434, 441, 464, 471, 482, 501, 504, 511, 514, 521, 524, 611, 624})
    EXPECT_TRUE(is_accepted_cell_code(code)) << code;
  for (int code : {0, 100, 116, 210, 225, 232, 236, 266, 296, 315, 405, 465, 473, 483, 505, 525, 615, 701, 704, 999})
    EXPECT_FALSE(is_accepted_cell_code(code)) << code;
}

struct ClampCase {
  int k;
  const char* value;
  const char* stored;
};

TEST_F(LoadChecksTest, NumericFieldsAreReadInSinglePrecisionClampedAndStoredWithSixteenDecimals) {
  const ClampCase cases[] = {
      {6, "2.5", "2.5000000000000000"},
      {4, "100000", "100000.0000000000000000"},
      {3, "5000", "3273.1499023437500000"},
      {1, "0", "0.0000099999997474"},
      {2, "-3", "0.0000000000000000"},
      {18, "1,5", "1.0000000000000000"},
      {18, "0.2", "0.5000000000000000"},
      {17, "", "1.0000000000000000"},
      {2, "  +1.5e5Pa", "150000.0000000000000000"},
      {2, "abc", "0.0000000000000000"},
      {2, "1e999999", "100000000.0000000000000000"},
      {9, "-1e999999", "0.1000000014901161"},
      {29, "0.05", "0.0500000007450581"},
      {2, "-0", "0.0000000000000000"},
      // Files written while calculations still stored such values open as they always did.
      {6, "0.0000000000", "0.0000099999997474"},
      {10, "95.3100000000", "20.0000000000000000"},
  };
  for (const ClampCase& c : cases) {
    store_loaded_field(10, 10, c.k, c.value);
    EXPECT_EQ(component_data.get(10, 10, c.k), c.stored) << "field " << c.k << " value '" << c.value << "'";
  }
}

struct MediumCase {
  const char* medium;
  const char* state;
  const char* medium_after;
  const char* state_after;
};

TEST_F(LoadChecksTest, MediumAndStateCodesMustBeAcceptedDigits) {
  const MediumCase cases[] = {
      {"1", "5", "1", "5"},
      {"1", "3", "", ""},  // the refused state empties both
      {"0", "5", "", "5"},  // the refused medium empties both, then the state arrives alone
      {"9", "9", "9", "9"},
      {"1.0", "5", "", "5"},  // compared as exact text
      {"4", "10", "", ""},
  };
  for (const MediumCase& c : cases) {
    component_data.clear_cell(20, 20);
    store_loaded_field(20, 20, FIELD_MEDIUM, c.medium);
    store_loaded_field(20, 20, FIELD_STATE, c.state);
    EXPECT_EQ(component_data.get(20, 20, FIELD_MEDIUM), c.medium_after) << c.medium << "/" << c.state;
    EXPECT_EQ(component_data.get(20, 20, FIELD_STATE), c.state_after) << c.medium << "/" << c.state;
  }
}

TEST_F(LoadChecksTest, FieldsAboveThirtyOneAreNeverTakenAndTheDataStateIsRecomputed) {
  store_loaded_field(10, 10, FIELD_SELECTION_MARK, std::string(KEY_SELECTED));
  store_loaded_field(10, 10, FIELD_DATA_STATE, std::string(KEY_STATIC_DATA));
  store_loaded_field(10, 10, FIELD_EVAPORATOR_CONDENSER_MODE, std::string(MODE_EVAPORATOR));
  EXPECT_EQ(component_data.get(10, 10, FIELD_SELECTION_MARK), "");
  EXPECT_EQ(component_data.get(10, 10, FIELD_EVAPORATOR_CONDENSER_MODE), "");
  EXPECT_EQ(component_data.get(10, 10, FIELD_DATA_STATE), "");

  store_loaded_field(10, 10, FIELD_ITEM_NUMBER, "V-1 äöü");
  EXPECT_EQ(component_data.get(10, 10, FIELD_ITEM_NUMBER), "V-1 äöü");
  EXPECT_EQ(component_data.get(10, 10, FIELD_DATA_STATE), KEY_STATIC_DATA);
  store_loaded_field(10, 10, FIELD_PRESSURE, "100000");
  EXPECT_EQ(component_data.get(10, 10, FIELD_DATA_STATE), KEY_STATIC_AND_DYNAMIC_DATA);

  // Field numbers outside 0..60 and cells off the grid are ignored.
  store_loaded_field(10, 10, -1, "1");
  store_loaded_field(10, 10, 61, "1");
  store_loaded_field(-1, 10, 0, "x");
  store_loaded_field(10, 201, 0, "x");
}

TEST_F(LoadChecksTest, PlacesAcceptedCodesOnly) {
  place_loaded_component(50, 50, 701);
  EXPECT_EQ(flow_sheet_grid[50][50], 0);
  place_loaded_component(50, 50, 501);
  EXPECT_EQ(flow_sheet_grid[50][50], 501);
  // Each cell of a footprint arrives by its own record: the anchor writes its own cell only.
  place_loaded_component(60, 60, 101);
  EXPECT_EQ(flow_sheet_grid[60][60], 101);
  EXPECT_EQ(flow_sheet_grid[61][60], 0);
  place_loaded_component(60, 61, 104);
  EXPECT_EQ(flow_sheet_grid[60][61], 104);
}

TEST_F(LoadChecksTest, RefusesFootprintCodesWithoutTheirAnchorAndFootprintsOffTheGrid) {
  place_loaded_component(50, 50, 104);  // no vessel anchor above it
  EXPECT_EQ(flow_sheet_grid[50][50], 0);
  flow_sheet_grid[50][49] = 121;  // an anchor of another family
  place_loaded_component(50, 50, 104);
  EXPECT_EQ(flow_sheet_grid[50][50], 0);
  place_loaded_component(1, 1, 115);  // its anchor would lie at (-1, -3)
  EXPECT_EQ(flow_sheet_grid[1][1], 0);
  place_loaded_component(199, 100, 101);  // three columns from 199 leave the grid
  EXPECT_EQ(flow_sheet_grid[199][100], 0);
  place_loaded_component(198, 196, 101);  // 198..200 x 196..200 fits
  EXPECT_EQ(flow_sheet_grid[198][196], 101);
  place_loaded_component(200, 200, 115);
  EXPECT_EQ(flow_sheet_grid[200][200], 115);
  // Row and column 0 are never occupied; nothing beyond the grid is looked at.
  for (auto [x, y] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {5, 201}, {300, 300}}) {
    place_loaded_component(x, y, 501);
    if (cell_on_grid(x, y)) EXPECT_EQ(flow_sheet_grid[x][y], 0);
  }
  expect_grid_consistent();
}

TEST_F(LoadChecksTest, ACodeOnAnExistingComponentRemovesItWholeFirst) {
  put_component(10, 20, 101);
  component_data.set(10, 20, FIELD_ITEM_NUMBER, "B1");
  place_loaded_component(11, 22, 501);
  EXPECT_EQ(flow_sheet_grid[11][22], 501);
  EXPECT_EQ(flow_sheet_grid[10][20], 0);
  EXPECT_EQ(flow_sheet_grid[12][24], 0);
  EXPECT_EQ(component_data.get(10, 20, FIELD_ITEM_NUMBER), "");
  EXPECT_EQ(history_undo_count, 1);  // the removal is journalled, the placement is not
}

TEST_F(LoadChecksTest, ASecondRecordForACellOfTheSameComponentLeavesNoOrphan) {
  put_component(10, 20, 101);
  // The removal of the vessel takes its anchor, so the footprint code has nothing to belong to.
  place_loaded_component(10, 21, 104);
  EXPECT_EQ(flow_sheet_grid[10][21], 0);
  expect_grid_consistent();
}

TEST_F(LoadChecksTest, RecordLinesAreReadFromTheirLastCharacters) {
  EXPECT_EQ(read_record_integer(last_characters("Position x 005", 3)), 5);
  EXPECT_EQ(read_record_integer(last_characters("Position x 1200", 3)), 200);
  EXPECT_EQ(read_record_integer(last_characters("Item 70999", 3)), 999);
  EXPECT_EQ(read_record_integer(last_characters("x -5", 3)), -5);
  EXPECT_EQ(read_record_integer(last_characters("Type 05", 2)), 5);
  EXPECT_EQ(read_record_integer(last_characters("Typex", 2)), 0);
  EXPECT_EQ(read_record_integer("99999999999999999999"), 2147483647);
  EXPECT_EQ(read_record_integer("-99999999999999999999"), -2147483647);
  EXPECT_EQ(last_characters("Öl", 3), "Öl");
  EXPECT_EQ(last_characters("xäöü", 2), "öü");
}

}  // namespace
}  // namespace veskaro
