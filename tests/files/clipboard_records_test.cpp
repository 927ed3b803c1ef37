// Clipboard and drop records: the copied text, reading it back, and where the reader stops.
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "files/clipboard_records.h"
#include "files/files_fixture.h"
#include "files/flowsheet_file.h"

namespace veskaro {
namespace {

using ClipboardRecordsTest = FilesTest;

// Builds the four-line CR LF header written for each occupied cell; positions are zero-padded to
// three digits, so (5, 6, 501) gives "Position x 005" and "Position y 006".
std::string cell_record(int x, int y, int code) {
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "Fitting\r\nPosition x %03d\r\nPosition y %03d\r\nItem %d\r\n", x, y, code);
  return buffer;
}

TEST_F(ClipboardRecordsTest, CopyWritesEveryOccupiedCellRowByRow) {
  put_component(5, 6, 501);
  component_data.set(5, 6, FIELD_ITEM_NUMBER, "Rohr Ä");
  component_data.set(5, 6, FIELD_KV, "1.5");
  component_data.set(5, 6, FIELD_SELECTION_MARK, KEY_SELECTED);
  put_component(6, 6, 401);  // not selected, inside the rectangle all the same
  put_component(5, 7, 221);
  put_component(9, 9, 501);  // outside the rectangle
  // The rectangle runs from (5, 6) to (6, 8), and the test expects 0 back. Cell (6, 6) is written
  // although it carries no mark, because the rectangle alone decides what is copied, and (9, 9)
  // lies outside it.
  EXPECT_EQ(copy_block_to_clipboard(5, 6, 6, 8), 0);
  // Cells come row by row (y outer, x inner), each header followed by one Data record per
  // non-empty field in field order, the field number as two digits. The 221 footprint fills (6,
  // 7), (5, 8) and (6, 8) with 222 to 224, so those cells are written too.
  const std::string expected = cell_record(5, 6, 501) + "Data\r\nType00\r\nRohr Ä\r\nData\r\nType07\r\n1.5\r\n" +
                               "Data\r\nType50\r\nblau\r\n" + cell_record(6, 6, 401) + cell_record(5, 7, 221) +
                               cell_record(6, 7, 222) + cell_record(5, 8, 223) + cell_record(6, 8, 224);
  EXPECT_EQ(clipboard_record_text(5, 6, 6, 8), expected);
  EXPECT_EQ(clipboard_get_text(), expected);
}

TEST_F(ClipboardRecordsTest, CopyNewPasteRebuildsTheComponentsUnselectedWithTheirDataStates) {
  put_component(10, 20, 101);
  component_data.set(10, 20, FIELD_ITEM_NUMBER, "B-1 Öl");
  component_data.set(10, 20, FIELD_PRESSURE, "200000");
  component_data.set(10, 20, FIELD_MEDIUM, "1");
  component_data.set(10, 20, FIELD_STATE, "5");
  for (int dx = 0; dx < 3; ++dx)
    for (int dy = 0; dy < 5; ++dy) component_data.set(10 + dx, 20 + dy, FIELD_SELECTION_MARK, KEY_SELECTED);
  put_component(11, 30, 501);
  component_data.set(11, 30, FIELD_ITEM_NUMBER, "P");
  // The grid is saved before the copy so that both pastes can be compared against it.
  const CellGrid copied = flow_sheet_grid;
  copy_block_to_clipboard(10, 20, 12, 30);

  // Pasting into the same sheet changes nothing.
  import_components_from_text(SOURCE_CLIPBOARD);
  EXPECT_TRUE(flow_sheet_grid == copied);
  EXPECT_EQ(component_data.get(10, 20, FIELD_PRESSURE), "200000");

  create_model();
  redraw_pause_ms = 0;
  sheet_unsaved = KEY_SHEET_UNSAVED;
  import_components_from_text(SOURCE_CLIPBOARD);
  EXPECT_TRUE(flow_sheet_grid == copied);
  EXPECT_EQ(component_data.get(10, 20, FIELD_ITEM_NUMBER), "B-1 Öl");
  // Numeric fields come back reformatted with sixteen decimals, while tag, medium and state keep
  // their text. The selection marks are dropped and the data state is computed afresh.
  EXPECT_EQ(component_data.get(10, 20, FIELD_PRESSURE), "200000.0000000000000000");
  EXPECT_EQ(component_data.get(10, 20, FIELD_MEDIUM), "1");
  EXPECT_EQ(component_data.get(10, 20, FIELD_STATE), "5");
  EXPECT_EQ(component_data.get(10, 20, FIELD_SELECTION_MARK), "");
  EXPECT_EQ(component_data.get(12, 24, FIELD_SELECTION_MARK), "");
  EXPECT_EQ(component_data.get(10, 20, FIELD_DATA_STATE), KEY_STATIC_AND_DYNAMIC_DATA);
  EXPECT_EQ(component_data.get(11, 30, FIELD_ITEM_NUMBER), "P");
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
}

// The last two members give the expected outcome for the record at (10, 10) and the record at (20,
// 10).
struct StopCase {
  const char* name;
  std::string text;
  bool first_placed;
  bool second_placed;
};

TEST_F(ClipboardRecordsTest, TheReaderSkipsSingleEmptyLinesAndStopsAtAnythingElse) {
  const std::string first = cell_record(10, 10, 501);
  const std::string second = cell_record(20, 10, 501);
  const std::string nine_lines = "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\n";
  // A single empty line is skipped, but two empty lines or foreign text end reading after the
  // first record. The first record must begin within the first ten lines, otherwise nothing is
  // read. A final record with no line end is still read, and a record with a position off the grid
  // is skipped while reading goes on.
  const StopCase cases[] = {
      {"single empty line between records", first + "\r\n" + second, true, true},
      {"two empty lines", first + "\r\n\r\n" + second, true, false},
      {"foreign text", first + "hello\r\n" + second, true, false},
      {"first record on line 10", nine_lines + first + second, true, true},
      {"first record on line 11", nine_lines + "j\r\n" + first + second, false, false},

      {"no line end at all after the last record", first + "Fitting\r\nPosition x 020\r\nPosition y 010\r\nItem 501",
       true, true},
      {"position off the grid", cell_record(0, 10, 501) + second, false, true},
  };
  for (const StopCase& c : cases) {
    create_model();
    redraw_pause_ms = 0;
    read_component_records_text(c.text);
    EXPECT_EQ(flow_sheet_grid[10][10] == 501, c.first_placed) << c.name;
    EXPECT_EQ(flow_sheet_grid[20][10] == 501, c.second_placed) << c.name;
  }
}

TEST_F(ClipboardRecordsTest, AValueOnTheLastLineWithoutLineEndKeepsItsLastCharacter) {
  // The same value is read with and without a trailing CR LF; the last character survives in both
  // cases.
  read_component_records_text(cell_record(10, 10, 501) + "Data\r\nType00\r\nP-12");
  EXPECT_EQ(component_data.get(10, 10, FIELD_ITEM_NUMBER), "P-12");
  create_model();
  read_component_records_text(cell_record(10, 10, 501) + "Data\r\nType00\r\nP-12\r\n");
  EXPECT_EQ(component_data.get(10, 10, FIELD_ITEM_NUMBER), "P-12");
}

struct MediumTextCase {
  const char* medium;
  const char* state;
  const char* medium_after;
  const char* state_after;
};

TEST_F(ClipboardRecordsTest, MediumAndStateArriveAsRoundedWholeNumbers) {
  // Values are rounded to the nearest whole number, with halves going to the even neighbour (2.5
  // gives 2, 8.5 gives 8). A medium that rounds to 0, or one as large as 1e30, leaves the field
  // empty.
  const MediumTextCase cases[] = {
      {"1", "5", "1", "5"},
      {"1.0", "5.0", "1", "5"},
      {"0.5", "5", "", "5"},   // rounds to 0: no medium
      {"2.5", "8.5", "2", "8"},  // halves to the even neighbour
      {"", "9", "", "9"},       // an empty value reads 0
      {"1e30", "4", "", "4"},
  };
  for (const MediumTextCase& c : cases) {
    create_model();
    redraw_pause_ms = 0;
    read_component_records_text(cell_record(10, 10, 311) + "Data\r\nType30\r\n" + c.medium + "\r\nData\r\nType31\r\n" +
                                c.state + "\r\n");
    EXPECT_EQ(component_data.get(10, 10, FIELD_MEDIUM), c.medium_after) << c.medium << "/" << c.state;
    EXPECT_EQ(component_data.get(10, 10, FIELD_STATE), c.state_after) << c.medium << "/" << c.state;
  }
}

TEST_F(ClipboardRecordsTest, FlowSheetFileTextIsReadAsWell) {
  put_component(10, 20, 221);
  component_data.set(10, 20, FIELD_VOLUME_FLOW, "0.5");
  std::string text;
  // The flow-sheet file lines are joined with CR LF and offered as a drop. The 221 footprint comes
  // back complete down to 224 at (11, 21), and the volume flow gets sixteen decimals.
  for (const std::string& line : flowsheet_file_lines()) text += line + "\r\n";
  create_model();
  redraw_pause_ms = 0;
  script_set_drop(DROP_TEXT, text);
  import_components_from_text(SOURCE_DROP);
  EXPECT_EQ(flow_sheet_grid[10][20], 221);
  EXPECT_EQ(flow_sheet_grid[11][21], 224);
  EXPECT_EQ(component_data.get(10, 20, FIELD_VOLUME_FLOW), "0.5000000000000000");
}

TEST_F(ClipboardRecordsTest, MergesIntoEmptyCellsAndFieldsOnly) {
  put_component(10, 10, 511);
  component_data.set(10, 10, FIELD_ITEM_NUMBER, "T-old");
  // The occupied cell keeps its 511 and its tag. Only the empty pressure field is filled.
  read_component_records_text(cell_record(10, 10, 501) + "Data\r\nType00\r\nP-new\r\nData\r\nType02\r\n100000\r\n");
  EXPECT_EQ(flow_sheet_grid[10][10], 511);
  EXPECT_EQ(component_data.get(10, 10, FIELD_ITEM_NUMBER), "T-old");
  EXPECT_EQ(component_data.get(10, 10, FIELD_PRESSURE), "100000.0000000000000000");
  // Field numbers outside 0..60 are no index.
  read_component_records_text(cell_record(10, 10, 501) + "Data\r\nType-1\r\nx\r\nData\r\nType99\r\nx\r\n");
}

TEST_F(ClipboardRecordsTest, EmptyTextsAndUnknownSourcesReadNothing) {
  // A cleared clipboard imports nothing. An unknown source name reads nothing even though a drop
  // text is waiting, and empty or blank-only text places no cell.
  clipboard_clear();
  import_components_from_text(SOURCE_CLIPBOARD);
  script_set_drop(DROP_TEXT, cell_record(10, 10, 501));
  import_components_from_text("somewhere else");
  EXPECT_EQ(flow_sheet_grid[10][10], 0);
  read_component_records_text("");
  read_component_records_text("\r\n\r\n\r\n");
  EXPECT_EQ(flow_sheet_grid[10][10], 0);
}

// Every occupied cell with its code and every non-empty field, as text, for comparing sheets.
std::vector<std::string> sheet_contents() {
  // Cells are visited x outer, y inner, and each cell's code comes before its fields in field
  // order. Two sheets therefore give equal vectors only when they have the same cells, codes and
  // field values.
  std::vector<std::string> contents;
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) {
      if (flow_sheet_grid[x][y] != 0)
        contents.push_back(std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(flow_sheet_grid[x][y]));
      for (int k = 0; k < FIELD_COUNT; ++k)
        if (!component_data.get(x, y, k).empty())
          contents.push_back(std::to_string(x) + "," + std::to_string(y) + " field " + std::to_string(k) + ": " +
                             component_data.get(x, y, k));
    }
  return contents;
}

