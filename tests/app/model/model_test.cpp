// The flow-sheet model: footprints, the anchor lookup and the empty state of a fresh start.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <random>
#include <string>

#include "app/model/model.h"
#include "test_support.h"

namespace veskaro {
namespace {

// Each test starts from reset_program_state, so the grid, the stores and the flags begin empty;
// tests that place several footprints in one loop reset again between them.
class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_program_state(); }

  // Enters a component with its whole footprint, as placing does.
  static void put(int code, int x, int y) {
    // Each cell holds the base code plus its row-major offset in the footprint. For a vessel, 101
    // is 3 columns wide, so the cell at offset (2, 4) gets 101 + 4 * 3 + 2 = 115. The grid is
    // indexed [x][y].
    for (int dy = 0; dy < footprint_rows(code); ++dy)
      for (int dx = 0; dx < footprint_columns(code); ++dx)
        flow_sheet_grid[x + dx][y + dy] = static_cast<ComponentCode>(code + dy * footprint_columns(code) + dx);
  }
};

TEST_F(ModelTest, AnchorOfFootprintCells) {
  struct Case {
    int base, ax, ay, seen_x, seen_y;
  };
  // Each case places `base` at (ax, ay) and probes an inner cell. For example, 221 is 2 x 2, so
  // probe (6, 8) is offset (1, 1) and holds code 224. 281 is 3 wide and 5 high, so from (196, 196)
  // it reaches (198, 200), the last valid cell.
  const Case cases[] = {
      {101, 40, 30, 42, 34},  // code 115 at offset (2, 4) of a vessel
      {201, 10, 10, 12, 12},  // code 209 of a 3 x 3 exchanger
      {221, 5, 7, 6, 8},      // code 224 of a 2 x 2 exchanger
      {181, 100, 100, 104, 101},
      {251, 0, 0, 4, 2},
      {281, 196, 196, 198, 200},  // footprint touching the far corner
  };
  for (const Case& c : cases) {
    // Without this reset, the footprint of the previous case would stay on the grid and could
    // overlap the next one.
    reset_program_state();
    put(c.base, c.ax, c.ay);
    find_component_anchor(c.seen_x, c.seen_y);
    EXPECT_EQ(found_code, c.base) << c.base;
    EXPECT_EQ(found_x, c.ax) << c.base;
    EXPECT_EQ(found_y, c.ay) << c.base;
  }
}

// An anchor cell, a one-cell code (402) and an empty cell all report their own coordinates; the
// empty cells report code 0.
TEST_F(ModelTest, AnchorOneCellAndEmptyCellsFindThemselves) {
  put(101, 40, 30);
  flow_sheet_grid[7][9] = 402;
  const struct {
    int x, y, code;
  } cases[] = {{40, 30, 101}, {7, 9, 402}, {150, 150, 0}, {0, 0, 0}, {200, 200, 0}};
  for (const auto& c : cases) {
    find_component_anchor(c.x, c.y);
    EXPECT_EQ(found_code, c.code);
    EXPECT_EQ(found_x, c.x);
    EXPECT_EQ(found_y, c.y);
  }
}

TEST_F(ModelTest, FootprintCodeWhoseAnchorWouldLieOffTheGridCountsAsEmpty) {
  // A stray code 115 (offset (2, 4) of a vessel) in the top-left corner: its anchor would be at
  // (-2, -4). Reading it must neither index off the grid nor report a component.
  flow_sheet_grid[1][3] = 115;
  find_component_anchor(1, 3);
  EXPECT_EQ(found_code, 0);
  EXPECT_EQ(found_x, 1);
  EXPECT_EQ(found_y, 3);
}

TEST_F(ModelTest, AnchorOfCellsOffTheGridCountsAsEmpty) {
  // Coordinates outside 0..200 on either axis, up to the limits of a 16-bit value, must read as
  // empty instead of indexing the grid.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {201, 5}, {5, 201}, {-32768, 32767}}) {
    find_component_anchor(x, y);
    EXPECT_EQ(found_code, 0);
  }
}

