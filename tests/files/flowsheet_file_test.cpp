// The flow-sheet file: the format byte for byte, Save and Save as, Open, Insert, the dropped
// file, the file named at start-up, and files that are not what they should be.
#include <random>
#include <string>
#include <vector>

#include "app/messages.h"
#include "files/files_fixture.h"
#include "files/flowsheet_file.h"
#include "files/load_checks.h"

namespace veskaro {
namespace {

using FlowsheetFileTest = FilesTest;

const std::string GOLDEN_PATH = (std::filesystem::path(__FILE__).parent_path() / "golden" / "small_sheet.txt").string();

// A pipe with a tag in umlauts, a selected 2 x 2 heat exchanger with a temperature direction, and
// a valve without data: every record kind, a multi-cell component, the fields never read back.
void build_small_sheet() {
  FilesTest::put_component(5, 120, 501);
  component_data.set(5, 120, FIELD_ITEM_NUMBER, "Rohr-Ä1 (Süd)");
  component_data.set(5, 120, FIELD_PIPE_LENGTH, "12.5000000000000000");
  component_data.set(5, 120, FIELD_MEDIUM, "1");
  component_data.set(5, 120, FIELD_STATE, "5");
  component_data.set(5, 120, FIELD_DATA_STATE, KEY_STATIC_AND_DYNAMIC_DATA);
  FilesTest::put_component(30, 40, 221);
  component_data.set(30, 40, FIELD_ITEM_NUMBER, "WT-Öl/ß");
  component_data.set(30, 40, FIELD_HEAT_TRANSFER_AREA, "2.0000000000000000");
  component_data.set(30, 40, FIELD_TEMPERATURE_DIRECTION,
                     "Diese Austrittstemperatur ist hoeher als die Eintrittstemperatur");
  component_data.set(30, 40, FIELD_DATA_STATE, KEY_STATIC_AND_DYNAMIC_DATA);
  for (auto [x, y] : {std::pair{30, 40}, {31, 40}, {30, 41}, {31, 41}})
    component_data.set(x, y, FIELD_SELECTION_MARK, KEY_SELECTED);
  FilesTest::put_component(30, 100, 401);
}

TEST_F(FlowsheetFileTest, SaveAsWritesTheGoldenFileByteForByte) {
  build_small_sheet();
  sheet_unsaved = KEY_SHEET_UNSAVED;
  const std::string path = path_in_folder("small.txt");
  script_push_requester_answer(path, 0);
  save_flowsheet_as();
  EXPECT_EQ(read_bytes(path), read_bytes(GOLDEN_PATH));
  EXPECT_EQ(flowsheet_path, path);
  EXPECT_EQ(last_used_directory, folder_.string() + "/");
  EXPECT_EQ(sheet_unsaved, "");
  EXPECT_FALSE(std::filesystem::exists(path + ".saving"));
}

TEST_F(FlowsheetFileTest, AnEmptySheetIsTheHeaderAlone) {
  EXPECT_EQ(flowsheet_file_lines(),
            (std::vector<std::string>{"", "VESKARO 5.0 - File Information", "----------------------------------", ""}));
}

TEST_F(FlowsheetFileTest, AMultiCellComponentIsWrittenOncePerCellColumnByColumn) {
  put_component(10, 20, 101);
  component_data.set(10, 20, FIELD_KV, "3.0000000000000000");
  const std::vector<std::string> lines = flowsheet_file_lines();
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "Fitting") cells.push_back(lines[i + 1].substr(11) + "," + lines[i + 2].substr(11) + ":" + lines[i + 3]);
  ASSERT_EQ(cells.size(), 15u);
  EXPECT_EQ(cells[0], "010,020:Item 101");
  EXPECT_EQ(cells[1], "010,021:Item 104");
  EXPECT_EQ(cells[4], "010,024:Item 113");
  EXPECT_EQ(cells[5], "011,020:Item 102");
  EXPECT_EQ(cells[14], "012,024:Item 115");
  // The data follow the anchor's record only.
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(lines[10], "Data");
  EXPECT_EQ(lines[11], "Type 07");
  EXPECT_EQ(lines[12], "3.0000000000000000");
  EXPECT_EQ(lines[14], "Fitting");
}

TEST_F(FlowsheetFileTest, SaveAsAppendsTxtOnlyWhenTheFileNameHasNoExtension) {
  std::filesystem::create_directories(folder_ / "a.b");
  const std::pair<std::string, std::string> cases[] = {
      {"sheet", "sheet.txt"},
      {"sheet.dat", "sheet.dat"},
      {"sheet.TXT", "sheet.TXT"},
      {"sheet.", "sheet..txt"},
      {"a.b/sheet", "a.b/sheet.txt"},
  };
  for (const auto& [typed, saved] : cases) {
    script_push_requester_answer(path_in_folder(typed), 0);
    save_flowsheet_as();
    EXPECT_EQ(flowsheet_path, path_in_folder(saved)) << typed;
    EXPECT_TRUE(std::filesystem::exists(path_in_folder(saved))) << typed;
  }
}

TEST_F(FlowsheetFileTest, SaveAsCancelledChangesNothing) {
  flowsheet_path = "/x/old.txt";
  last_used_directory = "/x/";
  sheet_unsaved = KEY_SHEET_UNSAVED;
  script_push_requester_answer("", 0);
  save_flowsheet_as();
  EXPECT_EQ(flowsheet_path, "/x/old.txt");
  EXPECT_EQ(last_used_directory, "/x/");
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
}

TEST_F(FlowsheetFileTest, SaveRewritesTheSheetsFileAndNeedsARememberedFolder) {
  put_component(5, 5, 501);
  flowsheet_path = path_in_folder("sheet.txt");
  sheet_unsaved = KEY_SHEET_UNSAVED;
  save_flowsheet();  // last_used_directory empty: nothing written
  EXPECT_FALSE(std::filesystem::exists(flowsheet_path));
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  last_used_directory = folder_.string() + "/";
  save_flowsheet();
  EXPECT_EQ(sheet_unsaved, "");
  EXPECT_NE(read_bytes(flowsheet_path).find("Item 501\r\n"), std::string::npos);
}

TEST_F(FlowsheetFileTest, AFailedSaveKeepsTheOldFileAndTheUnsavedMark) {
  const std::string path = path_in_folder("sheet.txt");
  write_bytes(path, "the old sheet");
  put_component(5, 5, 501);
  flowsheet_path = path;
  last_used_directory = folder_.string() + "/";
  sheet_unsaved = KEY_SHEET_UNSAVED;
  // A folder and a file of the names a temporary file might take neither block the save nor are
  // they consumed by it.
  std::filesystem::create_directories(path + ".saving");
  write_bytes(path + ".tmp", "the user's own file");
  save_flowsheet();
  EXPECT_EQ(sheet_unsaved, "");
  EXPECT_NE(read_bytes(path).find("Item 501\r\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(path + ".saving"));
  EXPECT_EQ(read_bytes(path + ".tmp"), "the user's own file");

  // A folder at the sheet's path: the old folder stays, the mark stays, the user is told.
  const std::string taken = path_in_folder("taken.txt");
  std::filesystem::create_directories(taken);
  flowsheet_path = taken;
  sheet_unsaved = KEY_SHEET_UNSAVED;
  script_push(ScriptEntry{.code = EVENT_CONTROL, .window = WIN_MESSAGE, .source_id = MESSAGE_OK});
  save_flowsheet();
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  EXPECT_TRUE(std::filesystem::is_directory(taken));
  EXPECT_EQ(last_shown_message_number, MESSAGE_FILE_NOT_SAVED);

  // Save as into a folder that does not exist: nothing written, the name remembered.
  const std::string missing = path_in_folder("missing/sheet.txt");
  script_push_requester_answer(missing, 0);
  script_push(ScriptEntry{.code = EVENT_CONTROL, .window = WIN_MESSAGE, .source_id = MESSAGE_OK});
  save_flowsheet_as();
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  EXPECT_EQ(flowsheet_path, missing);
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(FlowsheetFileTest, OpenReadsBackWhatWasSavedWithTheFieldsTheReaderRestores) {
  const std::string path = path_in_folder("small.txt");
  write_bytes(path, read_bytes(GOLDEN_PATH));
  put_component(100, 100, 311);  // replaced by the opened sheet
  sheet_unsaved = KEY_SHEET_UNSAVED;
  script_push_requester_answer(path, 0);
  open_flowsheet();
  EXPECT_EQ(flowsheet_path, path);
  EXPECT_EQ(last_used_directory, folder_.string() + "/");
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);  // Open leaves the mark as it was
  EXPECT_EQ(flow_sheet_grid[100][100], 0);
  EXPECT_EQ(flow_sheet_grid[5][120], 501);
  EXPECT_EQ(flow_sheet_grid[30][40], 221);
  EXPECT_EQ(flow_sheet_grid[31][40], 222);
  EXPECT_EQ(flow_sheet_grid[30][41], 223);
  EXPECT_EQ(flow_sheet_grid[31][41], 224);
  EXPECT_EQ(flow_sheet_grid[30][100], 401);
  EXPECT_EQ(component_data.get(5, 120, FIELD_ITEM_NUMBER), "Rohr-Ä1 (Süd)");
  EXPECT_EQ(component_data.get(5, 120, FIELD_PIPE_LENGTH), "12.5000000000000000");
  EXPECT_EQ(component_data.get(5, 120, FIELD_MEDIUM), "1");
  EXPECT_EQ(component_data.get(5, 120, FIELD_STATE), "5");
  EXPECT_EQ(component_data.get(5, 120, FIELD_DATA_STATE), KEY_STATIC_AND_DYNAMIC_DATA);
  EXPECT_EQ(component_data.get(30, 40, FIELD_ITEM_NUMBER), "WT-Öl/ß");
  EXPECT_EQ(component_data.get(30, 40, FIELD_TEMPERATURE_DIRECTION), "");
  EXPECT_EQ(component_data.get(30, 40, FIELD_DATA_STATE), KEY_STATIC_DATA);
  for (auto [x, y] : {std::pair{30, 40}, {31, 40}, {30, 41}, {31, 41}})
    EXPECT_EQ(component_data.get(x, y, FIELD_SELECTION_MARK), "");
}

TEST_F(FlowsheetFileTest, SaveAndOpenKeepComponentsWhereverTheEditorCanPlaceThem) {
  put_component(1, 1, 501);      // a dropped block may reach column and row 1
  put_component(200, 200, 521);  // a one-cell component in the last cell
  put_component(198, 196, 101);  // a vessel whose footprint ends in the last column and row
  put_component(2, 195, 181);    // a horizontal vessel down to the last row
  component_data.set(198, 196, FIELD_PRESSURE, "200000.0000000000000000");
  component_data.set(200, 200, FIELD_ITEM_NUMBER, "E-9");
  const CellGrid saved = flow_sheet_grid;
  const std::string path = path_in_folder("edges.txt");
  script_push_requester_answer(path, 0);
  save_flowsheet_as();
  script_push_requester_answer(path, 0);
  open_flowsheet();
  EXPECT_TRUE(flow_sheet_grid == saved);
  EXPECT_EQ(component_data.get(198, 196, FIELD_PRESSURE), "200000.0000000000000000");
  EXPECT_EQ(component_data.get(200, 200, FIELD_ITEM_NUMBER), "E-9");
}

TEST_F(FlowsheetFileTest, AFailedOrCancelledOpenLeavesTheSheetAndItsFile) {
  put_component(5, 5, 501);
  component_data.set(5, 5, FIELD_ITEM_NUMBER, "P1");
  flowsheet_path = "/old/sheet.txt";
  sheet_unsaved = KEY_SHEET_UNSAVED;
  for (const std::string& answer : {path_in_folder("no such file.txt"), std::string()}) {
    script_push_requester_answer(answer, 0);
    open_flowsheet();
    EXPECT_EQ(flow_sheet_grid[5][5], 501);
    EXPECT_EQ(component_data.get(5, 5, FIELD_ITEM_NUMBER), "P1");
    EXPECT_EQ(flowsheet_path, "/old/sheet.txt");
    EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  }
}

TEST_F(FlowsheetFileTest, InsertFillsOnlyEmptyCellsAndEmptyFields) {
  const std::string path = path_in_folder("vessel.txt");
  put_component(10, 20, 101);
  component_data.set(10, 20, FIELD_ITEM_NUMBER, "B-new");
  component_data.set(10, 20, FIELD_PRESSURE, "300000");
  write_bytes(path, "");
  script_push_requester_answer(path, 0);
  save_flowsheet_as();
  create_model();
  redraw_pause_ms = 0;

  // A pipe on one cell of the vessel's footprint keeps that cell.
  put_component(11, 22, 501);
  // A pipe on the vessel's anchor cell takes the vessel's data into its empty fields.
  put_component(40, 20, 501);
  component_data.set(40, 20, FIELD_ITEM_NUMBER, "P-old");
  flowsheet_path = "/sheet/own.txt";
  sheet_unsaved = "";
  script_push_requester_answer(path, 0);
  insert_flowsheet();
  EXPECT_EQ(flow_sheet_grid[10][20], 101);
  EXPECT_EQ(flow_sheet_grid[11][22], 501);
  EXPECT_EQ(flow_sheet_grid[12][24], 115);
  EXPECT_EQ(component_data.get(10, 20, FIELD_ITEM_NUMBER), "B-new");
  EXPECT_EQ(flowsheet_path, "/sheet/own.txt");
  EXPECT_EQ(last_used_directory, folder_.string() + "/");
  EXPECT_EQ(sheet_unsaved, "");

  // The same file moved onto the pipe at (40, 20).
  std::string text = read_bytes(path);
  for (std::string::size_type at; (at = text.find("Position x 01")) != std::string::npos;)
    text.replace(at, 13, "Position x 04");
  write_bytes(path, text);
  script_push_requester_answer(path, 0);
  insert_flowsheet();
  EXPECT_EQ(flow_sheet_grid[40][20], 501);
  EXPECT_EQ(flow_sheet_grid[40][21], 0);  // the vessel's other cells have no anchor
  EXPECT_EQ(component_data.get(40, 20, FIELD_ITEM_NUMBER), "P-old");
  EXPECT_EQ(component_data.get(40, 20, FIELD_PRESSURE), "300000.0000000000000000");
  expect_grid_consistent();
}

TEST_F(FlowsheetFileTest, ADroppedFileReplacesTheSheetAfterTheQuestion) {
  const std::string path = path_in_folder("dropped.txt");
  write_bytes(path, read_bytes(GOLDEN_PATH));
  put_component(100, 100, 311);
  sheet_unsaved = KEY_SHEET_UNSAVED;
  save_question_enabled = "nein";  // the question clears the mark without a window
  script_set_drop(DROP_FILES, path);
  open_dropped_flowsheet();
  EXPECT_EQ(flow_sheet_grid[100][100], 0);
  EXPECT_EQ(flow_sheet_grid[30][40], 221);
  EXPECT_EQ(flowsheet_path, path);
  EXPECT_EQ(last_used_directory, folder_.string() + "/");
  EXPECT_EQ(sheet_unsaved, "");
}

TEST_F(FlowsheetFileTest, ARefusedDropChangesNothingAndAsksNothing) {
  const std::string path = path_in_folder("dropped.txt");
  write_bytes(path, read_bytes(GOLDEN_PATH));
  put_component(100, 100, 311);
  flowsheet_path = "/old/sheet.txt";
  sheet_unsaved = KEY_SHEET_UNSAVED;
  // Several files, and a file that cannot be read: no question (an empty script would fail the
  // test if one were shown), the mark stays.
  for (const std::string& drop : {path + "\n" + path, path_in_folder("missing.txt")}) {
    script_set_drop(DROP_FILES, drop);
    open_dropped_flowsheet();
    EXPECT_EQ(flow_sheet_grid[100][100], 311);
    EXPECT_EQ(flowsheet_path, "/old/sheet.txt");
    EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  }
  // The question answered with Cancel: nothing is opened.
  script_set_drop(DROP_FILES, path);
  script_push(ScriptEntry{.code = EVENT_CONTROL, .window = 8, .source_id = 8060});
  open_dropped_flowsheet();
  EXPECT_EQ(flow_sheet_grid[100][100], 311);
  EXPECT_EQ(flow_sheet_grid[30][40], 0);
  EXPECT_EQ(flowsheet_path, "/old/sheet.txt");
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
}

TEST_F(FlowsheetFileTest, TheStartUpFileIsReadWithoutBecomingTheSheetsFile) {
  const std::string path = path_in_folder("start.txt");
  write_bytes(path, read_bytes(GOLDEN_PATH));
  open_flowsheet_from_path(path);
  EXPECT_EQ(flow_sheet_grid[5][120], 501);
  EXPECT_EQ(flowsheet_path, "");
  EXPECT_EQ(last_used_directory, "");
  open_flowsheet_from_path(path_in_folder("missing.txt"));  // passed over
  EXPECT_EQ(flow_sheet_grid[5][120], 501);
}

TEST_F(FlowsheetFileTest, OnlyTheKeywordsAndTheLinesAfterThemCount) {
  read_flowsheet_records({"garbage", "Data", "Type 00", "before any cell", "Fitting", "Position x 010",
                          "Position y 011", "Item 501", "Data", "Type 00", "P-1", "  Fitting", "Fitting",
                          "Position x 1201", "Position y 050", "Item 501", "Fitting", "Position x 1150", "Position y 050", "Item 501", "Fitting", "Position x 020",
                          "Position y 020", "Item 70999", "Data", "Type 00", "lost with its refused cell? no"},
                         false);
  EXPECT_EQ(flow_sheet_grid[10][11], 501);
  EXPECT_EQ(component_data.get(10, 11, FIELD_ITEM_NUMBER), "P-1");
  EXPECT_EQ(component_data.get(0, 0, FIELD_ITEM_NUMBER), "");
  // A position is read from its last three digits: 1201 reads 201 (off the grid), 1150 reads 150.
  EXPECT_EQ(flow_sheet_grid[150][50], 501);
  for (int x = 0; x < GRID_SIZE; ++x) EXPECT_EQ(flow_sheet_grid[x][50], x == 150 ? 501 : 0);
  EXPECT_EQ(flow_sheet_grid[20][20], 0);   // 999 is no code
  // The field record after a refused cell still goes to that cell's position.
  EXPECT_EQ(component_data.get(20, 20, FIELD_ITEM_NUMBER), "lost with its refused cell? no");
}

struct BadFile {
  const char* name;
  std::string bytes;
};

TEST_F(FlowsheetFileTest, BadFilesLoadWithoutCrashAndWithoutLeavingTheGrid) {
  std::mt19937 random(7);
  std::string garbage(20000, '\0');
  for (char& c : garbage) c = static_cast<char>(random());
  std::string garbage_with_keywords;
  const char* words[] = {"Fitting\r\n", "Data\r\n", "Position x 1", "Item 1", "Type 3", "\r\n", "\n", "-", "9"};
  for (int i = 0; i < 4000; ++i) garbage_with_keywords += words[random() % std::size(words)];
  const BadFile files[] = {
      {"binary garbage", garbage},
      {"keyword garbage", garbage_with_keywords},
      {"truncated cell record", "Fitting\r\nPosition x 010\r\n"},
      {"truncated field record", "Fitting\r\nPosition x 010\r\nPosition y 010\r\nItem 501\r\nData\r\nType 02"},
      {"huge numbers", "Fitting\r\nPosition x 99999999999999999999999\r\nPosition y 010\r\nItem 501\r\n"
                       "Fitting\r\nPosition x 010\r\nPosition y 010\r\nItem 501\r\nData\r\nType 99999999999\r\n1\r\n"
                       "Data\r\nType 02\r\n1e999999999999999999999\r\nData\r\nType 03\r\n-1e99999\r\n"},
      {"negative positions", "Fitting\r\nPosition x -01\r\nPosition y -05\r\nItem 501\r\nData\r\nType 00\r\nx\r\n"},
      {"negative field number", "Fitting\r\nPosition x 010\r\nPosition y 010\r\nItem 501\r\nData\r\nType -1\r\nx\r\n"},
      {"anchor off the grid", "Fitting\r\nPosition x 199\r\nPosition y 199\r\nItem 101\r\n"
                              "Fitting\r\nPosition x 200\r\nPosition y 199\r\nItem 102\r\n"},
      {"orphan footprint codes", "Fitting\r\nPosition x 001\r\nPosition y 001\r\nItem 115\r\n"
                                 "Fitting\r\nPosition x 050\r\nPosition y 050\r\nItem 209\r\n"
                                 "Fitting\r\nPosition x 200\r\nPosition y 200\r\nItem 224\r\n"},
      {"codes out of range", "Fitting\r\nPosition x 010\r\nPosition y 010\r\nItem 0\r\n"
                             "Fitting\r\nPosition x 011\r\nPosition y 010\r\nItem -32768\r\n"
                             "Fitting\r\nPosition x 012\r\nPosition y 010\r\nItem 701\r\n"},
      {"nul bytes", std::string("Fitting\0\r\nPosition x 010\r\n\0\0Item 501\r\n", 37)},
  };
  for (const BadFile& file : files) {
    create_model();
    redraw_pause_ms = 0;
    const std::string path = path_in_folder("bad.txt");
    write_bytes(path, file.bytes);
    script_push_requester_answer(path, 0);
    open_flowsheet();
    script_push_requester_answer(path, 0);  // merged into itself: occupied cells, set fields
    insert_flowsheet();
    SCOPED_TRACE(file.name);
    expect_grid_consistent();
    for (int x = 0; x < GRID_SIZE; ++x) {
      EXPECT_EQ(component_data.find(x, 0), nullptr);
      EXPECT_EQ(component_data.find(0, x), nullptr);
    }
  }
}

TEST_F(FlowsheetFileTest, FieldValuesAreClampedWhenRead) {
  read_flowsheet_records({"Fitting", "Position x 010", "Position y 010", "Item 501", "Data", "Type 02",
                          "1e999999", "Data", "Type 01", "0", "Data", "Type 50", "blau"},
                         false);
  EXPECT_EQ(component_data.get(10, 10, FIELD_PRESSURE), "100000000.0000000000000000");
  EXPECT_EQ(component_data.get(10, 10, FIELD_NOMINAL_DIAMETER), "0.0000099999997474");
  EXPECT_EQ(component_data.get(10, 10, FIELD_SELECTION_MARK), "");
}

}  // namespace
}  // namespace veskaro
