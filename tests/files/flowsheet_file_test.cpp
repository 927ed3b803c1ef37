// The flow-sheet file: the format byte for byte, Save and Save as, Open, Insert, the dropped
// file, the file named at start-up, and files that are not what they should be.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/messages.h"
#include "files/files_fixture.h"
#include "files/flowsheet_file.h"
#include "files/load_checks.h"
#include "files/save_question.h"
#include "platform/platform_testing.h"
#include "test_support.h"

namespace veskaro {
namespace {

using FlowsheetFileTest = FilesTest;

const std::string GOLDEN_PATH = (tests_source_folder() / "files" / "golden" / "small_sheet.txt").string();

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
  EXPECT_EQ(file_bytes(path), file_bytes(GOLDEN_PATH));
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
  EXPECT_NE(file_bytes(flowsheet_path).find("Item 501\r\n"), std::string::npos);
}

TEST_F(FlowsheetFileTest, AFailedSaveKeepsTheOldFileAndTheUnsavedMark) {
  const std::string path = path_in_folder("sheet.txt");
  write_file_bytes(path, "the old sheet");
  put_component(5, 5, 501);
  flowsheet_path = path;
  last_used_directory = folder_.string() + "/";
  sheet_unsaved = KEY_SHEET_UNSAVED;
  // A folder and a file of the names a temporary file might take neither block the save nor are
  // they consumed by it.
  std::filesystem::create_directories(path + ".saving");
  write_file_bytes(path + ".tmp", "the user's own file");
  save_flowsheet();
  EXPECT_EQ(sheet_unsaved, "");
  EXPECT_NE(file_bytes(path).find("Item 501\r\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(path + ".saving"));
  EXPECT_EQ(file_bytes(path + ".tmp"), "the user's own file");

  // A folder at the sheet's path: the old folder stays, the mark stays, the user is told.
  const std::string taken = path_in_folder("taken.txt");
  std::filesystem::create_directories(taken);
  flowsheet_path = taken;
  sheet_unsaved = KEY_SHEET_UNSAVED;
  answer_messages(1);
  save_flowsheet();
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  EXPECT_TRUE(std::filesystem::is_directory(taken));
  EXPECT_EQ(last_shown_message_number, MESSAGE_FILE_NOT_SAVED);

  // Save as into a folder that does not exist: nothing written, the name remembered.
  const std::string missing = path_in_folder("missing/sheet.txt");
  script_push_requester_answer(missing, 0);
  answer_messages(1);
  save_flowsheet_as();
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  EXPECT_EQ(flowsheet_path, missing);
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(FlowsheetFileTest, OpenReadsBackWhatWasSavedWithTheFieldsTheReaderRestores) {
  const std::string path = path_in_folder("small.txt");
  write_file_bytes(path, file_bytes(GOLDEN_PATH));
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

// A file that cannot be opened is refused with a message: FileRefusalTest below.
TEST_F(FlowsheetFileTest, ACancelledOpenLeavesTheSheetAndItsFile) {
  put_component(5, 5, 501);
  component_data.set(5, 5, FIELD_ITEM_NUMBER, "P1");
  flowsheet_path = "/old/sheet.txt";
  sheet_unsaved = KEY_SHEET_UNSAVED;
  script_push_requester_answer("", 0);
  open_flowsheet();
  EXPECT_EQ(flow_sheet_grid[5][5], 501);
  EXPECT_EQ(component_data.get(5, 5, FIELD_ITEM_NUMBER), "P1");
  EXPECT_EQ(flowsheet_path, "/old/sheet.txt");
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
}

TEST_F(FlowsheetFileTest, InsertFillsOnlyEmptyCellsAndEmptyFields) {
  const std::string path = path_in_folder("vessel.txt");
  put_component(10, 20, 101);
  component_data.set(10, 20, FIELD_ITEM_NUMBER, "B-new");
  component_data.set(10, 20, FIELD_PRESSURE, "300000");
  write_file_bytes(path, "");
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
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED) << "the merged components are work to save";

  // The same file moved onto the pipe at (40, 20).
  std::string text = file_bytes(path);
  for (std::string::size_type at; (at = text.find("Position x 01")) != std::string::npos;)
    text.replace(at, 13, "Position x 04");
  write_file_bytes(path, text);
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
  write_file_bytes(path, file_bytes(GOLDEN_PATH));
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

// The sheet's own file, dropped while the sheet holds an unsaved edit: the question's Save writes
// the edit over that very file (a new file renamed over it), and the drop then reads the file as
// it is now, with the edit, instead of the content it had when it was dropped.
TEST_F(FlowsheetFileTest, ADroppedFileIsReadAsTheQuestionsAnswerLeftIt) {
  const std::string path = path_in_folder("own sheet.txt");
  put_component(40, 40, 501);
  component_data.set(40, 40, FIELD_ITEM_NUMBER, "P-old");
  ASSERT_TRUE(write_flowsheet_file(path));
  flowsheet_path = path;
  component_data.set(40, 40, FIELD_ITEM_NUMBER, "P-edited");
  sheet_unsaved = KEY_SHEET_UNSAVED;
  script_set_drop(DROP_FILES, path);
  script_push(ScriptEntry{.code = EVENT_CONTROL, .window = WIN_SAVE_QUESTION, .source_id = SAVEQ_SAVE});
  script_push_requester_answer(path, 0);
  open_dropped_flowsheet();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(component_data.get(40, 40, FIELD_ITEM_NUMBER), "P-edited");
  EXPECT_EQ(sheet_unsaved, "");
  EXPECT_EQ(flowsheet_path, path);
  // The next Save writes what the sheet shows: the edit stays on disk.
  save_flowsheet();
  std::vector<std::string> lines;
  ASSERT_TRUE(text_file_read_lines(path, lines));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "P-edited"), lines.end());
}

// A dropped flow sheet that can no longer be read once the question has discarded the changes
// (the disk fails after its header was checked): the sheet stays as it was and keeps its unsaved
// mark, so that its changes are not lost without a question later.
TEST_F(FlowsheetFileTest, ADroppedFileUnreadableAfterTheQuestionLeavesTheSheetUnsaved) {
  const std::string path = path_in_folder("failing.txt");
  write_file_bytes(path, file_bytes(GOLDEN_PATH));
  put_component(100, 100, 311);
  flowsheet_path = "/old/sheet.txt";
  sheet_unsaved = KEY_SHEET_UNSAVED;
  script_set_drop(DROP_FILES, path);
  script_push(ScriptEntry{.code = EVENT_CONTROL, .window = WIN_SAVE_QUESTION, .source_id = SAVEQ_DISCARD});
  answer_messages(1);
  // The check before the question reads the whole (small) file in one block; then reading fails.
  platform_testing::fail_text_reads_after(static_cast<long long>(std::filesystem::file_size(path)));
  open_dropped_flowsheet();
  platform_testing::fail_text_reads_after(-1);
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(last_shown_message_number, MESSAGE_FILE_NOT_OPENED);
  EXPECT_EQ(flow_sheet_grid[100][100], 311);
  EXPECT_EQ(flow_sheet_grid[30][40], 0);
  EXPECT_EQ(flowsheet_path, "/old/sheet.txt");
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
}

TEST_F(FlowsheetFileTest, ARefusedDropChangesNothingAndAsksNothing) {
  const std::string path = path_in_folder("dropped.txt");
  write_file_bytes(path, file_bytes(GOLDEN_PATH));
  put_component(100, 100, 311);
  flowsheet_path = "/old/sheet.txt";
  sheet_unsaved = KEY_SHEET_UNSAVED;
  // Several files: no question (an empty script would fail the test if one were shown), the mark
  // stays. A file that cannot be read is refused with a message: FileRefusalTest below.
  script_set_drop(DROP_FILES, path + "\n" + path);
  open_dropped_flowsheet();
  EXPECT_EQ(flow_sheet_grid[100][100], 311);
  EXPECT_EQ(flowsheet_path, "/old/sheet.txt");
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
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
  write_file_bytes(path, file_bytes(GOLDEN_PATH));
  open_flowsheet_from_path(path);
  EXPECT_EQ(flow_sheet_grid[5][120], 501);
  EXPECT_EQ(flowsheet_path, "");
  EXPECT_EQ(last_used_directory, "");
  // A start-up file that cannot be opened is refused with a message: FileRefusalTest below.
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

TEST_F(FlowsheetFileTest, EveryCellEndsWithTheDataStateOfTheFieldsItGot) {
  const std::vector<std::string> a = {"Fitting", "Position x 010", "Position y 010", "Item 501"};
  const std::vector<std::string> b = {"Fitting", "Position x 020", "Position y 010", "Item 401"};
  const std::vector<std::string> tag = {"Data", "Type 00", "P-1"};
  const std::vector<std::string> pressure = {"Data", "Type 02", "100000"};
  const std::vector<std::string> state = {"Data", "Type 60", "mit statischen Daten"};
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> records;
    std::string_view state_a;
    std::string_view state_b;
  };
  const Case cases[] = {
      {"a tag as the last record", {a, tag}, KEY_STATIC_DATA, ""},
      {"a pressure", {a, pressure}, KEY_DYNAMIC_DATA, ""},
      {"both", {a, pressure, tag}, KEY_STATIC_AND_DYNAMIC_DATA, ""},
      {"two cells in turn", {a, tag, b, pressure}, KEY_STATIC_DATA, KEY_DYNAMIC_DATA},
      {"a cell written again after its fields", {a, tag, a}, "", ""},
      {"a data state from the file alone", {a, state}, "", ""},
  };
  for (const Case& c : cases) {
    create_model();
    std::vector<std::string> lines;
    for (const auto& record : c.records) lines.insert(lines.end(), record.begin(), record.end());
    read_flowsheet_records(lines, false);
    EXPECT_EQ(component_data.get(10, 10, FIELD_DATA_STATE), c.state_a) << c.name;
    EXPECT_EQ(component_data.get(20, 10, FIELD_DATA_STATE), c.state_b) << c.name;
  }
}

struct BadFile {
  const char* name;
  std::string bytes;
};

// The header lines a flow-sheet file begins with, as the program writes them.
const std::string FILE_HEADER = "\r\nVESKARO 5.0 - File Information\r\n----------------------------------\r\n\r\n";

TEST_F(FlowsheetFileTest, BadRecordsLoadWithoutCrashAndWithoutLeavingTheGrid) {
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
    // Behind a proper header, so that the records are read.
    const std::string path = path_in_folder("bad.txt");
    write_file_bytes(path, FILE_HEADER + file.bytes);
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

// ---------------------------------------------------------------------------------------------
// Files that are not flow sheets
// ---------------------------------------------------------------------------------------------

// With the main window, so that the title and the message window are real.
class FileRefusalTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    open_test_main_window();
    main_window_title = "VESKARO 5.0 - process engineering software";
    reset_shown_messages();
  }
  void TearDown() override {
    close_test_windows();
    FilesTest::TearDown();
  }

  // The sheet before the command: a tagged pipe, its own file named in the title, unsaved.
  void sheet_with_its_own_file() {
    create_model();
    redraw_pause_ms = 0;
    put_component(50, 50, 501);
    component_data.set(50, 50, FIELD_ITEM_NUMBER, "P-own");
    flowsheet_path = path_in_folder("own.txt");
    window_set_title(1, main_window_title + " - " + flowsheet_path);
    sheet_unsaved = KEY_SHEET_UNSAVED;
  }
  // The sheet still names its own file, under the title it had (`title`).
  void expect_own_file_named(const std::string& title) const {
    EXPECT_EQ(flowsheet_path, path_in_folder("own.txt"));
    EXPECT_EQ(window_get_title(1), title);
  }
  // A refused file changed nothing: the sheet holds only its tagged pipe, names its own file
  // under `title` and stays unsaved; the message was answered and is closed.
  void expect_own_sheet_untouched(const std::string& title) const {
    EXPECT_EQ(script_remaining(), 0);
    EXPECT_EQ(occupied_cells(), 1);
    EXPECT_EQ(flow_sheet_grid[50][50], 501);
    EXPECT_EQ(component_data.get(50, 50, FIELD_ITEM_NUMBER), "P-own");
    expect_own_file_named(title);
    EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
    EXPECT_FALSE(window_exists(WIN_MESSAGE));
  }
};

enum class Reader { OPEN, INSERT, DROP, START_UP };


// Runs one reader on `path` as the user would reach it; `refused` scripts the OK of the message.
void run_reader(Reader reader, const std::string& path, bool refused) {
  if (reader == Reader::OPEN || reader == Reader::INSERT) script_push_requester_answer(path, 0);
  if (reader == Reader::DROP) script_set_drop(DROP_FILES, path);
  if (refused) answer_messages(1);
  switch (reader) {
    case Reader::OPEN: open_flowsheet(); break;
    case Reader::INSERT: insert_flowsheet(); break;
    case Reader::DROP: open_dropped_flowsheet(); break;
    case Reader::START_UP: open_flowsheet_from_path(path); break;
  }
}

std::string tiny_png() {
  const unsigned char bytes[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                                 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                                 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78,
                                 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0D, 0x0A, 0x2D, 0xB4, 0x00,
                                 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST_F(FileRefusalTest, AFileThatIsNoFlowSheetIsRefusedAndChangesNothing) {
  std::mt19937 random(11);
  std::string random_bytes(4096, '\0');
  for (char& c : random_bytes) c = static_cast<char>(random());
  const std::string golden = file_bytes(GOLDEN_PATH);
  const std::string records_only = golden.substr(golden.find("Fitting"));
  const BadFile files[] = {
      {"random bytes", random_bytes},
      {"a PNG picture", tiny_png()},
      {"an empty file", ""},
      {"a text without the header", records_only},
      {"a program file cut inside its header", golden.substr(0, 20)},
      {"the header of another program", "\r\nOTHER 1.0 - File Information\r\n" + golden.substr(34)},
      {"the header without its last empty line", golden.substr(0, 70)},
  };
  const std::string path = path_in_folder("not a sheet.txt");
  for (const BadFile& file : files) {
    write_file_bytes(path, file.bytes);
    for (Reader reader : {Reader::OPEN, Reader::INSERT, Reader::DROP, Reader::START_UP}) {
      SCOPED_TRACE(std::string(file.name) + ", reader " + std::to_string(static_cast<int>(reader)));
      sheet_with_its_own_file();
      const std::string title = window_get_title(1);
      reset_shown_messages();
      // A dropped file is refused before the unsaved-changes question: a question would wait
      // for an answer the script does not hold.
      run_reader(reader, path, true);
      EXPECT_EQ(shown_message_count, 1);
      EXPECT_EQ(last_shown_message_number, MESSAGE_NOT_A_FLOWSHEET);
      expect_own_sheet_untouched(title);
    }
  }
}

TEST_F(FileRefusalTest, AFileThatCannotBeOpenedIsRefusedWithTheReasonAndChangesNothing) {
  ui_language = std::string(KEY_LANGUAGE_ENGLISH);
  const std::string folder = path_in_folder("a folder.txt");
  std::filesystem::create_directory(folder);
  const std::string fifo = path_in_folder("a pipe.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {"a missing file", path_in_folder("no such file.txt"), "No such file or directory"},
      {"a folder", folder, "Is a directory"},
      // A pipe without a writer would hold a reader for ever.
      {"a pipe", fifo, "not a regular file"},
  };
  for (const Case& c : cases) {
    for (Reader reader : {Reader::OPEN, Reader::INSERT, Reader::DROP, Reader::START_UP}) {
      SCOPED_TRACE(std::string(c.name) + ", reader " + std::to_string(static_cast<int>(reader)));
      sheet_with_its_own_file();
      const std::string title = window_get_title(1);
      reset_shown_messages();
      run_reader(reader, c.path, true);
      EXPECT_EQ(shown_message_count, 1);
      EXPECT_EQ(last_shown_message_number, MESSAGE_FILE_NOT_OPENED);
      const std::string name = std::filesystem::path(c.path).filename().string();
      EXPECT_EQ(last_shown_message_text, "The file \"" + name + "\" could not be opened: " + c.reason);
      expect_own_sheet_untouched(title);
    }
  }
}

// A file that breaks off with a read error (a failing disk) after its first block: the part read
// is kept, the user is told, and a sheet that was to be that file names no file, so that Save
// cannot write the part over the whole.
TEST_F(FileRefusalTest, AFileReadOnlyUpToAnErrorIsToldAndNamesNoFile) {
  ui_language = std::string(KEY_LANGUAGE_ENGLISH);
  create_model();
  for (int x = 1; x <= 100; ++x)
    for (int y = 1; y <= 20; ++y) {
      put_component(x, y, 501);
      component_data.set(x, y, FIELD_ITEM_NUMBER, "P-" + std::to_string(x) + "-" + std::to_string(y));
    }
  const std::string path = path_in_folder("broken off.txt");
  ASSERT_TRUE(text_file_write_lines(path, flowsheet_file_lines()));
  ASSERT_GT(std::filesystem::file_size(path), 2u * 65536u);  // more than the reader's first block
  struct Case {
    Reader reader;
    bool replaced;  // the sheet was to become the file
  };
  const Case cases[] = {{Reader::OPEN, true}, {Reader::DROP, true}, {Reader::START_UP, true}, {Reader::INSERT, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("reader " + std::to_string(static_cast<int>(c.reader)));
    sheet_with_its_own_file();
    const std::string title = window_get_title(1);
    reset_shown_messages();
    // The disk fails after the first block of the read that fills the sheet. A dropped file is
    // read twice: its header before the unsaved-changes question (whose answer discards the
    // changes here), the whole file after it.
    platform_testing::fail_text_reads_after(c.reader == Reader::DROP ? 2 * 65536 : 65536);
    if (c.reader == Reader::DROP)
      script_push(ScriptEntry{.code = EVENT_CONTROL, .window = WIN_SAVE_QUESTION, .source_id = SAVEQ_DISCARD});
    run_reader(c.reader, path, true);
    platform_testing::fail_text_reads_after(-1);
    EXPECT_EQ(shown_message_count, 1);
    EXPECT_EQ(last_shown_message_number, MESSAGE_FILE_READ_INCOMPLETE);
    EXPECT_EQ(last_shown_message_text, "The file \"broken off.txt\" could not be read completely: Input/output error");
    EXPECT_EQ(script_remaining(), 0);
    EXPECT_EQ(flow_sheet_grid[1][1], 501);    // the first records were read
    EXPECT_EQ(flow_sheet_grid[100][20], 0);   // the last ones were not
    if (c.replaced) {
      EXPECT_EQ(flowsheet_path, "");
      EXPECT_EQ(window_get_title(1), main_window_title);
    } else {
      expect_own_file_named(title);
    }
  }
  // An error already in the header: the file is refused as one that cannot be opened.
  sheet_with_its_own_file();
  reset_shown_messages();
  platform_testing::fail_text_reads_after(0);
  run_reader(Reader::OPEN, path, true);
  platform_testing::fail_text_reads_after(-1);
  EXPECT_EQ(last_shown_message_number, MESSAGE_FILE_NOT_OPENED);
  EXPECT_EQ(component_data.get(50, 50, FIELD_ITEM_NUMBER), "P-own");
  EXPECT_EQ(flowsheet_path, path_in_folder("own.txt"));
}

TEST_F(FileRefusalTest, TheMessageSpeaksTheInterfaceLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"deutsch", "Die Datei \"picture.png\" ist kein VESKARO-Fliessbild und wurde nicht geöffnet"},
      {"spanisch", "El archivo \"picture.png\" no es un diagrama de flujo de VESKARO y no se ha abierto"},
      {"englisch", "The file \"picture.png\" is not a VESKARO flow sheet and was not opened"},
  };
  const std::string path = path_in_folder("picture.png");
  write_file_bytes(path, tiny_png());
  for (const auto& [language, text] : cases) {
    ui_language = language;
    run_reader(Reader::OPEN, path, true);
    EXPECT_EQ(last_shown_message_text, text) << language;
  }
}

TEST_F(FileRefusalTest, FilesTheProgramWroteOpenAsBefore) {
  const std::string golden = file_bytes(GOLDEN_PATH);
  std::string with_line_feeds;
  std::string with_carriage_returns;
  for (char c : golden) {
    if (c != '\r') with_line_feeds += c;
    if (c != '\n') with_carriage_returns += c;
  }
  // Cut inside the record of the heat exchanger's second cell: the records before it are read.
  const std::string cut = golden.substr(0, golden.find("Position y 040", golden.find("Position x 031")));
  struct Case {
    const char* name;
    std::string bytes;
    bool pipe_at_5_120;
    bool exchanger_complete;
  };
  const Case cases[] = {
      {"a saved sheet", golden, true, true},
      {"a saved sheet with LF line ends", with_line_feeds, true, true},
      {"a saved sheet with CR line ends", with_carriage_returns, true, true},
      {"an empty sheet", FILE_HEADER, false, false},
      {"a saved sheet cut inside a record", cut, true, false},
  };
  const std::string path = path_in_folder("sheet.txt");
  for (const Case& c : cases) {
    write_file_bytes(path, c.bytes);
    for (Reader reader : {Reader::OPEN, Reader::INSERT, Reader::DROP}) {
      SCOPED_TRACE(std::string(c.name) + ", reader " + std::to_string(static_cast<int>(reader)));
      sheet_with_its_own_file();
      save_question_enabled = "nein";  // the dropped file's question clears the mark at once
      reset_shown_messages();
      run_reader(reader, path, false);
      EXPECT_EQ(shown_message_count, 0);
      EXPECT_EQ(flow_sheet_grid[5][120] == 501, c.pipe_at_5_120);
      EXPECT_EQ(flow_sheet_grid[31][41] == 224, c.exchanger_complete);
      if (c.pipe_at_5_120) EXPECT_EQ(component_data.get(5, 120, FIELD_ITEM_NUMBER), "Rohr-Ä1 (Süd)");
      const bool replaces = reader != Reader::INSERT;
      EXPECT_EQ(flow_sheet_grid[50][50] == 501, !replaces);
      EXPECT_EQ(flowsheet_path, replaces ? path : path_in_folder("own.txt"));
      if (replaces && c.pipe_at_5_120) EXPECT_EQ(window_get_title(1), main_window_title + " - " + path);
    }
  }
}

}  // namespace
}  // namespace veskaro
