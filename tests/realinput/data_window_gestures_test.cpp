// The data window and the item list driven with real toolkit input: typing into a field, the
// menus of the main window beside an open data window, Escape, clicks that end the window, and
// the item list's popup.
#include "real_input_fixture.h"

#include "values/units.h"

namespace veskaro {
namespace {

using T = RealInputTest;

constexpr int PIPE_X = 43, PIPE_Y = 46;
constexpr int VALVE_X = 45, VALVE_Y = 46;
constexpr int DIAMETER_FIELD = DATA_VALUE_BASE + FIELD_NOMINAL_DIAMETER;

void pipe_and_valve() {
  ASSERT_TRUE(write_component_footprint(PIPE_X, PIPE_Y, 501));
  ASSERT_TRUE(write_component_footprint(VALVE_X, VALVE_Y, 401));
  component_data.set(VALVE_X, VALVE_Y, FIELD_KV, "25");
  update_data_state(VALVE_X, VALVE_Y);
  redraw_flowsheet();
}

// Clicks into a field of the data window and types a text at its end.
Burst type_into(int control, const char* text) {
  return [control, text] {
    QWidget* field = platform_testing::control_widget(control);
    T::press_widget(field);
    T::release_widget(field);
    for (const char* c = text; *c; ++c) QTest::keyClick(field->window()->windowHandle(), *c);
  };
}
Burst press_escape(int window) { return T::key_click(window, Qt::Key_Escape); }
// A fast click into the main window while the data window has the keyboard: the window manager
// activates the main window while the press is on its way, so the activation and the field's focus
// loss arrive between the press and the release.
Burst also_activate_and_click(QPoint inner, Qt::MouseButton button = Qt::LeftButton) {
  return [inner, button] {
    T::press(WIN_MAIN, inner, button);
    T::activate(WIN_MAIN);
    T::release(WIN_MAIN, inner, button);
  };
}
Burst right_click_on_pipe() { return T::click_at(T::in_cell(PIPE_X, PIPE_Y), Qt::RightButton); }

struct DataWindowGesture {
  const char* name;
  // After the right click that opened the pipe's data window.
  std::function<std::vector<Burst>()> input;
  std::function<void()> expect;
};

std::ostream& operator<<(std::ostream& out, const DataWindowGesture& g) { return out << g.name; }

void expect_open_in_inches_with_80_mm() {
  ASSERT_TRUE(window_exists(WIN_DATA)) << "the data window stays open";
  EXPECT_EQ(unit_diameter, "in");
  EXPECT_TRUE(menu_is_item_checked(4102));
  // 80 mm stored in metres, and shown in inches (80 / 25.4 = 3.1496) with two decimals.
  EXPECT_EQ(component_data.get(PIPE_X, PIPE_Y, FIELD_NOMINAL_DIAMETER), "0.0800000000000000");
  EXPECT_EQ(control_get_text(DIAMETER_FIELD), "3.15") << "the window is built anew in the new unit";
  EXPECT_EQ(control_get_text(DATA_UNIT_BASE + FIELD_NOMINAL_DIAMETER), "in");
}

const DataWindowGesture GESTURES[] = {
    {"UnitChosenFromTheMenuWhileTyping",
     [] { return std::vector<Burst>{type_into(DIAMETER_FIELD, "80"), T::menu(4102)}; },
     expect_open_in_inches_with_80_mm},
    {"UnitChosenAfterTheWindowManagerActivatedTheMainWindow",
     [] { return std::vector<Burst>{type_into(DIAMETER_FIELD, "80"), T::activate_main(), T::menu(4102)}; },
     expect_open_in_inches_with_80_mm},
    {"UnitChosenWithTheActivationArrivingLate",
     [] {
       return std::vector<Burst>{type_into(DIAMETER_FIELD, "80"), [] {
                                   T::choose_menu_item(4102);
                                   T::activate(WIN_MAIN);
                                 }};
     },
     expect_open_in_inches_with_80_mm},
    {"EscapeInAFieldClosesTheWindowAtOnceAfterTheWriteBack",
     [] { return std::vector<Burst>{type_into(DIAMETER_FIELD, "65"), press_escape(WIN_DATA)}; },
     [] {
       EXPECT_FALSE(window_exists(WIN_DATA));
       EXPECT_EQ(component_data.get(PIPE_X, PIPE_Y, FIELD_NOMINAL_DIAMETER), "0.0650000000000000");
     }},
    {"EscapeOnTheWindowWithoutAFieldClosesIt",
     [] { return std::vector<Burst>{press_escape(WIN_DATA)}; }, [] { EXPECT_FALSE(window_exists(WIN_DATA)); }},
    {"TypedValueThenAClickOnTheEmptySheetWritesBackAndCloses",
     [] {
       return std::vector<Burst>{type_into(DIAMETER_FIELD, "50"), also_activate_and_click(T::in_cell(40, 50))};
     },
     [] {
       EXPECT_FALSE(window_exists(WIN_DATA));
       EXPECT_EQ(component_data.get(PIPE_X, PIPE_Y, FIELD_NOMINAL_DIAMETER), "0.0500000000000000");
     }},
    {"RightClickOnAnotherComponentOpensItsWindow",
     [] {
       return std::vector<Burst>{type_into(DIAMETER_FIELD, "50"),
                                 also_activate_and_click(T::in_cell(VALVE_X, VALVE_Y), Qt::RightButton)};
     },
     [] {
       ASSERT_TRUE(window_exists(WIN_DATA));
       EXPECT_EQ(current_cell_x, VALVE_X);
       EXPECT_EQ(control_get_text(DATA_VALUE_BASE + FIELD_KV), "25.00");
       EXPECT_EQ(component_data.get(PIPE_X, PIPE_Y, FIELD_NOMINAL_DIAMETER), "0.0500000000000000");
     }},
};

class DataWindowGestures : public RealInputTest, public ::testing::WithParamInterface<DataWindowGesture> {};

TEST_P(DataWindowGestures, DoWhatTheUserMeant) {
  pipe_and_valve();
  std::vector<Burst> input = {right_click_on_pipe()};
  for (Burst& burst : GetParam().input()) input.push_back(std::move(burst));
  run(input);
  GetParam().expect();
}

INSTANTIATE_TEST_SUITE_P(RealInput, DataWindowGestures, ::testing::ValuesIn(GESTURES),
                         [](const ::testing::TestParamInfo<DataWindowGesture>& info) {
                           return std::string(info.param.name);
                         });

// Which of the data window's keypad keys are missing from it or not shown, as text for a message.
std::string keypad_keys_missing_from_data_window() {
  std::string missing;
  for (int key = KEYPAD_FIRST; key <= KEYPAD_BACK; ++key) {
    QWidget* widget = platform_testing::control_widget(key);
    if (widget == nullptr || widget->window() != T::top(WIN_DATA) || !widget->isVisible())
      missing += std::to_string(key) + " ";
  }
  return missing;
}

// Show Density for air without a pressure asks for the pressure; "Don't know" ends in a message.
// Under the prompt and under the message the data window keeps its whole keypad.
TEST_F(RealInputTest, TheDataWindowKeepsItsKeypadUnderAPromptAndTheMessageAfterIt) {
  constexpr int INLET_X = 42, OUTLET_X = 44, LINE_Y = 46;
  T::put(INLET_X, LINE_Y, 611);
  T::put(43, LINE_Y, 501);
  T::put(OUTLET_X, LINE_Y, 621);
  component_data.set(INLET_X, LINE_Y, FIELD_MEDIUM, MEDIUM_AIR);
  component_data.set(INLET_X, LINE_Y, FIELD_STATE, STATE_GAS);
  component_data.set(INLET_X, LINE_Y, FIELD_TEMPERATURE, "293.15");
  redraw_flowsheet();
  std::string under_prompt = "no prompt", under_message = "no message";
  run({T::click_at(T::in_cell(OUTLET_X, LINE_Y), Qt::RightButton),
       T::click_control(DATA_BUTTON_BASE + FIELD_DENSITY),
       [&under_prompt] {
         if (window_exists(WIN_PROMPT_REQUIRED)) under_prompt = keypad_keys_missing_from_data_window();
       },
       T::click_control(5104),  // Don't know
       [&under_message] {
         if (window_exists(WIN_MESSAGE)) under_message = keypad_keys_missing_from_data_window();
       },
       T::click_control(MESSAGE_OK)});
  EXPECT_EQ(under_prompt, "");
  EXPECT_EQ(under_message, "");
  EXPECT_EQ(last_shown_message_number, 205);
  EXPECT_TRUE(window_exists(WIN_DATA));
}

TEST_F(RealInputTest, RightClickInTheItemListEditorShowsTheItemListPopup) {
  run({T::menu(MENU_ITEM_LIST), [] {
         ASSERT_TRUE(window_exists(WIN_ITEM_LIST));
         QWidget* editor = platform_testing::control_widget(ITEM_LIST_EDITOR);
         ASSERT_NE(editor, nullptr);
         QTest::mouseClick(editor->window()->windowHandle(), Qt::RightButton, {}, T::centre_of(editor));
       }});
  QMenu* popup = platform_testing::popup_menu(ITEM_LIST_POPUP);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(QApplication::activePopupWidget(), popup) << "the item list's own popup, not the editor's edit menu";
  ASSERT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->actions().back()->text(), QString("Save Itemlist"));
  popup->close();
}

}  // namespace
}  // namespace veskaro
