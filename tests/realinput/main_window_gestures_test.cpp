// Gestures on the main window made with real toolkit input: each case puts a small sheet down,
// hands the program its input in bursts and checks what the program did.
#include "real_input_fixture.h"

namespace veskaro {
namespace {

// A window that is not the program's: activating it takes the keyboard away from the program's
// windows, as another program or a just-closed dialog does.
class OtherWindow {
 public:
  // Shows a small top-level window of 120 by 80 pixels at (900, 600) that no code of the program
  // owns; each case builds one just before its input and loses it when the case ends.
  OtherWindow() {
    widget_.setWindowTitle("elsewhere");
    widget_.setGeometry(900, 600, 120, 80);
    widget_.show();
  }
  // Activates the window and then processes events, so the program's windows have lost the
  // keyboard before the next burst is handed over, not somewhere during it.
  void activate() {
    widget_.activateWindow();
    QApplication::processEvents();
  }

 private:
  // Held by value, so the window closes and goes away with the OtherWindow at the end of
  // DoWhatTheUserMeant.
  QWidget widget_;
};

// One parameter of the suite: the sheet is laid first, the input is built from it next, and the
// expectations are checked after the run has used up every burst.
struct Gesture {
  const char* name;
  // The sheet before the input.
  std::function<void()> sheet;
  // The input, in bursts; built after the sheet is down.
  std::function<std::vector<Burst>(OtherWindow&)> input;
  // What the program must have done.
  std::function<void()> expect;
};

// Gives the parameter a readable form in failure messages, namely the case's name and nothing
// else.
std::ostream& operator<<(std::ostream& out, const Gesture& g) { return out << g.name; }

// The sheet of most cases: two valves side by side and a pipe with a diameter below them.
constexpr int VALVE_A_X = 42, VALVE_A_Y = 44;
constexpr int VALVE_B_X = 44, VALVE_B_Y = 44;
constexpr int PIPE_X = 43, PIPE_Y = 46;

// Writes the three footprints, gives the pipe its diameter, updates its data state and redraws, so
// the canvas shows the whole sheet before any input arrives.
void two_valves_and_a_pipe() {
  ASSERT_TRUE(write_component_footprint(VALVE_A_X, VALVE_A_Y, 401));
  ASSERT_TRUE(write_component_footprint(VALVE_B_X, VALVE_B_Y, 401));
  ASSERT_TRUE(write_component_footprint(PIPE_X, PIPE_Y, 501));
  // The diameter is stored in metres; the right-click case expects these 0.08 m to appear as
  // "80.00" in the data window.
  component_data.set(PIPE_X, PIPE_Y, FIELD_NOMINAL_DIAMETER, "0.08");
  update_data_state(PIPE_X, PIPE_Y);
  redraw_flowsheet();
}

using T = RealInputTest;

// Bursts that a person's hand makes.
Burst shift_down() { return [] { T::key_press(WIN_MAIN, Qt::Key_Shift); }; }
Burst shift_up() { return [] { T::key_release(WIN_MAIN, Qt::Key_Shift); }; }
Burst delete_key() { return T::key_click(WIN_MAIN, Qt::Key_Delete); }
// The delta is in wheel steps of 120; the zoom cases expect 46, 34 and 52 px for +120, -120 and
// +240, which fits a starting cell of 40 px and 6 px for each step of 120.
Burst wheel_at(QPoint inner, int delta) {
  return [inner, delta] { T::wheel(WIN_MAIN, inner, delta); };
}
// Runs every part inside one burst, so the program gets press, moves, keys and release all queued
// together, as from a fast hand, with no wait in between; the parts are copied into the returned
// burst so that it outlives the argument.
Burst also(std::vector<Burst> parts) {
  return [parts] {
    for (const Burst& part : parts) part();
  };
}
// Where the toolbar is free of buttons, and the middle of a palette button.
QPoint on_toolbar() { return {window_inner_width - 300, 12}; }
// Maps the button's centre into the main window's inner widget, the coordinates that wheel_at and
// the other main-window bursts take.
QPoint on_palette_button(int code) {
  QWidget* button = platform_testing::control_widget(code);
  return button->mapTo(platform_testing::inner_widget(WIN_MAIN), button->rect().center());
}

// Each point is worked out from the current zoom and scroll when it is called, which is why the
// input is built only after the sheet is down.
const QPoint a() { return T::in_cell(VALVE_A_X, VALVE_A_Y); }
const QPoint b() { return T::in_cell(VALVE_B_X, VALVE_B_Y); }
const QPoint pipe() { return T::in_cell(PIPE_X, PIPE_Y); }
// Two columns left of valve A, so a drag from here over A to B covers both valves and stays in row
// 44, above the pipe in row 46.
const QPoint empty_cell() { return T::in_cell(40, 44); }
const Qt::KeyboardModifiers SHIFT = Qt::ShiftModifier;

// Looks only at the valves' anchor cells, not at the rest of their footprints.
bool valves_in_place() {
  return flow_sheet_grid[VALVE_A_X][VALVE_A_Y] == 401 && flow_sheet_grid[VALVE_B_X][VALVE_B_Y] == 401;
}

// The size a person gives the main window while another loop runs, and what the sheet and the
// palette must look like afterwards.
constexpr int RESIZED_WIDTH = 640, RESIZED_HEIGHT = 700;
// Resizes the top-level widget only; the program's own sizes change when its loop takes the
// resulting event.
Burst resize_main_window() {
  return [] { T::top(WIN_MAIN)->resize(RESIZED_WIDTH, RESIZED_HEIGHT); };
}
// Example for 640 by 700: the inner area is 640 by 700, the canvas is 640 minus PALETTE_MARGIN
// wide, and the first palette button stands at 640 minus four button widths.
void expect_sheet_and_palette_follow_the_window() {
  EXPECT_EQ(window_inner_width, RESIZED_WIDTH);
  EXPECT_EQ(window_inner_height, RESIZED_HEIGHT);
  EXPECT_EQ(screen_get_width(WIN_MAIN), RESIZED_WIDTH - PALETTE_MARGIN);
  EXPECT_EQ(screen_get_height(WIN_MAIN), RESIZED_HEIGHT - CANVAS_HEIGHT_MARGIN);
  EXPECT_EQ(platform_testing::control_widget(401)->x(), RESIZED_WIDTH - 4 * PALETTE_BUTTON_SIZE)
      << "the palette stands inside the window";
}

const Gesture GESTURES[] = {
    {"PaletteClickThenOneClickOnTheSheetPlacesOneComponent", [] {},
     [](OtherWindow&) -> std::vector<Burst> {
       // The palette click takes a valve into hand, the move carries it onto the sheet, the left
       // click places one and the right click ends carrying, so no second valve can appear.
       return {T::click_control(401), T::move_to(T::in_cell(45, 47)), T::click_at(T::in_cell(45, 47)),
               T::click_at(T::in_cell(45, 47), Qt::RightButton)};
     },
     [] {
       EXPECT_EQ(cells_with_code(401), 1);
       EXPECT_EQ(occupied_cells(), 1);
     }},
    {"ShiftClickMarksAComponentInsteadOfPickingItUp", two_valves_and_a_pipe,
     [](OtherWindow&) -> std::vector<Burst> { return {shift_down(), T::click_at(a(), Qt::LeftButton, SHIFT), shift_up()}; },
     [] {
       // The click with Shift marks A and leaves it in place, and the marking makes Delete
       // available.
       EXPECT_TRUE(valves_in_place());
       EXPECT_TRUE(component_data.get(VALVE_A_X, VALVE_A_Y, FIELD_SELECTION_MARK) == KEY_SELECTED);
       EXPECT_EQ(selection_exists, KEY_SELECTION_EXISTS);
       EXPECT_FALSE(menu_is_item_disabled(MENU_DELETE_BLUE));
     }},
    {"ShiftClickThenDeleteRemovesTheMarkedComponent", two_valves_and_a_pipe,
     [](OtherWindow&) -> std::vector<Burst> {
       // Shift goes down and up as bursts of their own, so the program waits between the key and
       // the click.
       return {shift_down(), T::click_at(a(), Qt::LeftButton, SHIFT), shift_up(), delete_key()};
     },
     [] {
       // B staying shows that Delete removes only the marked valve.
       EXPECT_EQ(flow_sheet_grid[VALVE_A_X][VALVE_A_Y], 0);
       EXPECT_EQ(flow_sheet_grid[VALVE_B_X][VALVE_B_Y], 401);
       EXPECT_EQ(selection_exists, "");
       EXPECT_EQ(picked_from_sheet, "") << "deleted, not picked up";
       EXPECT_EQ(statusbar_get_field_text(MAIN_STATUS_BAR, 0), "") << "nothing in hand";
     }},
    {"FastShiftClickWithTheKeysInOneBurst", two_valves_and_a_pipe,
     [](OtherWindow&) -> std::vector<Burst> {
       // Both Shift clicks and the key release reach the program in one burst; both valves must
       // still end up marked, since Delete removes both while the pipe stays.
       return {also({shift_down(), T::click_at(a(), Qt::LeftButton, SHIFT), T::click_at(b(), Qt::LeftButton, SHIFT),
                     shift_up()}),
               delete_key()};
     },
     [] {
       EXPECT_EQ(flow_sheet_grid[VALVE_A_X][VALVE_A_Y], 0);
       EXPECT_EQ(flow_sheet_grid[VALVE_B_X][VALVE_B_Y], 0);
       EXPECT_EQ(flow_sheet_grid[PIPE_X][PIPE_Y], 501);
     }},
    {"DragMarkingThenDeleteThenUndo", two_valves_and_a_pipe,
     [](OtherWindow&) -> std::vector<Burst> {
       // The drag marks both valves; Delete removes them, and Undo has to bring them back.
       return {T::press_at(empty_cell()), T::move_to(a()), T::move_to(b()), T::release_at(b()), delete_key(),
               T::menu(MENU_UNDO)};
     },
     [] {
       EXPECT_TRUE(valves_in_place());
       EXPECT_EQ(flow_sheet_grid[PIPE_X][PIPE_Y], 501);
       // Redo being enabled shows that the Undo itself was recorded.
       EXPECT_FALSE(menu_is_item_disabled(MENU_REDO));
     }},
    {"FastDragMarkingInOneBurstThenDelete", two_valves_and_a_pipe,
     [](OtherWindow&) -> std::vector<Burst> {
       return {also({T::press_at(empty_cell()), T::move_to(a()), T::move_to(b()), T::release_at(b())}), delete_key()};
     },
     [] {
       EXPECT_EQ(flow_sheet_grid[VALVE_A_X][VALVE_A_Y], 0);
       EXPECT_EQ(flow_sheet_grid[VALVE_B_X][VALVE_B_Y], 0);
       EXPECT_EQ(flow_sheet_grid[PIPE_X][PIPE_Y], 501);
     }},
    {"WheelOverTheCanvasZooms", [] {}, [](OtherWindow&) -> std::vector<Burst> { return {wheel_at(T::in_cell(45, 46), 120)}; },
     [] { EXPECT_FLOAT_EQ(cell_size_px, 46.0F); }},
    {"WheelOverAPaletteButtonZooms", [] {},
     [](OtherWindow&) -> std::vector<Burst> { return {wheel_at(on_palette_button(401), -120)}; },
     [] { EXPECT_FLOAT_EQ(cell_size_px, 34.0F); }},
    {"WheelOverTheToolbarZooms", [] {}, [](OtherWindow&) -> std::vector<Burst> { return {wheel_at(on_toolbar(), 240)}; },
     [] { EXPECT_FLOAT_EQ(cell_size_px, 52.0F); }},
    {"MiddleButtonPans", [] {},
     [](OtherWindow&) -> std::vector<Burst> {
       // The mouse moves 80 px right and 40 px down in total while the middle button is held.
       const QPoint from(200, 200);
       return {T::press_at(from, Qt::MiddleButton), T::move_to(from + QPoint(40, 0)), T::move_to(from + QPoint(80, 40)),
               T::release_at(from + QPoint(80, 40), Qt::MiddleButton)};
     },
     [] {
       // The view follows the hand: starting from scroll 1522 and 1654, dragging right by 80 and
       // down by 40 lowers each scroll value by that distance.
       EXPECT_EQ(scroll_x, 1522 - 80);
       EXPECT_EQ(scroll_y, 1654 - 40);
     }},
    {"FastMiddleButtonPanInOneBurst", [] {},
     [](OtherWindow&) -> std::vector<Burst> {
       const QPoint from(200, 200);
       // The same pan with press, both moves and release in one burst must end at the same scroll
       // values.
       return {also({T::press_at(from, Qt::MiddleButton), T::move_to(from + QPoint(40, 0)),
                     T::move_to(from + QPoint(80, 40)), T::release_at(from + QPoint(80, 40), Qt::MiddleButton)})};
     },
     [] {
       EXPECT_EQ(scroll_x, 1522 - 80);
       EXPECT_EQ(scroll_y, 1654 - 40);
     }},
    {"RightClickOnACellWithDataOpensItsDataWindow", two_valves_and_a_pipe,
     [](OtherWindow&) -> std::vector<Burst> { return {T::click_at(pipe(), Qt::RightButton)}; },
     [] {
       ASSERT_TRUE(window_exists(WIN_DATA));
       EXPECT_EQ(current_cell_x, PIPE_X);
       EXPECT_EQ(current_cell_y, PIPE_Y);
       // The stored 0.08 m shown in millimetres with two decimals.
       EXPECT_EQ(control_get_text(DATA_VALUE_BASE + FIELD_NOMINAL_DIAMETER), "80.00");
     }},
    {"RightClickOnAPaletteButtonOpensThePaletteSelection", [] {},
     [](OtherWindow&) -> std::vector<Burst> { return {T::click_control(401, Qt::RightButton)}; },
     [] { EXPECT_TRUE(window_exists(WIN_PALETTE_GROUPS)); }},
    {"RightClickBesideThePaletteButtonsOpensThePaletteSelection", [] {},
     [](OtherWindow&) -> std::vector<Burst> { return {T::click_at(T::in_palette_margin(), Qt::RightButton)}; },
     [] { EXPECT_TRUE(window_exists(WIN_PALETTE_GROUPS)); }},
    // The window manager activates the main window when it is clicked after a dialog or another
    // program had the keyboard; the activation arrives while the click is on its way.
    {"ClickAfterAnotherWindowPicksUpTheComponent", two_valves_and_a_pipe,
     [](OtherWindow& other) -> std::vector<Burst> {
       // The other window takes the keyboard first; then the press, the main window's activation
       // and the release share a burst, so the activation arrives between press and release.
       return {[&other] { other.activate(); }, also({T::press_at(a()), T::activate_main(), T::release_at(a())})};
     },
     [] {
       // The click still counts as a plain click on A: the valve leaves its cell and is recorded
       // as picked up from the sheet.
       EXPECT_EQ(flow_sheet_grid[VALVE_A_X][VALVE_A_Y], 0);
       EXPECT_EQ(picked_from_sheet, KEY_PICKED_FROM_SHEET);
     }},
    {"DragMarkingAfterAnotherWindowMarks", two_valves_and_a_pipe,
     [](OtherWindow& other) -> std::vector<Burst> {
       // Here the activation comes in a burst of its own, between the press and the first move of
       // the drag.
       return {[&other] { other.activate(); }, T::press_at(empty_cell()), T::activate_main(), T::move_to(a()),
               T::move_to(b()), T::release_at(b())};
     },
     [] {
       EXPECT_TRUE(T::selected(VALVE_A_X, VALVE_A_Y));
       EXPECT_TRUE(T::selected(VALVE_B_X, VALVE_B_Y));
     }},
    {"RightClickAfterAnotherWindowOpensTheDataWindow", two_valves_and_a_pipe,
     [](OtherWindow& other) -> std::vector<Burst> {
       return {[&other] { other.activate(); },
               also({T::press_at(pipe(), Qt::RightButton), T::activate_main(),
                     T::release_at(pipe(), Qt::RightButton)})};
     },
     [] {
       ASSERT_TRUE(window_exists(WIN_DATA));
       EXPECT_EQ(current_cell_x, PIPE_X);
     }},
    {"RightClickAfterAMenuClosedWithEscapeOpensTheDataWindow", two_valves_and_a_pipe,
     [](OtherWindow&) -> std::vector<Burst> {
       return {[] {
                 // Opens a menu of the bar with a real click, closes it with Escape and requires
                 // that no popup is left before the right click is sent.
                 auto* bar = static_cast<QMenuBar*>(platform_testing::menubar_widget(WIN_MAIN));
                 QAction* units = bar->actions().at(3);
                 QTest::mouseClick(bar->window()->windowHandle(), Qt::LeftButton, {},
                                   bar->mapTo(bar->window(), bar->actionGeometry(units).center()));
                 ASSERT_NE(QApplication::activePopupWidget(), nullptr);
                 QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
                 ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
               },
               T::click_at(pipe(), Qt::RightButton)};
     },
     [] { EXPECT_TRUE(window_exists(WIN_DATA)) << "the menu's Escape does not close the next data window"; }},
    {"ResizeByTheWindowManagerIsAppliedWhenItArrives", [] {},
     [](OtherWindow&) -> std::vector<Burst> { return {[] { T::top(WIN_MAIN)->resize(900, 700); }}; },
     [] {
       // Without another loop running and with no button held, the new size reaches the inner
       // area, the canvas and the palette straight away.
       EXPECT_EQ(window_inner_width, 900);
       EXPECT_EQ(window_inner_height, 700);
       EXPECT_EQ(screen_get_width(WIN_MAIN), 900 - PALETTE_MARGIN);
       EXPECT_EQ(platform_testing::control_widget(401)->x(), 900 - 4 * PALETTE_BUTTON_SIZE);
     }},
    {"ResizeAfterAMenuCommandIsAppliedWhenItArrives", [] {},
     [](OtherWindow&) -> std::vector<Burst> {
       // The click on the menu item ends with its release inside the menu; the size must still be
       // applied, so the program must not think a button is held.
       return {T::menu(MENU_SELECT_ALL), [] { T::top(WIN_MAIN)->resize(900, 700); }};
     },
     [] { EXPECT_EQ(window_inner_width, 900) << "the release went to the menu, yet no button is held"; }},
    {"ResizeWhileTheLeftButtonIsHeldWaitsForTheRelease", [] {},
     [](OtherWindow&) -> std::vector<Burst> {
       // The run ends with the button still down, so the default width is expected to remain.
       return {T::press_at(empty_cell()), [] { T::top(WIN_MAIN)->resize(900, 700); }};
     },
     [] { EXPECT_EQ(window_inner_width, DEFAULT_WINDOW_WIDTH); }},
    {"ResizeWhileTheLeftButtonIsHeldIsAppliedAtTheRelease", [] {},
     [](OtherWindow&) -> std::vector<Burst> {
       // Once the release arrives, the waiting size is applied.
       return {T::press_at(empty_cell()), [] { T::top(WIN_MAIN)->resize(900, 700); }, T::release_at(empty_cell())};
     },
     [] { EXPECT_EQ(window_inner_width, 900); }},
    // A size change made while another loop runs (the data window, carrying, a dialog) reaches
    // the sheet and the palette once that loop returns: narrower and taller than at the start.
    {"ResizeWhileTheDataWindowIsOpenIsTakenWhenItCloses", two_valves_and_a_pipe,
     [](OtherWindow&) -> std::vector<Burst> {
       // The right click opens the data window, whose loop is running when the resize arrives;
       // only closing it lets the new size reach the sheet.
       return {T::click_at(pipe(), Qt::RightButton), resize_main_window(), [] { T::top(WIN_DATA)->close(); }};
     },
     [] {
       EXPECT_FALSE(window_exists(WIN_DATA));
       expect_sheet_and_palette_follow_the_window();
     }},
    {"ResizeWhileCarryingFromThePaletteIsTakenWhenCarryingEnds", [] {},
     [](OtherWindow&) -> std::vector<Burst> {
       // The resize comes while the valve is carried from the palette; the size is expected to be
       // taken once the right click ends carrying.
       return {T::click_control(401), T::move_to(T::in_cell(45, 47)), resize_main_window(),
               T::click_at(T::in_cell(45, 47)), T::click_at(T::in_cell(45, 47), Qt::RightButton)};
     },
     [] {
       EXPECT_EQ(cells_with_code(401), 1);
       expect_sheet_and_palette_follow_the_window();
     }},
    {"ResizeWhileCarryingAPickedUpComponentIsTakenWhenItIsSetDown", two_valves_and_a_pipe,
     [](OtherWindow&) -> std::vector<Burst> {
       // The click on A picks the valve up; the second click sets it down at (45, 48), so two
       // valves exist and A's cell is empty.
       return {T::click_at(a()), resize_main_window(), T::move_to(T::in_cell(45, 48)), T::click_at(T::in_cell(45, 48))};
     },
     [] {
       EXPECT_EQ(cells_with_code(401), 2);
       EXPECT_EQ(flow_sheet_grid[VALVE_A_X][VALVE_A_Y], 0) << "moved";
       expect_sheet_and_palette_follow_the_window();
     }},
    {"ResizeWhileADialogIsOpenIsTakenWhenItCloses", [] {},
     [](OtherWindow&) -> std::vector<Burst> {
       // The Options dialog's loop is running when the resize arrives; closing the dialog hands
       // the new size to the main window.
       return {T::menu(MENU_OPTIONS), resize_main_window(), [] { T::top(WIN_OPTIONS)->close(); }};
     },
     [] {
       EXPECT_FALSE(window_exists(WIN_OPTIONS));
       expect_sheet_and_palette_follow_the_window();
     }},
    {"ShiftMarkingEndsWhenTheProgramLosesTheKeyboard", two_valves_and_a_pipe,
     [](OtherWindow& other) -> std::vector<Burst> {
       // Shift is never released; losing the keyboard to the other window has to end the marking,
       // so that Select All then marks B and the pipe.
       return {shift_down(), T::click_at(a(), Qt::LeftButton, SHIFT), [&other] { other.activate(); },
               T::menu(MENU_SELECT_ALL)};
     },
     [] {
       EXPECT_TRUE(T::selected(VALVE_B_X, VALVE_B_Y)) << "the menu works again";
       EXPECT_TRUE(T::selected(PIPE_X, PIPE_Y));
     }},
    {"ShiftMarkingEndsWhenShiftIsSeenUpOnTheNextEvent", two_valves_and_a_pipe,
     [](OtherWindow&) -> std::vector<Burst> {
       // No key release is sent at all; the plain click on B carries no Shift modifier, and that
       // alone has to end the marking.
       return {shift_down(), T::click_at(a(), Qt::LeftButton, SHIFT), T::click_at(b())};
     },
     [] {
       EXPECT_FALSE(T::selected(VALVE_A_X, VALVE_A_Y)) << "a plain click ends the selection";
       EXPECT_EQ(flow_sheet_grid[VALVE_B_X][VALVE_B_Y], 0) << "and picks up the component under the mouse";
     }},
};

class MainWindowGestures : public RealInputTest, public ::testing::WithParamInterface<Gesture> {};

// The sheet comes first because the input's points are computed when input() is called; the other
// window exists for the whole run.
TEST_P(MainWindowGestures, DoWhatTheUserMeant) {
  const Gesture& gesture = GetParam();
  gesture.sheet();
  OtherWindow other;
  run(gesture.input(other));
  gesture.expect();
}

// Each case's test name is its Gesture name, so names must be unique and consist of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(RealInput, MainWindowGestures, ::testing::ValuesIn(GESTURES),
                         [](const ::testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veskaro
