// The item list: the report layout, which cells are listed and in what order, its file and its
// window.
#include <string>

#include "app/language.h"
#include "files/files_fixture.h"
#include "files/item_list.h"

namespace veskaro {
namespace {

class ItemListTest : public FilesTest {
 protected:
  // Runs the base setup and the defaults first, so the values assigned below are the ones the list
  // is built with.
  void SetUp() override {
    FilesTest::SetUp();
    set_default_preferences();
    ui_language = "deutsch";
    // Two decimals: a stored "1.5" is listed as "1.50", and "12345678901234.5" as
    // "12345678901234.50".
    decimal_places = "2";
    // Short names and labels of our own, so that the expected lines show every blank.
    component_names[401] = "Ventil";
    component_names[501] = "Rohr";
    component_names[151] = "Verdampfer/Kondensator";
    component_names[152] = "Verdampfer";
    component_names[153] = "Kondensator";
    component_names[611] = "Eintritt";
    // This name is longer than the 30-character name column, so the long-name test can show that
    // nothing gets cut.
    component_names[121] = "Reaktor mit Heizmantel und Ruehrwerk";  // 36 characters
    field_labels[FIELD_KV] = "kv-Wert";
    field_labels[FIELD_ZETA] = "Zeta-Wert";
    field_labels[FIELD_MEDIUM] = "Medium";
    unit_kv = "m³/h";
    // With an empty unit, a zeta line ends in the two blanks that follow the value column.
    unit_zeta = "";
    medium_names[1][5] = "Wasser";
  }
};

const std::string CRLF = "\r\n";
const std::string INDENT = "        ";
// The rule is the indent plus 52 dashes, 60 characters in all.
const std::string RULE = INDENT + std::string(52, '-');

// The code counts characters, not bytes: every byte that is not a UTF-8 continuation byte
// (10xxxxxx) counts once, so "m³/h" counts 4 of its 5 bytes. Text at or over the width gets no
// blanks. With left set, the blanks go before the text: pad("1.50", 15, true) gives 11 blanks,
// then "1.50".
std::string pad(const std::string& text, int width, bool left) {
  int count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  const std::string blanks(count < width ? width - count : 0, ' ');
  return left ? blanks + text : text + blanks;
}
// The name column is 30 wide, followed by " Nr   " and the item number, which is empty when none
// is set.
std::string header(const std::string& name, const std::string& tag) {
  return INDENT + pad(name, 30, false) + " Nr   " + tag;
}
// The label column is 30 wide, then " :", the value right-aligned in 15 columns, two blanks and
// the unit.
std::string quantity(const std::string& label, const std::string& value, const std::string& unit) {
  return INDENT + pad(label, 30, false) + " :" + pad(value, 15, true) + "  " + unit;
}
// Four line ends close each component's block.
const std::string BLOCK_END = CRLF + CRLF + CRLF + CRLF;

TEST_F(ItemListTest, AnEmptySheetGivesTwoLineEnds) {
  build_item_list_text();
  // Only the two leading line ends remain when nothing is listed.
  EXPECT_EQ(item_list_text, CRLF + CRLF);
}

TEST_F(ItemListTest, AValveWithoutDataShowsBlankValuesBeforeItsUnits) {
  put_component(10, 10, 403);  // listed under the name of 401
  build_item_list_text();
  // Without data, the value column is 15 blanks, so each line keeps its full width before the
  // unit.
  EXPECT_EQ(item_list_text, CRLF + CRLF + header("Ventil", "") + CRLF + RULE + CRLF + quantity("kv-Wert", "", "m³/h") +
                                CRLF + quantity("Zeta-Wert", "", "") + BLOCK_END);
}

TEST_F(ItemListTest, PipesAreListedWithTheirMediumOnlyWhenTheyCarryData) {
  put_component(10, 10, 501);
  put_component(12, 10, 502);
  component_data.set(12, 10, FIELD_MEDIUM, "1");
  component_data.set(12, 10, FIELD_STATE, "5");
  component_data.set(12, 10, FIELD_ZETA, "1.5");
  build_item_list_text();
  const std::string text = item_list_text;
  // The two leading line ends take bytes 0 to 3, so the first header starts at byte 4. Searching
  // again from 5 proves the pipe without data at (10, 10) is not listed.
  EXPECT_EQ(text.find(header("Rohr", "")), 4u);  // only the pipe with data, after two line ends
  EXPECT_EQ(text.find(header("Rohr", ""), 5), std::string::npos);
  // Medium "1" with state "5" is listed by the name in medium_names[1][5].
  EXPECT_NE(text.find(CRLF + RULE + CRLF + INDENT + pad("Medium", 30, false) + " :     Wasser" + CRLF),
            std::string::npos);
  // The stored "1.5" appears with two decimals.
  EXPECT_NE(text.find(quantity("Zeta-Wert", "1.50", "-") + CRLF), std::string::npos);
}

TEST_F(ItemListTest, ComponentsAreListedRowByRowAndOnlyByTheirListedCells) {
  // Rows come before columns: y = 20 is listed before both cells at y = 30, and within y = 30, x =
  // 10 comes before x = 20.
  put_component(50, 20, 401);  // further right but higher up: first
  put_component(10, 30, 401);
  put_component(20, 30, 401);
  component_data.set(50, 20, FIELD_ITEM_NUMBER, "A");
  component_data.set(10, 30, FIELD_ITEM_NUMBER, "B");
  component_data.set(20, 30, FIELD_ITEM_NUMBER, "C");
  put_component(60, 60, 121);  // one block for its fifteen cells
  put_component(70, 70, 503);  // crossings and elbows are not listed
  put_component(71, 70, 521);
  build_item_list_text();
  const std::size_t a = item_list_text.find(header("Ventil", "A"));
  const std::size_t b = item_list_text.find(header("Ventil", "B"));
  const std::size_t c = item_list_text.find(header("Ventil", "C"));
  ASSERT_NE(a, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  int headers = 0;
  // Each hit moves the search one byte on, so every header is counted once. The four are the three
  // valves and the reactor.
  for (std::size_t at = 0; (at = item_list_text.find(" Nr   ", at)) != std::string::npos; ++at) ++headers;
  EXPECT_EQ(headers, 4);
}

TEST_F(ItemListTest, LongNamesAndValuesPushTheRestOfTheLineToTheRight) {
  put_component(10, 10, 121);
  component_data.set(10, 10, FIELD_ITEM_NUMBER, "R1");
  put_component(10, 20, 401);
  component_data.set(10, 20, FIELD_KV, "12345678901234.5");
  build_item_list_text();
  // The 36-character name fills more than the 30 columns, so " Nr   R1" follows it with no
  // padding.
  EXPECT_NE(item_list_text.find(INDENT + "Reaktor mit Heizmantel und Ruehrwerk Nr   R1" + CRLF), std::string::npos);
  // With two decimals the value has 17 characters, more than the 15 columns, so it follows " :"
  // directly.
  EXPECT_NE(item_list_text.find(INDENT + pad("kv-Wert", 30, false) + " :12345678901234.50  m³/h"), std::string::npos);
}

TEST_F(ItemListTest, AnEvaporatorCondenserIsNamedByItsMode) {
  put_component(10, 10, 151);
  build_item_list_text();
  // With no mode set, the name of 151 itself is listed; the modes switch to the names stored under
  // 153 and 152.
  EXPECT_NE(item_list_text.find(header("Verdampfer/Kondensator", "")), std::string::npos);
  component_data.set(10, 10, FIELD_EVAPORATOR_CONDENSER_MODE, MODE_CONDENSER);
  build_item_list_text();
  EXPECT_NE(item_list_text.find(header("Kondensator", "")), std::string::npos);
  component_data.set(10, 10, FIELD_EVAPORATOR_CONDENSER_MODE, MODE_EVAPORATOR);
  build_item_list_text();
  EXPECT_NE(item_list_text.find(header("Verdampfer", "")), std::string::npos);
}

TEST_F(ItemListTest, TheUnitColumnShowsTheStoredGermanLabelInEveryLanguage) {
  ui_language = "englisch";
  put_component(10, 10, 611);
  component_data.set(10, 10, FIELD_PRESSURE, "201325");
  build_item_list_text();
  // The language is English, yet the unit is the German label.
  EXPECT_NE(item_list_text.find("1.00  bar ü" + CRLF), std::string::npos);
  EXPECT_NE(item_list_text.find("  -" + CRLF), std::string::npos);  // the adiabatic exponent
}

TEST_F(ItemListTest, TheFileHoldsTheHeadingAndTheBuiltText) {
  put_component(10, 10, 401);
  build_item_list_text();
  const std::string path = path_in_folder("list.txt");
  script_push_requester_answer(path, 0);
  save_item_list();
  const std::string heading = CRLF + CRLF + "        VESKARO 5.0 - Itemlist:" + CRLF + RULE + CRLF + CRLF + CRLF + CRLF;
  std::string expected_text = item_list_text;
  // In the file, each two-byte "³" becomes the single byte 0xB3.
  for (std::size_t at = 0; (at = expected_text.find("³", at)) != std::string::npos;) expected_text.replace(at, 2, "\xB3");
  // The file holds the heading, the built text and one more line end.
  EXPECT_EQ(file_bytes(path), heading + expected_text + CRLF);

  build_item_list_text();
  // After the model is created again, the text is only its two line ends, so the file ends in
  // three.
  create_model();
  build_item_list_text();
  script_push_requester_answer(path_in_folder("empty.txt"), 0);
  save_item_list();
  EXPECT_EQ(file_bytes(path_in_folder("empty.txt")), heading + CRLF + CRLF + CRLF);
  script_push_requester_answer("", 0);  // cancelled: nothing written
  save_item_list();
}

TEST_F(ItemListTest, TheWindowShowsTheTextAndClosesByItsMenuOrItsCloseBox) {
  // The list window is placed by this main window the first time it opens.
  window_open(1, 100, 80, 840, 620, "main", WINDOW_CAPTION);
  put_component(10, 10, 401);
  build_item_list_text();
  script_push(ScriptEntry{.code = EVENT_SIZE, .window = WIN_ITEM_LIST});
  script_push(ScriptEntry{.code = EVENT_MENU, .window = WIN_ITEM_LIST, .source_id = LIST_MENU_SAVE});
  script_push_requester_answer(path_in_folder("from window.txt"), 0);
  script_push(ScriptEntry{.code = EVENT_MENU, .window = WIN_ITEM_LIST, .source_id = LIST_MENU_CLOSE});
  // A non-zero code shows that closing the list window resets it to 0.
  event_code = 99;
  show_item_list_window();
  EXPECT_FALSE(window_exists(WIN_ITEM_LIST));
  // The main window is enabled again once the list window is gone.
  EXPECT_FALSE(window_is_disabled(1));
  EXPECT_EQ(event_code, 0);
  EXPECT_TRUE(std::filesystem::exists(path_in_folder("from window.txt")));
  EXPECT_NE(item_list_window_x, 0);  // placed at the main window at first, then remembered
  EXPECT_EQ(script_remaining(), 0);

  // The close box alone also ends the window.
  script_push(ScriptEntry{.code = EVENT_CLOSE, .window = WIN_ITEM_LIST});
  show_item_list_window();
  EXPECT_FALSE(window_exists(WIN_ITEM_LIST));
  window_close(1);
}

}  // namespace
}  // namespace veskaro