// Replaces each CR LF with the given line end. Text after the last CR LF is dropped, so the input
// should end with one; for example "a\r\nb\r\n" with "\n" gives "a\nb\n".
std::string with_line_ends(const std::string& crlf_text, const std::string& line_end) {
  std::string text;
  for (std::size_t start = 0, end; (end = crlf_text.find("\r\n", start)) != std::string::npos; start = end + 2)
    text += crlf_text.substr(start, end - start) + line_end;
  return text;
}

TEST_F(ClipboardRecordsTest, CrLfLfAndCrTextsGiveTheSameRecords) {
  put_component(10, 20, 101);
  component_data.set(10, 20, FIELD_ITEM_NUMBER, "B-1 Öl");
  component_data.set(10, 20, FIELD_PRESSURE, "200000");
  component_data.set(10, 20, FIELD_MEDIUM, "1");
  component_data.set(10, 20, FIELD_STATE, "5");
  put_component(11, 30, 501);
  component_data.set(11, 30, FIELD_ITEM_NUMBER, "P 7");
  const std::string crlf = clipboard_record_text(10, 20, 12, 30);
  std::string file_text;
  for (const std::string& line : flowsheet_file_lines()) file_text += line + "\r\n";

  create_model();
  // The expected contents are taken from a read of the CR LF text, so every other line-end form is
  // compared with that result rather than with the original sheet.
  read_component_records_text(crlf);
  const std::vector<std::string> expected = sheet_contents();
  ASSERT_EQ(expected.size(), 15u + 1u + 5u + 2u);  // 16 cells; tag, pressure, medium, state, data states

  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"CR LF", crlf},
      {"LF", with_line_ends(crlf, "\n")},
      {"CR", with_line_ends(crlf, "\r")},
      {"LF without a line end after the last line", with_line_ends(crlf, "\n").substr(0, with_line_ends(crlf, "\n").size() - 1)},
      {"file text with LF", with_line_ends(file_text, "\n")},
      {"file text with CR", with_line_ends(file_text, "\r")},
  };
  for (const Case& c : cases) {
    // Each text is offered once through the clipboard and once as a dropped text, and both must
    // give the same contents.
    for (std::string_view source : {SOURCE_CLIPBOARD, SOURCE_DROP}) {
      SCOPED_TRACE(std::string(c.name) + " from " + std::string(source));
      create_model();
      redraw_pause_ms = 0;
      if (source == SOURCE_CLIPBOARD) clipboard_set_text(c.text);
      if (source == SOURCE_DROP) script_set_drop(DROP_TEXT, c.text);
      import_components_from_text(source);
      EXPECT_EQ(sheet_contents(), expected);
    }
  }
}

