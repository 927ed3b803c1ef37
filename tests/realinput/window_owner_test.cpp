// The windows of the program and the window manager: every window opened while the main window
// exists belongs to it, so that a click on the main window never hides it; the disclaimer, shown
// before the main window exists, has a title bar and no boxes; and a press whose release goes to a
// disabled window does not hold back the window notifications that follow.
#include "real_input_fixture.h"


#include "app/info_windows.h"
#include "thermal/temperature.h"

namespace veskaro {
namespace {

using T = RealInputTest;

constexpr int PIPE_X = 43, PIPE_Y = 46;

// A pipe with both ends open: its speed cannot be calculated, a message says why.
void open_pipe() {
  ASSERT_TRUE(write_component_footprint(PIPE_X, PIPE_Y, 501));
  redraw_flowsheet();
}

Burst right_click_on_pipe() { return T::click_at(T::in_cell(PIPE_X, PIPE_Y), Qt::RightButton); }
// The window manager's close box.
Burst close_box(int window) {
  return [window] {
    ASSERT_TRUE(window_exists(window)) << window;
    T::top(window)->close();
  };
}
Burst escape_in(int window) { return T::key_click(window, Qt::Key_Escape); }

// The window manager keeps a window above the main window when the window names it as its owner.
// The toolkit names the owner to the window manager (WM_TRANSIENT_FOR on X11) for dialog and
// tool windows only, so the kind of window counts as much as its transient parent.
Burst expect_kept_above_main(int window) {
  return [window] {
    ASSERT_TRUE(window_exists(window)) << window;
    EXPECT_EQ(T::handle(window)->transientParent(), T::handle(WIN_MAIN)) << "window " << window;
    const Qt::WindowType kind = T::top(window)->windowType();
    EXPECT_TRUE(kind == Qt::Dialog || kind == Qt::Tool) << "window " << window << " is of kind " << kind;
  };
}

struct OwnedWindow {
  const char* name;
  std::function<void()> prepare;
  // Input that opens the window (a burst may call the routine that opens it: it runs its own
  // loop, which takes the bursts that follow), the windows that must stay above the main window
  // then, and the input that ends them.
  std::function<std::vector<Burst>()> open;
  std::vector<int> windows;
  std::function<std::vector<Burst>()> close;
};

std::ostream& operator<<(std::ostream& out, const OwnedWindow& w) { return out << w.name; }

const OwnedWindow OWNED_WINDOWS[] = {
    {"DataWindow", open_pipe, [] { return std::vector<Burst>{right_click_on_pipe()}; }, {WIN_DATA},
     [] { return std::vector<Burst>{escape_in(WIN_DATA)}; }},
    {"MessageOverTheDataWindow", open_pipe,
     [] {
       return std::vector<Burst>{right_click_on_pipe(), T::click_control(2600 + FIELD_VELOCITY)};
     },
     {WIN_DATA, WIN_MESSAGE},
     [] { return std::vector<Burst>{T::click_control(MESSAGE_OK), escape_in(WIN_DATA)}; }},
    {"ValuePromptRequired", open_pipe,
     [] {
       return std::vector<Burst>{[] { ask_required_value(PIPE_X, PIPE_Y, FIELD_VELOCITY, FIELD_NOMINAL_DIAMETER); }};
     },
     {WIN_PROMPT_REQUIRED}, [] { return std::vector<Burst>{close_box(WIN_PROMPT_REQUIRED)}; }},
    {"ValuePromptHelpful", open_pipe,
     [] {
       return std::vector<Burst>{[] { ask_helpful_value(PIPE_X, PIPE_Y, FIELD_VELOCITY, FIELD_NOMINAL_DIAMETER); }};
     },
     {WIN_PROMPT_HELPFUL}, [] { return std::vector<Burst>{close_box(WIN_PROMPT_HELPFUL)}; }},
    {"TemperatureDirectionQuestion", open_pipe,
     [] {
       return std::vector<Burst>{[] { ask_temperature_direction(PIPE_X, PIPE_Y, SEARCHED_OUTLET_TEMPERATURE); }};
     },
     {WIN_DIRECTION_QUESTION}, [] { return std::vector<Burst>{close_box(WIN_DIRECTION_QUESTION)}; }},
    {"Options", [] {}, [] { return std::vector<Burst>{T::menu(MENU_OPTIONS)}; }, {WIN_OPTIONS},
     [] { return std::vector<Burst>{close_box(WIN_OPTIONS)}; }},
    {"AboutBox", [] {}, [] { return std::vector<Burst>{T::menu(MENU_ABOUT)}; }, {WIN_ABOUT},
     [] { return std::vector<Burst>{close_box(WIN_ABOUT)}; }},
    {"StartWindowFromTheInfoMenu", [] {}, [] { return std::vector<Burst>{T::menu(MENU_START_WINDOW)}; },
     {WIN_START},
     [] {
       return std::vector<Burst>{[] {
         QTest::mouseClick(T::handle(WIN_START), Qt::LeftButton, {}, QPoint(5, 5));
       }};
     }},
    {"PaletteSelection", [] {}, [] { return std::vector<Burst>{T::click_at(T::in_palette_margin(), Qt::RightButton)}; },
     {WIN_PALETTE_GROUPS}, [] { return std::vector<Burst>{close_box(WIN_PALETTE_GROUPS)}; }},
    {"ItemList", [] {}, [] { return std::vector<Burst>{T::menu(MENU_ITEM_LIST)}; }, {WIN_ITEM_LIST},
     [] { return std::vector<Burst>{close_box(WIN_ITEM_LIST)}; }},
    {"UnsavedChangesQuestion",
     [] {
       open_pipe();
       sheet_unsaved = std::string(KEY_SHEET_UNSAVED);
       save_question_enabled = std::string(KEY_YES);
     },
     [] { return std::vector<Burst>{T::menu(MENU_NEW)}; }, {WIN_SAVE_QUESTION},
     [] { return std::vector<Burst>{close_box(WIN_SAVE_QUESTION)}; }},
};

class OwnedWindows : public RealInputTest, public ::testing::WithParamInterface<OwnedWindow> {};

TEST_P(OwnedWindows, StayAboveTheMainWindowAndLeaveItAsItWasWhenTheyClose) {
  const OwnedWindow& w = GetParam();
  w.prepare();
  std::vector<Burst> input = w.open();
  for (int window : w.windows) input.push_back(expect_kept_above_main(window));
  // A click on the main window, as a person makes to bring it forward, leaves every one open.
  input.push_back([] { T::activate(WIN_MAIN); });
  input.push_back([windows = w.windows] {
    for (int window : windows) EXPECT_TRUE(window_exists(window)) << "window " << window;
  });
  for (Burst& burst : w.close()) input.push_back(std::move(burst));
  run(input);

  for (int window : w.windows) EXPECT_FALSE(window_exists(window)) << "window " << window;
  ASSERT_TRUE(window_exists(WIN_MAIN));
  EXPECT_FALSE(window_is_disabled(WIN_MAIN));
  EXPECT_TRUE(T::top(WIN_MAIN)->isVisible());
  EXPECT_EQ(T::handle(WIN_MAIN)->transientParent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(RealInput, OwnedWindows, ::testing::ValuesIn(OWNED_WINDOWS),
                         [](const ::testing::TestParamInfo<OwnedWindow>& info) {
                           return std::string(info.param.name);
                         });

// An owned window opens where the program asked, and reads back the same frame position.
TEST_F(RealInputTest, AnOwnedWindowReadsBackThePositionItWasOpenedAt) {
  window_open_owned(WIN_OPTIONS, 130, 90, 460, 380, "", WINDOW_CAPTION | WINDOW_CLOSE_BOX, WIN_MAIN);
  EXPECT_EQ(window_get_left(WIN_OPTIONS), 130);
  EXPECT_EQ(window_get_top(WIN_OPTIONS), 90);
  EXPECT_EQ(window_get_inner_width(WIN_OPTIONS), 460);
  EXPECT_EQ(window_get_inner_height(WIN_OPTIONS), 380);
  window_close(WIN_OPTIONS);
  EXPECT_TRUE(window_exists(WIN_MAIN));
}

// The disclaimer comes before the main window: it belongs to no window, and it has a title bar
// with no close, minimise or maximise box (a window manager that honours the toolkit's hints
// draws none).
TEST_F(RealInputTest, TheDisclaimerHasATitleBarAndNoBoxes) {
  window_close(WIN_MAIN);
  std::deque<Burst> left = {
      [] {
        ASSERT_TRUE(window_exists(WIN_DISCLAIMER));
        QWidget* disclaimer = T::top(WIN_DISCLAIMER);
        const Qt::WindowFlags flags = disclaimer->windowFlags();
        EXPECT_EQ(disclaimer->windowType(), Qt::Window);
        EXPECT_EQ(T::handle(WIN_DISCLAIMER)->transientParent(), nullptr);
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        for (Qt::WindowType box : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                   Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint,
                                   Qt::WindowContextHelpButtonHint, Qt::FramelessWindowHint})
          EXPECT_FALSE(flags.testFlag(box)) << "flag " << box;
      },
      T::click_control(DISCLAIMER_ACCEPT_ENGLISH)};
  platform_testing::set_idle_hook([&left] {
    if (left.empty()) throw InputDrained{};
    Burst next = std::move(left.front());
    left.pop_front();
    next();
  });
  show_disclaimer();
  platform_testing::set_idle_hook({});
  EXPECT_TRUE(left.empty());
  EXPECT_FALSE(window_exists(WIN_DISCLAIMER));
}

// A right press into the palette margin opens the palette selection, which disables the main
// window; the release then reaches a disabled window and never becomes an event. The press ends
// with it all the same: window notifications that follow reach the program at once, not only
// after the next click.
TEST_F(RealInputTest, AReleaseOnTheDisabledMainWindowEndsItsPress) {
  int pending_after_activation = -1;
  run({T::press_at(T::in_palette_margin(), Qt::RightButton),
       [] {
         ASSERT_TRUE(window_exists(WIN_PALETTE_GROUPS));
         ASSERT_TRUE(window_is_disabled(WIN_MAIN));
         T::release(WIN_MAIN, T::in_palette_margin(), Qt::RightButton);
       },
       [&pending_after_activation] {
         T::activate(WIN_MAIN);
         T::activate(WIN_PALETTE_GROUPS);
         pending_after_activation = platform_testing::pending_events();
       },
       T::click_control(GROUPS_CANCEL)});
  EXPECT_GT(pending_after_activation, 0) << "the activations were held back for a press that had ended";
  EXPECT_FALSE(window_exists(WIN_PALETTE_GROUPS));
  EXPECT_FALSE(window_is_disabled(WIN_MAIN));
}

}  // namespace
}  // namespace veskaro
