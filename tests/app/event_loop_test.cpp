// The main event loop through scripted input: the mouse-to-cell formulas, picking up and placing,
// the palette, pan, zoom, resizing, closing, the right-button routing, marking, Delete and drops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs.h"
#include "datawindow/data_window.h"
#include "main_window_fixture.h"

namespace veskaro {
namespace {

using EventLoopTest = MainWindowTest;

// Types an item tag into the open data window: the field loses the focus, which stores it.
void type_item_tag(const std::string& tag) {
  ScriptEntry e;
  e.code = EVENT_CONTROL;
  e.window = WIN_DATA;
  e.source_id = DATA_VALUE_BASE + FIELD_ITEM_NUMBER;
  e.subkind = CONTROL_FOCUS_LOST;
  e.input_control = DATA_VALUE_BASE + FIELD_ITEM_NUMBER;
  e.input_text = tag;
  script_push(e);
}

// Types an item tag into the open data window, then leaves it with a left release on the sheet.
void leave_data_window_with_tag(const std::string& tag) {
  type_item_tag(tag);
  ScriptEntry e;
  e.code = EVENT_LEFT_UP;
  e.mouse_x = 5;
  e.mouse_y = 5;
  script_push(e);
}

// ---------------------------------------------------------------------------------------------
// Mouse to cell
// ---------------------------------------------------------------------------------------------

TEST_F(EventLoopTest, TheMouseAddressesTheCellShownUnderItAtEveryZoom) {
  // The canvas begins 30 pixels below the top of the inner area and shows sheet pixel
  // (px + scroll_x, py + scroll_y) at its pixel (px, py).
  struct Case {
    float cell;
    int scroll_x, scroll_y;
    int mx, my;
    MouseCell expected;
  };
  const std::vector<Case> cases = {
      {40, 1522, 1654, 100, 100, {40, 43}},  // 1622 / 40 and (100 - 30 + 1654) / 40 = 43.1
      {40, 1522, 1654, 100, 95, {40, 42}},   // the last pixel row of row 42
      {40, 1522, 1654, 100, 96, {40, 43}},   // the first pixel row of row 43
      {40, 1522, 1654, 0, 30, {38, 41}},     // the canvas's top-left pixel
      {10, 0, 0, 5, 30, {0, 0}},             // at 10 pixels a cell the top row is row 0
      {10, 0, 0, 9, 39, {0, 0}},
      {10, 0, 0, 10, 40, {1, 1}},
      {60, 600, 1200, 59, 89, {10, 20}},
      {60, 600, 1200, 60, 90, {11, 21}},
      {46, 1816, 1948, 300, 300, {46, 48}},  // (300 - 30 + 1948) / 46 = 48.2
      {40, -100, -100, 30, 30, {-2, -3}},    // left of and above the sheet: off the grid
      {40, 1522, 1654, -1, -1, {38, 40}},    // the mouse outside still names a cell
  };
  for (const Case& c : cases) {
    cell_size_px = c.cell;
    scroll_x = static_cast<std::int16_t>(c.scroll_x);
    scroll_y = static_cast<std::int16_t>(c.scroll_y);
    EXPECT_EQ(cell_under_mouse(c.mx, c.my), c.expected) << c.cell << ": " << c.mx << "," << c.my;
  }

  // Every zoom the wheel reaches: the first and the last pixel of a cell's square as the canvas
  // shows it both address that cell.
  scroll_x = 1000;
  scroll_y = 1100;
  for (int size = 10; size <= 60; ++size) {
    cell_size_px = static_cast<float>(size);
    const int cx = 1000 / size + 3;
    const int cy = 1100 / size + 2;
    const int left = cx * size - scroll_x;
    const int top = cy * size - scroll_y + CANVAS_TOP;
    EXPECT_EQ(cell_under_mouse(left, top), (MouseCell{cx, cy})) << size;
    EXPECT_EQ(cell_under_mouse(left + size - 1, top + size - 1), (MouseCell{cx, cy})) << size;
    EXPECT_EQ(cell_under_mouse(left - 1, top - 1), (MouseCell{cx - 1, cy - 1})) << size;
  }

  // Far off the sheet the cells leave the grid and read as empty.
  cell_size_px = 40;
  scroll_x = -300;
  scroll_y = -300;
  EXPECT_EQ(code_at_mouse_cell(cell_under_mouse(10, 10)), 0);
  EXPECT_EQ(code_at_mouse_cell({201, 5}), 0);
}

TEST_F(EventLoopTest, AClickPicksUpTheComponentUnderTheMouseAndARightClickOpensThatCellsWindow) {
  put(40, 43, 501);
  put(40, 42, 502);
  // Left click at (100, 100): (40, 43) is taken up and placed at (45, 45) in one action.
  push(EVENT_LEFT_DOWN, 100, 100);
  push(EVENT_LEFT_UP, 100, 100);
  push_placing_click(501, 45, 45);
  run_script();
  EXPECT_EQ(code_at(40, 43), 0);
  EXPECT_EQ(code_at(45, 45), 501);
  EXPECT_EQ(code_at(40, 42), 502);
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  undo_history_steps();
  EXPECT_EQ(code_at(40, 43), 501);
  EXPECT_EQ(code_at(45, 45), 0);

  // Right click at the same point: the data window of the same cell (40, 43).
  push(EVENT_RIGHT_DOWN, 100, 100);
  leave_data_window_with_tag("P-43");
  run_script();
  EXPECT_EQ(component_data.get(40, 43, FIELD_ITEM_NUMBER), "P-43");
  EXPECT_EQ(component_data.get(40, 42, FIELD_ITEM_NUMBER), "");
  EXPECT_FALSE(window_exists(WIN_DATA));
}

TEST_F(EventLoopTest, ALeftClickOnAnEmptyCellOnlyMarksTheSheetUnsaved) {
  put(40, 44, 501);
  const CellGrid before = flow_sheet_grid;
  push(EVENT_LEFT_DOWN, 100, 100);
  push(EVENT_LEFT_UP, 100, 100);
  push(EVENT_MOUSE_MOVE, 100, 100);  // no carrying loop takes this
  main_loop_pass();
  EXPECT_EQ(script_remaining(), 1);
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  EXPECT_TRUE(flow_sheet_grid == before);
  EXPECT_EQ(history_undo_count, 0);
}

TEST_F(EventLoopTest, LeftPressesInThePaletteMarginOrAtTheTopEdgeDoNothing) {
  put(40, 42, 501);
  for (auto [mx, my] : {std::pair{725, 100}, {800, 300}, {100, 24}, {100, 0}, {-1, -1}}) {
    push(EVENT_LEFT_DOWN, mx, my);
    push(EVENT_LEFT_UP, mx, my);
    main_loop_pass();
    EXPECT_EQ(script_remaining(), 1) << mx << "," << my << ": the press took no further event";
    main_loop_pass();
    EXPECT_EQ(sheet_unsaved, "") << mx << "," << my;
    EXPECT_EQ(code_at(40, 42), 501);
  }
}

TEST_F(EventLoopTest, AClickOffTheGridDoesNotIndexTheModel) {
  // The view pushed beyond the sheet's top-left corner: the click's cell is (-2, -3).
  scroll_x = -100;
  scroll_y = -100;
  push(EVENT_LEFT_DOWN, 30, 30);
  push(EVENT_LEFT_UP, 30, 30);
  main_loop_pass();
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  EXPECT_EQ(occupied_cells(), 0);
  push(EVENT_RIGHT_DOWN, 30, 30);
  main_loop_pass();
  EXPECT_FALSE(window_exists(WIN_DATA));
}

// ---------------------------------------------------------------------------------------------
// Palette
// ---------------------------------------------------------------------------------------------

TEST_F(EventLoopTest, APaletteButtonCarriesTheLastChosenComponentOnceTheMouseReachesTheSheet) {
  push_control(WIN_MAIN, 611, 750, 40);
  push(EVENT_MOUSE_MOVE, 760, 200);   // still in the margin
  push_control(WIN_MAIN, 621, 780, 40);  // another button replaces it
  push(EVENT_MOUSE_MOVE, 300, 300);   // the sheet is reached: carrying begins
  push_placing_click(621, 46, 46);
  push_placing_click(621, 48, 46);    // a palette component stays in hand
  push(EVENT_MOUSE_MOVE, 760, 300);   // back to the palette: carrying ends
  run_script();
  EXPECT_EQ(code_at(46, 46), 621);
  EXPECT_EQ(code_at(48, 46), 621);
  EXPECT_EQ(occupied_cells(), 2);
}

TEST_F(EventLoopTest, AnotherPaletteButtonWhileCarryingTakesThatComponentIntoHand) {
  push_control(WIN_MAIN, 501, 750, 40);
  push(EVENT_MOUSE_MOVE, 300, 300);
  push_placing_click(501, 46, 46);
  push_control(WIN_MAIN, 401, 750, 240);  // ends carrying the pipe
  push(EVENT_MOUSE_MOVE, 300, 300);
  push_placing_click(401, 47, 46);
  push(EVENT_MOUSE_MOVE, 760, 300);
  run_script();
  EXPECT_EQ(code_at(46, 46), 501);
  EXPECT_EQ(code_at(47, 46), 401);
  EXPECT_EQ(occupied_cells(), 2);
}

TEST_F(EventLoopTest, AControlEventOfAnotherWindowOrOutsideThePaletteRangeCarriesNothing) {
  push_control(WIN_MAIN, 6906, 300, 300);
  push_control(6, 124, 300, 300);  // a dialog's control numbered like a component
  run_script();
  EXPECT_EQ(statusbar_get_field_text(MAIN_STATUS_BAR, 0), "");
  EXPECT_EQ(occupied_cells(), 0);
}

TEST_F(EventLoopTest, TheCloseBoxWhileChoosingOnThePaletteIsNotLost) {
  put(40, 42, 501);
  sheet_unsaved = std::string(KEY_SHEET_UNSAVED);
  push_control(WIN_MAIN, 611, 750, 40);
  push(EVENT_CLOSE, 780, -1);
  answer_save_question(SAVEQ_CANCEL);
  run_script();
  EXPECT_FALSE(program_ended);
  EXPECT_EQ(code_at(40, 42), 501);
}

// ---------------------------------------------------------------------------------------------
// One branch per pass
// ---------------------------------------------------------------------------------------------

// The press that drops a copied block ends the menu branch; the same pass does not also take it
// as a press on the sheet, so the click does not pick the duplicate up again. Paste is usable as
// soon as Copy has put the records on the clipboard.
TEST_F(EventLoopTest, TheClickThatDropsACopiedBlockDoesNotPickItUpAgain) {
  clipboard_clear();
  put(40, 44, 501);
  mark_component_selected(40, 44);
  selection_exists = std::string(KEY_SELECTION_EXISTS);
  set_menu_state(MENU_STATE_SELECTION_ON);
  ASSERT_TRUE(menu_is_item_disabled(MENU_PASTE));

  // The block's picture ends 35 canvas pixels above the mouse; its cell lands on (44, 44).
  const int mx = 45 * 40 - scroll_x;
  const int my = 45 * 40 + 35 - scroll_y;
  push_menu(MENU_COPY_BLUE);
  push(EVENT_LEFT_DOWN, mx, my);
  push(EVENT_LEFT_UP, mx, my);
  push(EVENT_MOUSE_MOVE, 300, 300);
  run_script();
  EXPECT_EQ(code_at(40, 44), 501);
  EXPECT_EQ(code_at(44, 44), 501);
  EXPECT_EQ(occupied_cells(), 2);
  EXPECT_EQ(history_step, 1);
  EXPECT_EQ(history_continuation[0], "");
  EXPECT_EQ(statusbar_get_field_text(MAIN_STATUS_BAR, 0), "") << "nothing is carried";
  EXPECT_FALSE(menu_is_item_disabled(MENU_PASTE));
  EXPECT_FALSE(toolbar_is_button_disabled(MAIN_TOOLBAR, MENU_TOOLBAR_PASTE));
  EXPECT_NE(clipboard_get_text().find("Item 501"), std::string::npos);
}

// The right click that ends carrying has done its work: it opens no data window of the component
// under the mouse. The close box of the main window while a data window is open closes only that
// window.
TEST_F(EventLoopTest, AnEventThatEndedANestedLoopIsNotHandledAgain) {
  put(40, 44, 501);
  push_control(WIN_MAIN, 501, 750, 40);
  push(EVENT_MOUSE_MOVE, 300, 300);
  push_placing_click(501, 46, 46);
  const auto [px, py] = mouse_in_cell(40, 44);
  push(EVENT_RIGHT_DOWN, px, py);
  run_script();
  EXPECT_EQ(code_at(46, 46), 501);
  EXPECT_FALSE(window_exists(WIN_DATA));

  push(EVENT_RIGHT_DOWN, px, py);
  push(EVENT_CLOSE, 300, 300);
  run_script();
  EXPECT_FALSE(window_exists(WIN_DATA));
  EXPECT_FALSE(program_ended);
}

// ---------------------------------------------------------------------------------------------
// Zoom and pan
// ---------------------------------------------------------------------------------------------

TEST_F(EventLoopTest, OneWheelNotchZoomsInSixStepsKeepingTheMiddleAndClampsAt60And10) {
  struct Case {
    float from;
    int delta;
    float to;
    int scroll_x, scroll_y;
  };
  const std::vector<Case> cases = {
      {40, 120, 46, 1816, 1948},
      {58, 120, 60, 1588, 1722},
      {10, -120, 10, 1522, 1654},
      {41, -120, 35, 1240, 1366},
  };
  for (const Case& c : cases) {
    cell_size_px = c.from;
    scroll_x = 1522;
    scroll_y = 1654;
    ScriptEntry e;
    e.code = EVENT_WHEEL;
    e.word_param = static_cast<std::int64_t>(static_cast<std::uint16_t>(c.delta)) << 16;
    script_push(e);
    main_loop_pass();
    EXPECT_EQ(cell_size_px, c.to) << c.from;
    EXPECT_EQ(scroll_x, c.scroll_x) << c.from;
    EXPECT_EQ(scroll_y, c.scroll_y) << c.from;
  }
}

TEST_F(EventLoopTest, TheZoomRedrawsTheSheetAtTheNewCellSize) {
  put(40, 42, 501);
  mark_component_selected(40, 42);
  ScriptEntry e;
  e.code = EVENT_WHEEL;
  e.word_param = std::int64_t{120} << 16;
  script_push(e);
  main_loop_pass();
  // The pipe's line runs through the middle of its cell, now 46 pixels square; selected: blue.
  EXPECT_EQ(image_get_pixel(SHEET_PICTURE, 40 * 46 + 23, 42 * 46 + 23), colour_compose(100, 100, 255));
  EXPECT_EQ(image_get_pixel(SHEET_PICTURE, 40 * 40 + 20, 42 * 40 + 5), 0u) << "the old picture is gone";
}

TEST_F(EventLoopTest, APanFollowsTheMouseAndStopsAtItsLimitOnOneAxisOnly) {
  push(EVENT_MIDDLE_DOWN, 600, 300);
  push(EVENT_MOUSE_MOVE, 590, 300);
  push(EVENT_MOUSE_MOVE, 300, 300);  // offset -300: first column 45.55, allowed
  push(EVENT_MOUSE_MOVE, 100, 280);  // offset -500 would show column 50.55: x stays at -300
  push(EVENT_MIDDLE_UP, 100, 250);   // y moves on: -50
  main_loop_pass();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(pan_offset_x, -300.0F);
  EXPECT_EQ(pan_offset_y, -50.0F);
  EXPECT_EQ(scroll_x, 1822);
  EXPECT_EQ(scroll_y, 1704);

  // Towards the top-left: the first row shown may not go below 5 (scroll 200 at 40 pixels).
  scroll_x = 1522;
  scroll_y = 400;
  push(EVENT_MIDDLE_DOWN, 300, 300);
  push(EVENT_MOUSE_MOVE, 301, 301);
  push(EVENT_MOUSE_MOVE, 400, 450);  // v = (-400 + 150) / 40 = -6.25: allowed
  push(EVENT_MOUSE_MOVE, 450, 550);  // v = -3.75 > -5: y keeps 150, x goes on to 150
  push(EVENT_RIGHT_DOWN, 450, 550);  // a right press ends the pan, and only the pan
  main_loop_pass();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(scroll_x, 1372);
  EXPECT_EQ(scroll_y, 250);
}

TEST_F(EventLoopTest, AMiddlePressWithoutMoveOrInThePaletteMarginDoesNotPan) {
  push(EVENT_MIDDLE_DOWN, 300, 300);
  push(EVENT_MIDDLE_UP, 300, 300);
  push(EVENT_MIDDLE_DOWN, 730, 300);
  push(EVENT_MOUSE_MOVE, 500, 300);
  run_script();
  EXPECT_EQ(scroll_x, 1522);
  EXPECT_EQ(scroll_y, 1654);
}

// ---------------------------------------------------------------------------------------------
// Window size and close
// ---------------------------------------------------------------------------------------------

TEST_F(EventLoopTest, ASizeChangeIsAppliedAtOnceWithNoButtonHeld) {
  window_resize(WIN_MAIN, 900, 700);
  push(EVENT_SIZE);
  main_loop_pass();
  EXPECT_EQ(resize_pending, "");
  EXPECT_EQ(window_inner_width, 900);
  EXPECT_EQ(window_inner_height, window_get_inner_height(WIN_MAIN));
  EXPECT_EQ(screen_get_width(WIN_MAIN), 900 - 115);
}

// A loop that a branch runs (here the Options dialog of a menu command) takes the main window's
// size events and drops them; once it returns, the canvas takes the window's size. An event
// whose branch runs no loop of its own (a mouse move) leaves the size to the size events.
TEST_F(EventLoopTest, ASizeChangeThatANestedLoopDroppedIsTakenWhenTheLoopReturns) {
  window_resize(WIN_MAIN, 900, 700);
  push(EVENT_MOUSE_MOVE, 10, 10);
  main_loop_pass();
  EXPECT_EQ(window_inner_width, 840);

  push_menu(MENU_OPTIONS);
  push(EVENT_SIZE);  // taken and dropped by the dialog
  script_push(at(EVENT_CLOSE, -1, -1, WIN_OPTIONS));
  main_loop_pass();
  EXPECT_FALSE(window_exists(WIN_OPTIONS));
  EXPECT_EQ(window_inner_width, 900);
  EXPECT_EQ(window_inner_height, window_get_inner_height(WIN_MAIN));
  EXPECT_EQ(screen_get_width(WIN_MAIN), 900 - 115);
}

TEST_F(EventLoopTest, ASizeChangeWithAButtonHeldIsAppliedAtTheNextLeftReleaseMaximisingAtOnce) {
  window_resize(WIN_MAIN, 900, 700);
  ScriptEntry size = at(EVENT_SIZE, -1, -1);
  size.left_button = true;
  script_push(size);
  main_loop_pass();
  EXPECT_EQ(resize_pending, KEY_RESIZE_PENDING);
  EXPECT_EQ(window_inner_width, 840);
  EXPECT_EQ(screen_get_width(WIN_MAIN), 725);
  push(EVENT_MOUSE_MOVE, 10, 10);
  push(EVENT_RIGHT_UP, 10, 10);
  run_script();
  EXPECT_EQ(window_inner_width, 840);

  push(EVENT_LEFT_UP, 10, 10);
  main_loop_pass();
  EXPECT_EQ(resize_pending, "");
  EXPECT_EQ(window_inner_width, 900);
  EXPECT_EQ(window_inner_height, window_get_inner_height(WIN_MAIN));
  EXPECT_EQ(screen_get_width(WIN_MAIN), 900 - 115);

  window_resize(WIN_MAIN, 1000, 760);
  push(EVENT_MAXIMIZE);
  main_loop_pass();
  EXPECT_EQ(window_inner_width, 1000);
  EXPECT_EQ(screen_get_width(WIN_MAIN), 1000 - 115);
  window_resize(WIN_MAIN, 850, 640);
  push(EVENT_RESTORE);
  main_loop_pass();
  EXPECT_EQ(window_inner_width, 850);
}

TEST_F(EventLoopTest, CloseWithCancelGoesOnAndCloseWithoutSavingEndsAndWritesThePreferences) {
  put(40, 42, 501);
  sheet_unsaved = std::string(KEY_SHEET_UNSAVED);
  push(EVENT_CLOSE);
  answer_save_question(SAVEQ_CANCEL);
  run_script();
  EXPECT_FALSE(program_ended);
  EXPECT_EQ(code_at(40, 42), 501);
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  EXPECT_FALSE(std::filesystem::exists(folder_ / PREFERENCES_FILE_NAME));

  // The close box of another window does not end the program.
  ScriptEntry other = at(EVENT_CLOSE, -1, -1, WIN_DATA);
  script_push(other);
  run_script();
  EXPECT_FALSE(program_ended);

  push(EVENT_CLOSE);
  answer_save_question(SAVEQ_DISCARD);
  run_script();
  EXPECT_TRUE(program_ended);
  EXPECT_EQ(program_exit_code, 0);
  EXPECT_TRUE(std::filesystem::exists(folder_ / PREFERENCES_FILE_NAME));
}

// ---------------------------------------------------------------------------------------------
// Right button
// ---------------------------------------------------------------------------------------------

TEST_F(EventLoopTest, TheRightButtonOpensThePaletteDialogThePopupOrTheDataWindow) {
  put(40, 43, 501);
  put(42, 43, 502);
  component_data.set(40, 43, FIELD_ITEM_NUMBER, "P-1");

  // In the palette margin: the palette selection dialog, also while components are selected.
  mark_component_selected(40, 43);
  selection_exists = std::string(KEY_SELECTION_EXISTS);
  push(EVENT_RIGHT_DOWN, 760, 300);
  push_control(WIN_PALETTE_GROUPS, GROUPS_CANCEL);
  main_loop_pass();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_FALSE(window_exists(WIN_PALETTE_GROUPS));

  // On the sheet with a selection: the popup; its item comes as the next menu event.
  push(EVENT_RIGHT_DOWN, 100, 100);
  push_menu(MENU_POPUP_DELETE_BLUE_DATA);
  main_loop_pass();
  EXPECT_EQ(script_remaining(), 1) << "the popup takes no event itself";
  main_loop_pass();
  EXPECT_EQ(component_data.get(40, 43, FIELD_ITEM_NUMBER), "");
  EXPECT_EQ(selection_exists, "");

  // Without a selection: the data window; a right click on another component opens that
  // one's window at once.
  const auto [bx, by] = std::pair{static_cast<int>(42 * 40 + 20) - scroll_x, 100};
  push(EVENT_RIGHT_DOWN, 100, 100);
  type_item_tag("first");
  push(EVENT_RIGHT_DOWN, bx, by);
  leave_data_window_with_tag("second");
  main_loop_pass();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(component_data.get(40, 43, FIELD_ITEM_NUMBER), "first");
  EXPECT_EQ(component_data.get(42, 43, FIELD_ITEM_NUMBER), "second");
  EXPECT_FALSE(window_exists(WIN_DATA));

  // On an empty cell: nothing.
  push(EVENT_RIGHT_DOWN, 300, 300);
  main_loop_pass();
  EXPECT_FALSE(window_exists(WIN_DATA));
}

// ---------------------------------------------------------------------------------------------
// Marking, Delete, drops
// ---------------------------------------------------------------------------------------------

TEST_F(EventLoopTest, ShiftMarkingMarksUntilTheShiftReleaseAndDeleteRemovesTheBlueOnes) {
  put(40, 44, 501);
  put(41, 44, 501);
  put(42, 44, 501);
  put(43, 44, 501);
  const auto [ax, ay] = mouse_in_cell(40, 44);
  const auto [bx, by] = mouse_in_cell(41, 44);
  const auto [cx, cy] = mouse_in_cell(42, 44);
  const auto [dx, dy] = mouse_in_cell(43, 44);
  ScriptEntry shift = at(EVENT_KEY_DOWN, ax, ay);
  shift.shift = true;
  script_push(shift);
  for (ScriptEntry e : {at(EVENT_LEFT_DOWN, ax, ay), at(EVENT_MOUSE_MOVE, bx, by), at(EVENT_LEFT_UP, cx, cy),
                        at(EVENT_MOUSE_MOVE, dx, dy), at(EVENT_KEY_UP, dx, dy), at(EVENT_MOUSE_MOVE, dx, dy)}) {
    e.shift = e.code != EVENT_KEY_UP;
    script_push(e);
  }
  main_loop_pass();
  EXPECT_EQ(script_remaining(), 1) << "the Shift release ends the marking and is consumed";
  // The press itself marks nothing; the events taken after it do, the release included.
  EXPECT_EQ(component_data.get(40, 44, FIELD_SELECTION_MARK), "");
  EXPECT_EQ(component_data.get(41, 44, FIELD_SELECTION_MARK), KEY_SELECTED);
  EXPECT_EQ(component_data.get(42, 44, FIELD_SELECTION_MARK), KEY_SELECTED);
  EXPECT_EQ(component_data.get(43, 44, FIELD_SELECTION_MARK), "");
  EXPECT_EQ(selection_exists, KEY_SELECTION_EXISTS);
  EXPECT_FALSE(menu_is_item_disabled(MENU_CUT_BLUE));
  EXPECT_FALSE(toolbar_is_button_disabled(MAIN_TOOLBAR, MENU_POPUP_DELETE_BLUE));
  main_loop_pass();

  ScriptEntry del = at(EVENT_KEY_DOWN, 10, 10);
  del.del = true;
  script_push(del);
  main_loop_pass();
  EXPECT_EQ(code_at(40, 44), 501);
  EXPECT_EQ(code_at(41, 44), 0);
  EXPECT_EQ(code_at(42, 44), 0);
  EXPECT_EQ(code_at(43, 44), 501);
  EXPECT_EQ(selection_exists, "");
  EXPECT_TRUE(menu_is_item_disabled(MENU_CUT_BLUE));
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);