// The extent is columns times cell size by rows times cell size. For example, 181 at 40 px is 5 x
// 3 cells, giving 200 x 120. Code 0, a non-anchor code (115) and 501 all take one cell.
TEST_F(ModelTest, ExtentInPixels) {
  const struct {
    int code;
    float cell, w, h;
  } cases[] = {{0, 40, 40, 40},    {115, 40, 40, 40},  {181, 40, 200, 120}, {101, 10, 30, 50},
               {221, 15, 30, 30},  {251, 60, 300, 180}, {281, 40, 120, 200}, {501, 60, 60, 60}};
  for (const auto& c : cases) {
    cell_size_px = c.cell;
    set_component_extent(c.code);
    EXPECT_FLOAT_EQ(footprint_width_px, c.w) << c.code;
    EXPECT_FLOAT_EQ(footprint_height_px, c.h) << c.code;
  }
}

// The vessel 101 is 3 x 5 cells. At x = 198 it covers 198..200 and fits, but at 199 it would need
// column 201. At y = 196 it covers 196..200, and one row lower it would not fit.
TEST_F(ModelTest, FootprintOnGrid) {
  EXPECT_TRUE(footprint_on_grid(101, 198, 196));
  EXPECT_FALSE(footprint_on_grid(101, 199, 196));
  EXPECT_FALSE(footprint_on_grid(101, 198, 197));
  EXPECT_TRUE(footprint_on_grid(501, 200, 200));
  EXPECT_FALSE(footprint_on_grid(501, -1, 0));
}

// component_names spans codes 0..1000 and field_labels indices 0..32. None of the stores holds
// memory before the first write.
TEST_F(ModelTest, FreshStartHasEveryFlagEmpty) {
  for (const std::string* flag : {&sheet_unsaved, &selection_exists, &undo_state, &redo_state, &sheet_test_state,
                                   &resize_pending, &picked_from_sheet})
    EXPECT_EQ(*flag, "");
  EXPECT_EQ(component_names.size(), 1001u);
  EXPECT_EQ(field_labels.size(), 33u);
  EXPECT_EQ(history_data_before.get(HISTORY_DATA_SLOTS - 1, FIELD_DATA_STATE), "");
  EXPECT_EQ(history_data_before.allocated_steps(), 0);
  EXPECT_EQ(history_data_after.allocated_steps(), 0);
  EXPECT_EQ(component_data.allocated_cells(), 0);
}

// Writing an empty text allocates no cell. Field 60, the last of the 61 fields, is also accepted
// at the far corner (200, 200). recreate_component_data frees every cell.
TEST_F(ModelTest, StoreReadsEmptyUntilWrittenAndAllocatesOnlyOnWrite) {
  EXPECT_EQ(component_data.get(5, 5, FIELD_PRESSURE), "");
  component_data.set(5, 5, FIELD_PRESSURE, "");
  EXPECT_EQ(component_data.allocated_cells(), 0);
  component_data.set(5, 5, FIELD_PRESSURE, "100000");
  component_data.set(200, 200, 60, KEY_STATIC_DATA);
  EXPECT_EQ(component_data.get(5, 5, FIELD_PRESSURE), "100000");
  EXPECT_EQ(component_data.get(200, 200, 60), KEY_STATIC_DATA);
  EXPECT_EQ(component_data.allocated_cells(), 2);
  component_data.clear_cell(5, 5);
  EXPECT_EQ(component_data.get(5, 5, FIELD_PRESSURE), "");
  recreate_component_data();
  EXPECT_EQ(component_data.allocated_cells(), 0);
}

