// The message window: texts in the three languages, scrolling a reported cell into view, the
// marks, the remembered position and the loop that waits for OK.
#include <gtest/gtest.h>

#include <string>

#include "app/language.h"
#include "app/messages.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "platform/platform.h"
#include "test_support.h"

namespace veskaro {
namespace {

// Each test starts from a reset program with no shown messages and a message position of zero,
// which makes the next message compute its place from the main window.
class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    reset_shown_messages();
    message_window_x = 0;
    message_window_y = 0;
  }
  void TearDown() override {
    // Windows and the sheet picture a failing test may leave open are removed before the script
    // ends.
    for (int w : {WIN_MESSAGE, 2, 1})
      if (window_exists(w)) window_close(w);
    if (sprite_exists(100)) sprite_free(100);
    script_end();
  }

  // The language tables in `language`.
  static void use_language(const char* language) {
    // The language is set before the tables are filled because message_text takes component, field
    // and medium names from those tables.
    ui_language = language;
    fill_component_name_table();
    fill_field_name_table();
    fill_medium_name_table();
  }

  // A main window with its canvas and sheet picture, as start-up builds them, at the start view.
  static void open_sheet_window() {
    // The start view: 40 pixels per cell, scroll 1522, 1654; the canvas at 0, 30 is 725 by 549
    // pixels, the sizes the margin test uses.
    window_inner_width = 840;
    window_inner_height = 620;
    cell_size_px = 40;
    scroll_x = 1522;
    scroll_y = 1654;
    window_open(1, 100, 80, 840, 620, "VESKARO", WINDOW_CAPTION | WINDOW_CLOSE_BOX);
    screen_open_in_window(1, 0, 30, 840 - 115, 620 - 71);
    // Sheet picture 100, into which message marks paint the components.
    sprite_create(100, 4096, 4096);
  }

  // The click on OK that answers one message.
  static void answer_ok() {
    // The OK control of the message window, the event that ends the wait of show_message.
    ScriptEntry ok;
    ok.code = EVENT_CONTROL;
    ok.window = WIN_MESSAGE;
    ok.source_id = MESSAGE_OK;
    script_push(ok);
  }

  // The colour of the sheet picture in the middle of cell (x, y), where the line of a horizontal
  // pipe runs at 40 pixels per cell.
  static std::uint32_t sheet_pixel_of_horizontal_pipe(int x, int y) {
    // Pixel (x*40+20, y*40+20) is the middle of cell (x, y) at 40 pixels per cell.
    return image_get_pixel(100, x * 40 + 20, y * 40 + 20);
  }
};

// ---------------------------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------------------------

struct TextCase {
  const char* language;
  int number;
  const char* expected;
};

TEST_F(MessagesTest, TextsFollowTheInterfaceLanguageAndTheDefault) {
  // Unknown numbers (0, -1, 230, 315) give the unknown text of the language; Spanish has no own
  // unknown text, and an empty or unknown language falls back to English.
  const TextCase cases[] = {
      {"deutsch", 5, "unbekannter Fehler"},
      {"spanisch", 5, "unknown Error"},
      {"englisch", 5, "unknown Error"},
      {"", 8, "The direction of flow is not defined in this line"},
      {"franzoesisch", 8, "The direction of flow is not defined in this line"},
      {"deutsch", 8, "Die Strömungsrichtung ist in dieser Rohrleitung nicht definiert"},
      {"spanisch", 8, "La dirección del flujo en esta tubería no está definido"},
      {"deutsch", 221, "Da sind zwei unterschiedliche Angaben von Nennweite"},
      {"spanisch", 227, "Aquí sólo puede ser condensado"},
      {"englisch", 250, "There are two different types of fluid"},
      {"deutsch", 0, "unbekannter Fehler"},
      {"deutsch", -1, "unbekannter Fehler"},
      {"englisch", 230, "unknown Error"},
      {"englisch", 315, "unknown Error"},
  };
  for (const TextCase& c : cases) {
    use_language(c.language);
    EXPECT_EQ(message_text(c.number), c.expected) << c.language << " " << c.number;
  }
}