// A field value that holds line breaks or a NUL (no field takes them, but a value may come from
// elsewhere) is written as one line, the breaks as blanks, by the file writer and by Copy: read
// back, it is the same component with that one value, and no record of its text is made.
TEST_F(ClipboardRecordsTest, ALineBreakInAValueIsWrittenAsABlank) {
  // The value mixes CR LF, LF, CR and a NUL, arranged to look like a record header. In the written
  // form each break character and the NUL become one blank, so "\r\n" turns into two blanks and
  // "\n" plus NUL before "x" also turn into two.
  const std::string injected = std::string("EVIL\r\nFitting\nPosition x 010\rPosition y 010\nItem 501\n") + '\0' + "x";
  const std::string written = "EVIL  Fitting Position x 010 Position y 010 Item 501  x";
  const std::string path = path_in_folder("injected.txt");
  struct Writer {
    const char* name;
    std::function<std::string()> write;
    std::function<void(const std::string&)> read;
  };
  // The file writer's output is read back as raw bytes in binary mode, and its reader goes through
  // text_file_read_lines, so both paths see the exact bytes. The clipboard writer covers the
  // rectangle from (2, 2) to (189, 189).
  const Writer writers[] = {
      {"flow-sheet file",
       [&] {
         EXPECT_TRUE(write_flowsheet_file(path));
         std::ifstream file(path, std::ios::binary);
         return std::string(std::istreambuf_iterator<char>(file), {});
       },
       [&](const std::string&) {
         std::vector<std::string> lines;
         EXPECT_TRUE(text_file_read_lines(path, lines));
         read_flowsheet_records(lines, false);
       }},
      {"clipboard records", [] { return clipboard_record_text(2, 2, 189, 189); },
       [](const std::string& text) { read_component_records_text(text); }},
  };
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.name);
    create_model();
    put_component(40, 40, 501);
    component_data.set(40, 40, FIELD_ITEM_NUMBER, injected);
    component_data.set(40, 40, FIELD_PRESSURE, "100000");
    const std::string text = writer.write();
    EXPECT_EQ(text.find('\0'), std::string::npos);
    // The cleaned value must stand on a line of its own, ended by CR LF, so that no part of it is
    // taken as a header line.
    EXPECT_NE(text.find(written + "\r\n"), std::string::npos) << "the value on a line of its own";
    create_model();
    writer.read(text);
    // Exactly these four entries are expected: no component appears at (10, 10) from the value's
    // text, and the data state is rebuilt on reading.
    EXPECT_EQ(sheet_contents(), (std::vector<std::string>{"40,40: 501", "40,40 field 0: " + written,
                                                          "40,40 field 2: 100000.0000000000000000",
                                                          "40,40 field 60: mit statischen und dynamischen Daten"}));
  }
}

}  // namespace
}  // namespace veskaro