// A record keeps only the fields that hold a text, in order, and reuses the texts it let go: after
// any sequence of writes and clears, every field reads what a plain array of 61 texts would hold.
TEST(ComponentRecords, ReadWhatAPlainArrayOfTextsWouldHold) {
  // The fixed seed makes a failing step repeat on every run.
  std::mt19937 random(11);
  ComponentRecord record;
  std::array<std::string, FIELD_COUNT> expected;
  const std::string texts[] = {"", "1", "P-100-101", "250000.0000000000000000", "mit statischen Daten", "x"};
  for (int step = 0; step < 20000; ++step) {
    const unsigned pick = random() % 100;
    if (pick == 0) {
      record.clear();
      expected.fill("");
    } else {
      // Mostly a few fields, as a component has, sometimes any of them.
      const int k = pick < 80 ? static_cast<int>(random() % 6) * 7 : static_cast<int>(random() % FIELD_COUNT);
      const std::string& text = texts[random() % std::size(texts)];
      record.set(k, text);
      expected[static_cast<std::size_t>(k)] = text;
    }
    // The full comparison runs every 97th step and right after each clear. It checks every field,
    // empty() and a copy, which must read the same texts as the record itself.
    if (step % 97 == 0 || pick == 0) {
      for (int k = 0; k < FIELD_COUNT; ++k)
        ASSERT_EQ(record[k], expected[static_cast<std::size_t>(k)]) << "step " << step << " field " << k;
      const bool any = std::any_of(expected.begin(), expected.end(), [](const std::string& t) { return !t.empty(); });
      ASSERT_EQ(record.empty(), !any) << step;
      const ComponentRecord copy = record;
      for (int k = 0; k < FIELD_COUNT; ++k)
        ASSERT_EQ(copy[k], expected[static_cast<std::size_t>(k)]) << "copy, step " << step;
    }
  }
  // FIELD_PRESSURE is among the dynamic fields and not among the static ones. Emptying it again
  // leaves no dynamic field held.
  record.clear();
  record.set(FIELD_PRESSURE, "1");
  EXPECT_TRUE(record.holds_any(field_bits(DYNAMIC_FIELDS)));
  EXPECT_FALSE(record.holds_any(field_bits(STATIC_FIELDS)));
  record.set(FIELD_PRESSURE, "");
  EXPECT_FALSE(record.holds_any(field_bits(DYNAMIC_FIELDS)));
}

// A cell emptied by a clear keeps the memory of its texts for the next sheet; memory not used
// again through a whole clear is given back.
TEST(ComponentRecords, MemoryKeptForTheNextSheetIsGivenBackWhenNotUsed) {
  // hold creates the record for a cell. clear empties every record, so find sees none, but hold on
  // that cell again reuses the kept memory. A cell that nobody holds between two clears loses that
  // memory at the second clear.
  RecordSlots slots(10);
  slots.hold(3).set(FIELD_ITEM_NUMBER, "a text longer than any kept in place");
  slots.hold(4).set(FIELD_PRESSURE, "2");
  slots.clear();
  EXPECT_EQ(slots.find(3), nullptr);
  EXPECT_EQ(slots.held_count(), 0);
  ComponentRecord& again = slots.hold(3);
  EXPECT_TRUE(again.keeps_memory());
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(again[FIELD_ITEM_NUMBER], "");
  slots.clear();  // cell 4 was not held since the clear before
  EXPECT_FALSE(slots.hold(4).keeps_memory());
  EXPECT_TRUE(slots.hold(3).keeps_memory());
  EXPECT_EQ(slots.held_count(), 2);
  slots.drop(3);
  EXPECT_EQ(slots.find(3), nullptr);
  EXPECT_EQ(slots.held_count(), 1);
}

// recreate_grid_and_journal empties the grid, the history coordinates, the kinds and the
// before-texts, and frees their steps. history_field is the one array it leaves untouched.
TEST_F(ModelTest, NewSheetKeepsHistoryFieldOnly) {
  flow_sheet_grid[3][3] = 501;
  history_x[7] = 3;
  history_field[7] = 2;
  history_kind[7] = "x";
  history_data_before.set(7, 2, "1");
  recreate_grid_and_journal();
  EXPECT_EQ(flow_sheet_grid[3][3], 0);
  EXPECT_EQ(history_x[7], 0);
  EXPECT_EQ(history_kind[7], "");
  EXPECT_EQ(history_data_before.get(7, 2), "");
  EXPECT_EQ(history_data_before.allocated_steps(), 0);
  EXPECT_EQ(history_field[7], 2);
}