TEST_F(MessagesTest, ConnectionTextsJoinSubjectAndSideWord) {
  // Each text joins the subject of the component with a side word; 151 and 152 in Spanish use
  // their own wording rather than the joined form.
  const TextCase cases[] = {
      {"deutsch", 313, "Diese Pumpe ist unten nicht vollständig angeschlossen"},
      {"englisch", 311, "This Pump is not completely connected on the top side"},
      {"spanisch", 614, "Esta Entrada no está completamente conectado en el lado izquierdo"},
      {"englisch", 251, "This heat exchanger is not completely connected on the left side"},
      {"englisch", 252, "This heat exchanger is not completely connected on the right side"},
      {"deutsch", 281, "Dieser Wärmetauscher ist oben nicht vollständig angeschlossen"},
      {"spanisch", 282, "Este intercambiador de calor no está completamente conectado en la parte inferior"},
      {"deutsch", 152, "Dieser Verdampfer/Kondensator ist unten nicht vollständig angeschlossen"},
      {"englisch", 151, "This Evaporator/Condenser is not completely connected on the top side"},
      {"spanisch", 151, "El evaporador/condensador no esta completemente conectado en la parte superior"},
      {"spanisch", 152, "El evaporador/condensador no esta completemente conectado en la parte inferior"},
      {"deutsch", 372, "Dieses Gebläse ist rechts nicht vollständig angeschlossen"},
  };
  for (const TextCase& c : cases) {
    use_language(c.language);
    EXPECT_EQ(message_text(c.number), c.expected) << c.language << " " << c.number;
  }
}

TEST_F(MessagesTest, InsertionsTakeTheFieldLabelOrTheCellsComponentName) {
  use_language("englisch");
  // Field 9 inserts the label Density, field 1 Diameter.
  data_window_field = 9;
  EXPECT_EQ(message_text(203), "To show Density a fluid must be selected before");
  EXPECT_EQ(message_text(26), "There are two different data of Density");
  data_window_field = 1;
  EXPECT_EQ(message_text(41), "There is no calculation of Diameter");
  EXPECT_EQ(message_text(205), "There is no indication of Diameter");

  // 242 names the code of the cell itself; every orientation of the fans carries one name.
  use_language("deutsch");
  // All four codes 351 to 354 insert the same German name, so every orientation gives one text.
  for (int code : {351, 352, 353, 354}) {
    flow_sheet_grid[30][40] = static_cast<ComponentCode>(code);
    EXPECT_EQ(message_text(242, 30, 40), "Der Druck im Eingang des Ventilators ist höher als der Druck im Ausgang");
  }
  use_language("spanisch");
  // The Spanish text is matched exactly as the table joins its parts.
  EXPECT_EQ(message_text(242, 30, 40), "La presión en la entrada del Ventilador esta encima de la La presión de la salida");
  // An empty cell or a cell off the grid inserts an empty name rather than failing.
  use_language("englisch");
  // Cell (500, -3) lies off the grid; the empty name leaves two spaces between the and is, and the
  // unknown field 99 leaves the sentence ending after of.
  EXPECT_EQ(message_text(242, 500, -3), "The pressure at the inlet of the  is higher then the pressure at the outlet");
  data_window_field = 99;
  EXPECT_EQ(message_text(41), "There is no calculation of ");
}

// Every known number in -10 to 1000 must have a text of its own in each language, neither the
// unknown text nor the English one.
TEST_F(MessagesTest, TheTableHoldsItsNumbersInEveryLanguage) {
  int known = 0;
  for (int number = -10; number <= 1000; ++number) {
    if (!message_number_known(number)) continue;
    ++known;
    use_language("englisch");
    const std::string english = message_text(number, 0, 0);
    use_language("deutsch");
    const std::string german = message_text(number, 0, 0);
    use_language("spanisch");
    const std::string spanish = message_text(number, 0, 0);
    EXPECT_NE(english, "unknown Error") << number;
    EXPECT_NE(german, "unbekannter Fehler") << number;
    EXPECT_NE(german, english) << number;
    EXPECT_NE(spanish, english) << number;
  }
  EXPECT_EQ(known, 133);  // the 129 of the checks and calculations, and the four file messages
}