  // Delete with nothing selected does nothing.
  sheet_unsaved.clear();
  script_push(del);
  main_loop_pass();
  EXPECT_EQ(code_at(40, 44), 501);
  EXPECT_EQ(sheet_unsaved, "");
}

TEST_F(EventLoopTest, DraggingMarksWhatTheMousePassesAndNeverPicksUp) {
  put(40, 44, 501);
  put(41, 44, 501);
  put(44, 44, 501);
  const auto [ax, ay] = mouse_in_cell(39, 44);
  const auto [bx, by] = mouse_in_cell(40, 44);
  const auto [cx, cy] = mouse_in_cell(41, 44);
  push(EVENT_LEFT_DOWN, ax, ay);
  push(EVENT_MOUSE_MOVE, bx, by);
  push(EVENT_MOUSE_MOVE, cx, cy);
  push(EVENT_LEFT_UP, ax, ay);
  main_loop_pass();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(component_data.get(40, 44, FIELD_SELECTION_MARK), KEY_SELECTED);
  EXPECT_EQ(component_data.get(41, 44, FIELD_SELECTION_MARK), KEY_SELECTED);
  EXPECT_EQ(component_data.get(44, 44, FIELD_SELECTION_MARK), "");
  EXPECT_EQ(code_at(40, 44), 501);
  EXPECT_EQ(sheet_unsaved, "");
  EXPECT_EQ(selection_exists, KEY_SELECTION_EXISTS);

  // The next left press clears the selection whatever follows it.
  push(EVENT_LEFT_DOWN, ax, ay);
  push(EVENT_RIGHT_UP, ax, ay);
  main_loop_pass();
  EXPECT_EQ(selection_exists, "");
  EXPECT_EQ(component_data.get(40, 44, FIELD_SELECTION_MARK), "");
  EXPECT_EQ(component_data.get(41, 44, FIELD_SELECTION_MARK), "");
  EXPECT_TRUE(menu_is_item_disabled(MENU_CUT_BLUE));
}

TEST_F(EventLoopTest, DroppedTextIsReadAsComponentRecordsAndOtherFormatsArePassedOver) {
  script_set_drop(DROP_TEXT,
                  "Fitting\r\nPosition x 050\r\nPosition y 051\r\nItem 501\r\n"
                  "Data\r\nType00\r\nP-7\r\n");
  push(EVENT_DROP);
  main_loop_pass();
  EXPECT_EQ(code_at(50, 51), 501);
  EXPECT_EQ(component_data.get(50, 51, FIELD_ITEM_NUMBER), "P-7");
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED) << "the dropped component is work to save";

  script_set_drop(7, "Fitting\r\nPosition x 060\r\nPosition y 060\r\nItem 501\r\n");
  push(EVENT_DROP);
  main_loop_pass();
  EXPECT_EQ(code_at(60, 60), 0);
}

TEST_F(EventLoopTest, ActivatingTheMainWindowEnablesPasteExactlyWhenTheClipboardHoldsText) {
  clipboard_set_text("x");
  push(EVENT_ACTIVATE);
  main_loop_pass();
  EXPECT_FALSE(menu_is_item_disabled(MENU_PASTE));
  clipboard_clear();
  push(EVENT_ACTIVATE);
  main_loop_pass();
  EXPECT_TRUE(menu_is_item_disabled(MENU_PASTE));
  EXPECT_TRUE(toolbar_is_button_disabled(MAIN_TOOLBAR, MENU_TOOLBAR_PASTE));
}

}  // namespace
}  // namespace veskaro