// The const view reads "" for cells never written; [3][4] and [4][3] are distinct cells. Both
// clear_mark_layer and create_model empty the whole layer.
TEST_F(ModelTest, MarkLayersReadEmptyUntilWrittenAndAreEmptiedWhole) {
  const CellMarkLayer& marks = tee_flow_left;
  EXPECT_EQ(marks[200][200], "");
  tee_flow_left[3][4] = "links";
  tee_flow_left[200][0] = "rauf";
  EXPECT_EQ(marks[3][4], "links");
  EXPECT_EQ(marks[200][0], "rauf");
  EXPECT_EQ(marks[4][3], "");
  clear_mark_layer(tee_flow_left);
  EXPECT_EQ(marks[3][4], "");
  EXPECT_EQ(marks[200][0], "");
  tee_flow_left[5][5] = "runter";
  create_model();
  EXPECT_EQ(marks[5][5], "");
}

// Every reader returns "" for an index outside its table. medium_name also takes numbers as texts,
// so "11" is out of range, and "x" or "" is not a number at all.
TEST_F(ModelTest, LanguageTableReadersAreBoundsChecked) {
  component_names[501] = "Pipe";
  medium_names[1][5] = "Water";
  field_labels[2] = "Pressure";
  EXPECT_EQ(component_name(501), "Pipe");
  EXPECT_EQ(component_name(-1), "");
  EXPECT_EQ(component_name(1001), "");
  EXPECT_EQ(component_name(32767), "");
  EXPECT_EQ(field_label(2), "Pressure");
  EXPECT_EQ(field_label(33), "");
  EXPECT_EQ(medium_name("1", "5"), "Water");
  EXPECT_EQ(medium_name("11", "5"), "");
  EXPECT_EQ(medium_name("x", "5"), "");
  EXPECT_EQ(medium_name("", ""), "");
  EXPECT_EQ(medium_name(-1, 3), "");
}

// Halves go to the even neighbour: 0.5 → 0, 1.5 → 2. Adding 0.5 to 0.49999999999999994 would round
// up to 1.0 in double, yet the result must be 0. Values beyond the int range saturate, while NaN
// and infinity give 0.
TEST_F(ModelTest, RoundingIsHalfToEven) {
  const struct {
    double in;
    int out;
  } cases[] = {{1522.5, 1522}, {1654.5, 1654}, {1430.5, 1430}, {1580.5, 1580}, {0.5, 0}, {1.5, 2}, {-0.5, 0},
               {-1.5, -2}, {2.4999, 2}, {0.49999999999999994, 0}, {4503599627370495.5, 2147483647},
               {2147483646.5, 2147483646}, {2147483647.5, 2147483647}, {-2147483648.5, -2147483647 - 1},
               {-2147483647.5, -2147483647 - 1}, {1e300, 2147483647}, {-1e300, -2147483647 - 1},
               {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<double>::infinity(), 0}};
  for (const auto& c : cases) EXPECT_EQ(round_half_even(c.in), c.out) << c.in;
}

// Field 2 is dynamic but not static, and 16 is static. Both 47 and 60 are transfer fields, but 50
// and 32 are not.
TEST(FieldSets, Membership) {
  EXPECT_TRUE(is_static_field(16));
  EXPECT_FALSE(is_static_field(2));
  EXPECT_TRUE(is_dynamic_field(31));
  EXPECT_TRUE(is_dynamic_field(2));
  EXPECT_FALSE(is_dynamic_field(15));
  EXPECT_TRUE(is_transfer_field(60));
  EXPECT_TRUE(is_transfer_field(47));
  EXPECT_FALSE(is_transfer_field(50));
  EXPECT_FALSE(is_transfer_field(32));
}

}  // namespace
}  // namespace veskaro