// ---------------------------------------------------------------------------------------------
// Scrolling a cell into view
// ---------------------------------------------------------------------------------------------

struct ScrollCase {
  int x, y;
  int start_x, start_y;
  int expected_x, expected_y;
};

// Cells left of or above the view stop at the same scroll whatever the start: 421 and 2000 both
// end at 339; scroll never drops below 0.
TEST_F(MessagesTest, ScrollingBringsTheCellIntoViewOnePixelAtATime) {
  window_inner_width = 840;
  window_inner_height = 620;
  cell_size_px = 40;
  const ScrollCase cases[] = {
      {47, 48, 1522, 1654, 1522, 1654},  // already in view
      {10, 48, 421, 1654, 339, 1654},    // left of the view: stops at nint(9.475) = 9
      {10, 48, 2000, 1654, 339, 1654},
      {47, 10, 1522, 421, 1522, 339},    // above the view
      {0, 48, 1522, 1654, 0, 1654},      // never below 0
      {47, 1, 1522, 1654, 1522, 0},
  };
  for (const ScrollCase& c : cases) {
    scroll_x = static_cast<std::int16_t>(c.start_x);
    scroll_y = static_cast<std::int16_t>(c.start_y);
    scroll_cell_into_view(c.x, c.y);
    EXPECT_EQ(scroll_x, c.expected_x) << c.x << "," << c.y;
    EXPECT_EQ(scroll_y, c.expected_y) << c.x << "," << c.y;
  }
}

// Scrolling right stops at the first pixel that leaves a cell of margin: for x = 80, at 2536
// round_half_even(3261/40 - 1) = round(80.525) = 81 > 80, while at 2535 it is round(80.5) = 80, so
// only 2536 satisfies both checks.
TEST_F(MessagesTest, ScrollingRightAndDownLeavesAMarginOfACell) {
  window_inner_width = 840;
  window_inner_height = 620;
  cell_size_px = 40;
  for (int x : {80, 150, 200}) {
    scroll_x = 1522;
    scroll_y = 1654;
    scroll_cell_into_view(x, 150);
    EXPECT_LT(x, round_half_even((scroll_x + 725) / 40.0 - 1)) << x;
    EXPECT_GE(x, round_half_even((scroll_x - 1 + 725) / 40.0 - 1)) << "one pixel less would do: " << x;
    // Row 150 lies below the start view, so scroll_y must also have moved down with a cell of
    // margin.
    EXPECT_LT(150, round_half_even((scroll_y + 549) / 40.0 - 1));
  }
}

// ---------------------------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------------------------

TEST_F(MessagesTest, OkClosesTheWindowAfterDroppingOtherEvents) {
  // The left-down and the other control of window 1 come before OK; show_message must consume and
  // drop both, so the script is empty and the last event is the OK control.
  open_sheet_window();
  use_language("englisch");
  ScriptEntry click_on_sheet;
  click_on_sheet.code = EVENT_LEFT_DOWN;
  click_on_sheet.window = 1;
  script_push(click_on_sheet);
  ScriptEntry other_control;
  other_control.code = EVENT_CONTROL;
  other_control.window = 1;
  other_control.source_id = 501;
  script_push(other_control);
  answer_ok();

  EXPECT_EQ(show_message(8, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(event_code, EVENT_CONTROL);
  EXPECT_FALSE(window_exists(WIN_MESSAGE));
  // After the message the main window is enabled again.
  EXPECT_FALSE(window_is_disabled(1));
  EXPECT_EQ(shown_message_count, 1);
  EXPECT_EQ(last_shown_message_number, 8);
  EXPECT_EQ(last_shown_message_text, "The direction of flow is not defined in this line");
}

// The close box ends the wait like OK; the mark and both cells are recorded even without an
// answer.
TEST_F(MessagesTest, CloseBoxEndsTheMessageLikeOk) {
  open_sheet_window();
  ScriptEntry close;
  close.code = EVENT_CLOSE;
  close.window = WIN_MESSAGE;
  script_push(close);
  show_message(96, MARK_TWO_CELLS, 3, 4, 5, 6);
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(event_code, EVENT_CLOSE);
  EXPECT_FALSE(window_exists(WIN_MESSAGE));
  EXPECT_EQ(last_shown_message_mark, MARK_TWO_CELLS);
  EXPECT_EQ(last_shown_message_x2, 5);
  EXPECT_EQ(last_shown_message_y2, 6);
}

// The first place is centred on the main window less 160 pixels and 120 pixels above its inner
// bottom.
TEST_F(MessagesTest, TheFirstMessageIsPlacedByTheMainWindowAndLaterOnesStayWhereTheyWere) {
  open_sheet_window();
  answer_ok();
  show_message(8, 0, 0, 0, 0, 0);
  // The window stood at its first-time place and was not moved, so that place is remembered.
  EXPECT_EQ(message_window_x, window_get_left(1) + window_get_inner_width(1) / 2 - 160);
  EXPECT_EQ(message_window_y, window_get_top(1) + window_get_inner_height(1) - 120);

  // A position the user left is kept.
  message_window_x = 200;
  message_window_y = 150;
  answer_ok();
  show_message(8, 0, 0, 0, 0, 0);
  EXPECT_EQ(message_window_x, 200);
  EXPECT_EQ(message_window_y, 150);
  EXPECT_EQ(shown_message_count, 2);
}

// A two-cell mark keeps the view even when its second cell is far outside; a one-cell mark scrolls
// only when its cell is out of view, here to 339 as in the scroll test.
TEST_F(MessagesTest, MarkTwoNeverScrollsAndMarkOneOnAVisibleCellKeepsTheOffsets) {
  open_sheet_window();
  answer_ok();
  show_message(96, MARK_TWO_CELLS, 2, 2, 190, 190);
  EXPECT_EQ(scroll_x, 1522);
  EXPECT_EQ(scroll_y, 1654);

  answer_ok();
  show_message(8, MARK_ONE_CELL, 47, 48, 0, 0);
  EXPECT_EQ(scroll_x, 1522);
  EXPECT_EQ(scroll_y, 1654);

  answer_ok();
  show_message(8, MARK_ONE_CELL, 10, 48, 0, 0);
  EXPECT_EQ(scroll_x, 339);
  EXPECT_EQ(scroll_y, 1654);
}

// Pipes of code 501 at 40, 42 and 44 in row 45; the marked cells are painted white and the current
// cell red.
TEST_F(MessagesTest, ReportedComponentsEndWhiteAndTheCurrentComponentRed) {
  open_sheet_window();
  // Three horizontal pipes; the current cell is the third.
  for (int x : {40, 42, 44}) flow_sheet_grid[x][45] = 501;
  current_cell_x = 44;
  current_cell_y = 45;
  const std::uint32_t white = colour_compose(255, 255, 255);
  const std::uint32_t red = colour_compose(255, 0, 0);

  answer_ok();
  show_message(9, MARK_TWO_CELLS, 40, 45, 42, 45);
  EXPECT_EQ(sheet_pixel_of_horizontal_pipe(40, 45), white);
  EXPECT_EQ(sheet_pixel_of_horizontal_pipe(42, 45), white);
  EXPECT_EQ(sheet_pixel_of_horizontal_pipe(44, 45), red);

  // Any other mark paints nothing, but the current component is still painted red.
  current_cell_x = 40;
  answer_ok();
  // Mark 7 paints nothing, so 42 stays white from the previous message while the new current cell
  // 40 turns red.
  show_message(9, 7, 42, 45, 0, 0);
  EXPECT_EQ(sheet_pixel_of_horizontal_pipe(40, 45), red);
  EXPECT_EQ(sheet_pixel_of_horizontal_pipe(42, 45), white);
}

}  // namespace
}  // namespace veskaro
