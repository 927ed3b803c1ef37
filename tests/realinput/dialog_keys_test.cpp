// Enter and Escape typed into the program's dialogs with real toolkit input, and the Escape that
// ends the data window: only one pressed while the window is open counts.
#include "real_input_fixture.h"

#include <QFileDialog>
#include <QPlainTextEdit>
#include <QTimer>

#include "app/dialogs.h"
#include "app/info_windows.h"
#include "datawindow/calculation_run.h"
#include "hydraulics/hydraulics.h"
#include "thermal/temperature.h"
#include "timed_answers.h"
#include "values/number_text.h"

namespace veskaro {
namespace {

using T = RealInputTest;

// --- a dialog answered by keys -----------------------------------------------------------------

// A key typed into the window that has the keyboard focus, as the desktop delivers it.
void type_key(int window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(T::handle(window), key, modifiers);
}
void type_text(int window, const char* text) {
  for (const char* c = text; *c; ++c) QTest::keyClick(T::handle(window), *c);
}

// Runs a dialog: `open` builds it and runs its loop; once its window `window` shows, `input` is
// sent to it. A dialog still open after a few seconds is closed through the desktop and with a
// click (which ends the start window), and the run counts as timed out.
// Returns false then.
bool answer_dialog(int window, const std::function<void()>& open, const std::function<void()>& input) {
  bool sent = false;
  bool timed_out = false;
  QTimer feeder;
  feeder.setInterval(5);
  QObject::connect(&feeder, &QTimer::timeout, [&] {
    if (sent || !window_exists(window) || !T::top(window)->isVisible()) return;
    sent = true;
    input();
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  watchdog.setInterval(5000);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    timed_out = true;
    if (!window_exists(window)) return;
    T::top(window)->close();
    if (window_exists(window)) QTest::mouseClick(T::handle(window), Qt::LeftButton, {}, QPoint(2, 2));
  });
  feeder.start();
  watchdog.start();
  open();
  return sent && !timed_out;
}

// The title of the file requester that the last dialog opened ("" when none); each requester is
// cancelled as soon as it shows.
std::string requester_title;

void cancel_requesters(QTimer& timer) {
  requester_title.clear();
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      requester_title = dialog->windowTitle().toStdString();
      dialog->reject();
    }
  });
  timer.start();
}

constexpr int CELL_X = 43, CELL_Y = 46;
constexpr int PROMPT_VALUE = 5006, PROMPT_DONT_KNOW = 5104;

struct DialogKeyCase {
  const char* name;
  int window;
  std::function<void()> open;
  std::function<void()> input;  // typed once the window shows
  std::function<void()> expect;
};

std::ostream& operator<<(std::ostream& out, const DialogKeyCase& c) { return out << c.name; }

void message() { show_message(MSG_VALVE_KV_TOO_SMALL, 0, 0, 0, 0, 0); }
void temperature_prompt() {
  ask_required_value(CELL_X, CELL_Y, FIELD_VOLUME_FLOW, FIELD_TEMPERATURE);
}
void direction_question() { ask_temperature_direction(CELL_X, CELL_Y, SEARCHED_OUTLET_TEMPERATURE); }
void unsaved_question() {
  sheet_unsaved = std::string(KEY_SHEET_UNSAVED);
  ask_save_unsaved_flowsheet();
}
void german_chosen_in_options() {
  control_set_state(OPTIONS_GERMAN, 1);
}
void vessels_unticked() { control_set_state(GROUPS_CHECK_BOXES[0], 0); }

const DialogKeyCase DIALOG_KEYS[] = {
    {"MessageEnterPressesOk", WIN_MESSAGE, message, [] { type_key(WIN_MESSAGE, Qt::Key_Return); },
     [] {
       EXPECT_EQ(event_code, EVENT_CONTROL);
       EXPECT_EQ(event_get_source_id(), MESSAGE_OK);
     }},
    {"MessageKeypadEnterPressesOk", WIN_MESSAGE, message,
     [] { type_key(WIN_MESSAGE, Qt::Key_Enter, Qt::KeypadModifier); },
     [] { EXPECT_EQ(event_get_source_id(), MESSAGE_OK); }},
    // A click on the disabled main window brings it to the front; the message takes the keyboard
    // back, so that Enter still answers it.
    {"MessageTakesTheKeyboardBackFromTheMainWindow", WIN_MESSAGE, message,
     [] {
       ASSERT_TRUE(window_is_disabled(WIN_MAIN));
       T::activate(WIN_MAIN);
       QTest::qWait(50);
       ASSERT_EQ(QApplication::activeWindow(), T::top(WIN_MESSAGE));
       QTest::keyClick(QApplication::activeWindow(), Qt::Key_Return);
     },
     [] {}},
    {"MessageEscapePressesOk", WIN_MESSAGE, message, [] { type_key(WIN_MESSAGE, Qt::Key_Escape); },
     [] {
       EXPECT_EQ(event_code, EVENT_CONTROL);
       EXPECT_EQ(event_get_source_id(), MESSAGE_OK);
     }},
    {"PromptEnterInTheFieldAcceptsTheTypedValue", WIN_PROMPT_REQUIRED, temperature_prompt,
     [] {
       ASSERT_EQ(control_get_focus(), PROMPT_VALUE);
       type_text(WIN_PROMPT_REQUIRED, "2,5");
       type_key(WIN_PROMPT_REQUIRED, Qt::Key_Return);
     },
     [] {
       // 2.5 °C in kelvin.
       EXPECT_NEAR(read_decimal_number(result_text), 275.65, 1e-9) << result_text;
       EXPECT_EQ(event_get_source_id(), 5106);
     }},
    {"PromptKeypadEnterAcceptsTheTypedValue", WIN_PROMPT_REQUIRED, temperature_prompt,
     [] {
       type_text(WIN_PROMPT_REQUIRED, "10");
       type_key(WIN_PROMPT_REQUIRED, Qt::Key_Enter, Qt::KeypadModifier);
     },
     [] { EXPECT_NEAR(read_decimal_number(result_text), 283.15, 1e-9) << result_text; }},
    {"PromptEnterOnTheFocusedDontKnowPressesIt", WIN_PROMPT_REQUIRED, temperature_prompt,
     [] {
       type_text(WIN_PROMPT_REQUIRED, "10");
       control_set_focus(PROMPT_DONT_KNOW);
       type_key(WIN_PROMPT_REQUIRED, Qt::Key_Return);
     },
     [] {
       EXPECT_EQ(result_text, "");
       EXPECT_EQ(event_get_source_id(), PROMPT_DONT_KNOW);
     }},
    {"PromptEscapeInTheFieldCancels", WIN_PROMPT_REQUIRED, temperature_prompt,
     [] {
       type_text(WIN_PROMPT_REQUIRED, "10");
       type_key(WIN_PROMPT_REQUIRED, Qt::Key_Escape);
     },
     [] { EXPECT_EQ(result_text, ANSWER_CANCEL); }},
    {"AboutBoxEnterPressesOk", WIN_ABOUT, show_about_box, [] { type_key(WIN_ABOUT, Qt::Key_Return); },
     [] {
       EXPECT_EQ(event_code, EVENT_CONTROL);
       EXPECT_EQ(event_get_source_id(), ABOUT_OK);
     }},
    {"AboutBoxEscapeActsAsTheCloseBox", WIN_ABOUT, show_about_box, [] { type_key(WIN_ABOUT, Qt::Key_Escape); },
     [] { EXPECT_EQ(event_code, EVENT_CLOSE); }},
    {"UnsavedQuestionEnterSaves", WIN_SAVE_QUESTION, unsaved_question,
     [] { type_key(WIN_SAVE_QUESTION, Qt::Key_Return); },
     [] {
       // Save goes through the save-as requester; cancelled there, the sheet stays unsaved.
       EXPECT_FALSE(requester_title.empty()) << "Save asks for the file";
       EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
     }},
    {"UnsavedQuestionEscapeCancels", WIN_SAVE_QUESTION, unsaved_question,
     [] { type_key(WIN_SAVE_QUESTION, Qt::Key_Escape); },
     [] {
       EXPECT_TRUE(requester_title.empty());
       EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
       EXPECT_EQ(event_get_source_id(), SAVEQ_CANCEL);
     }},
    {"DirectionQuestionEnterPressesOk", WIN_DIRECTION_QUESTION, direction_question,
     [] { type_key(WIN_DIRECTION_QUESTION, Qt::Key_Return); },
     [] { EXPECT_EQ(result_text, DIRECTION_OUTLET_HIGHER); }},
    {"DirectionQuestionEscapeCancels", WIN_DIRECTION_QUESTION, direction_question,
     [] { type_key(WIN_DIRECTION_QUESTION, Qt::Key_Escape); },
     [] {
       EXPECT_EQ(result_text, ANSWER_DIRECTION_CANCEL);
       EXPECT_EQ(event_get_source_id(), DIRECTION_CANCEL);
     }},
    {"OptionsEnterAppliesTheChoice", WIN_OPTIONS, show_options_dialog,
     [] {
       german_chosen_in_options();
       type_key(WIN_OPTIONS, Qt::Key_Return);
     },
     [] { EXPECT_EQ(ui_language, KEY_LANGUAGE_GERMAN); }},
    {"OptionsEscapeCancelsTheChoice", WIN_OPTIONS, show_options_dialog,
     [] {
       german_chosen_in_options();
       type_key(WIN_OPTIONS, Qt::Key_Escape);
     },
     [] { EXPECT_EQ(ui_language, KEY_LANGUAGE_ENGLISH); }},
    {"PaletteChoiceEnterAppliesIt", WIN_PALETTE_GROUPS, show_palette_families_dialog,
     [] {
       vessels_unticked();
       type_key(WIN_PALETTE_GROUPS, Qt::Key_Return);
     },
     [] { EXPECT_EQ(palette_show_vessels, KEY_NOT_SET); }},
    {"PaletteChoiceEscapeCancelsIt", WIN_PALETTE_GROUPS, show_palette_families_dialog,
     [] {
       vessels_unticked();
       type_key(WIN_PALETTE_GROUPS, Qt::Key_Escape);
     },
     [] { EXPECT_EQ(palette_show_vessels, KEY_SET); }},
    {"ItemListEnterBeginsALineInTheEditorAndEscapeCloses", WIN_ITEM_LIST, show_item_list_window,
     [] {
       auto* editor = qobject_cast<QPlainTextEdit*>(platform_testing::control_widget(ITEM_LIST_EDITOR));
       ASSERT_NE(editor, nullptr);
       control_set_focus(ITEM_LIST_EDITOR);
       const int lines = editor->blockCount();
       type_key(WIN_ITEM_LIST, Qt::Key_Return);
       EXPECT_TRUE(window_exists(WIN_ITEM_LIST));
       EXPECT_EQ(editor->blockCount(), lines + 1) << "Enter is the editor's";
       type_key(WIN_ITEM_LIST, Qt::Key_Escape);
     },
     [] {}},
    {"StartWindowEnterEndsIt", WIN_START, show_start_picture, [] { type_key(WIN_START, Qt::Key_Return); },
     [] {}},
    {"StartWindowEscapeEndsIt", WIN_START, show_start_picture, [] { type_key(WIN_START, Qt::Key_Escape); },
     [] {}},
};

class DialogKeys : public RealInputTest, public ::testing::WithParamInterface<DialogKeyCase> {};

TEST_P(DialogKeys, EnterPressesTheDefaultAndEscapeCancels) {
  const DialogKeyCase& c = GetParam();
  ASSERT_TRUE(write_component_footprint(CELL_X, CELL_Y, 501));
  QTimer requesters;
  cancel_requesters(requesters);
  result_text = "unanswered";
  ASSERT_TRUE(answer_dialog(c.window, c.open, c.input)) << "the key did not end the dialog";
  EXPECT_FALSE(window_exists(c.window));
  c.expect();
  // The key was the dialog's: nothing of it is left for the loops that follow.
  EXPECT_FALSE(keyboard_escape_pressed_since_last_query());
  EXPECT_FALSE(keyboard_is_key_down(KEY_ESCAPE));
}

INSTANTIATE_TEST_SUITE_P(RealInput, DialogKeys, ::testing::ValuesIn(DIALOG_KEYS),
                         [](const ::testing::TestParamInfo<DialogKeyCase>& info) {
                           return std::string(info.param.name);
                         });

// --- a key held down ---------------------------------------------------------------------------

// Enter held down, as the desktop delivers it: its press, then while it is held a release and a
// press marked as repeated, again and again, and at last its release.
void press_enter_held(int window, bool repeated) {
  QTest::simulateEvent(T::handle(window), true, Qt::Key_Return, {}, "\r", repeated);
}
void release_enter_held(int window, bool repeated) {
  QTest::simulateEvent(T::handle(window), false, Qt::Key_Return, {}, "\r", repeated);
}

bool message_open(int count) {
  return window_exists(WIN_MESSAGE) && T::top(WIN_MESSAGE)->isVisible() && shown_message_count == count;
}

TEST_F(RealInputTest, AHeldEnterPressesTheDefaultButtonOnce) {
  // Two messages in a row, as two checks report them. Enter held down on the first presses its
  // OK; the key goes on repeating while the second opens, which stays open until Enter is
  // pressed anew.
  reset_shown_messages();
  TimedAnswers held("two messages answered by a held Enter",
                    {[] {
                       if (!message_open(1)) return false;
                       press_enter_held(WIN_MESSAGE, false);
                       return true;
                     },
                     [] {
                       if (!message_open(2)) return false;
                       for (int repeat = 0; repeat < 5; ++repeat) {
                         release_enter_held(WIN_MESSAGE, true);
                         press_enter_held(WIN_MESSAGE, true);
                       }
                       return true;
                     },
                     [] {
                       if (!message_open(2)) return false;
                       release_enter_held(WIN_MESSAGE, false);
                       return true;
                     },
                     [] {
                       if (!message_open(2)) return false;
                       type_key(WIN_MESSAGE, Qt::Key_Return);
                       return true;
                     }});
  show_message(MSG_VALVE_KV_TOO_SMALL, 0, 0, 0, 0, 0);
  show_message(MSG_VALVE_KV_TOO_SMALL, 0, 0, 0, 0, 0);
  EXPECT_TRUE(held.done()) << "the repeated Enter pressed OK of the second message";
  EXPECT_EQ(shown_message_count, 2);
  EXPECT_FALSE(window_exists(WIN_MESSAGE));
  EXPECT_EQ(event_get_source_id(), MESSAGE_OK);
}

// --- the Escape that ends the data window ------------------------------------------------------

// Forgetting Escape covers the latch, the key still held now and the key as it was held at an
// event that waits in the queue; the next press counts again.
TEST_F(RealInputTest, ForgottenEscapeCountsNoLongerUntilItIsPressedAnew) {
  keyboard_escape_pressed_since_last_query();
  T::key_press(WIN_MAIN, Qt::Key_Escape);
  T::key_press(WIN_MAIN, Qt::Key_Shift);
  ASSERT_EQ(event_poll(), EVENT_KEY_DOWN);
  ASSERT_EQ(event_get_word_param(), KEY_ESCAPE);
  ASSERT_TRUE(keyboard_is_key_down(KEY_ESCAPE));
  keyboard_forget_escape();
  EXPECT_FALSE(keyboard_escape_pressed_since_last_query());
  EXPECT_FALSE(keyboard_is_key_down(KEY_ESCAPE)) << "held at the press taken, while Shift waits in the queue";
  ASSERT_EQ(event_poll(), EVENT_KEY_DOWN);
  ASSERT_EQ(event_get_word_param(), KEY_SHIFT);
  EXPECT_FALSE(keyboard_is_key_down(KEY_ESCAPE)) << "held now";
  T::key_release(WIN_MAIN, Qt::Key_Shift);
  T::key_release(WIN_MAIN, Qt::Key_Escape);
  T::key_press(WIN_MAIN, Qt::Key_Escape);
  while (event_poll() != EVENT_NONE) {
  }
  EXPECT_TRUE(keyboard_is_key_down(KEY_ESCAPE));
  EXPECT_TRUE(keyboard_escape_pressed_since_last_query());
  T::key_release(WIN_MAIN, Qt::Key_Escape);

  // Scripted input forgets the same way: the entry taken last no longer holds Escape.
  script_begin();
  script_push({.code = EVENT_MOUSE_MOVE, .escape = true});
  event_wait();
  keyboard_forget_escape();
  EXPECT_FALSE(keyboard_is_key_down(KEY_ESCAPE));
  EXPECT_FALSE(keyboard_escape_pressed_since_last_query());
  script_end();
}

// An air line through a valve: inlet, pipe, valve, three pipes, outlet. The valve's kv can be
// calculated once the temperature is known, which its Calculate button asks for.
constexpr int VALVE_X = 42, LINE_Y = 46;
constexpr int KV_BUTTON = DATA_BUTTON_BASE + FIELD_KV;

void air_line_through_a_valve() {
  const int codes[] = {611, 501, 401, 501, 501, 501, 621};
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(write_component_footprint(40 + i, LINE_Y, codes[i]));
  component_data.set(40, LINE_Y, FIELD_MEDIUM, "4");
  component_data.set(40, LINE_Y, FIELD_STATE, "9");
  component_data.set(40, LINE_Y, FIELD_PRESSURE, "200000");
  component_data.set(46, LINE_Y, FIELD_PRESSURE, "150000");
  component_data.set(43, LINE_Y, FIELD_MASS_FLOW, "0.1");
  redraw_flowsheet();
}

Burst right_click_on_valve() { return T::click_at(T::in_cell(VALVE_X, LINE_Y), Qt::RightButton); }
Burst key(int window, Qt::Key k) { return T::key_click(window, k); }
Burst typed_into_prompt(const char* text) {
  return [text] {
    ASSERT_TRUE(window_exists(WIN_PROMPT_REQUIRED)) << "the kv calculation asks for the temperature";
    type_text(WIN_PROMPT_REQUIRED, text);
    type_key(WIN_PROMPT_REQUIRED, Qt::Key_Return);
  };
}

struct EscapeCase {
  const char* name;
  std::function<std::vector<Burst>()> input;
  bool data_window_open;  // at the end
  std::function<void()> expect;
};

std::ostream& operator<<(std::ostream& out, const EscapeCase& c) { return out << c.name; }

const EscapeCase ESCAPES[] = {
    {"EscapeOnTheMainWindowBeforeTheRightClick",
     [] { return std::vector<Burst>{key(WIN_MAIN, Qt::Key_Escape), right_click_on_valve()}; }, true, [] {}},
    {"EscapeStillHeldFromTheMainWindowAtTheRightClick",
     [] {
       return std::vector<Burst>{[] { T::key_press(WIN_MAIN, Qt::Key_Escape); }, right_click_on_valve()};
     },
     true, [] {}},
    {"EscapeThatCancelledTheUnsavedQuestion",
     [] {
       sheet_unsaved = std::string(KEY_SHEET_UNSAVED);
       return std::vector<Burst>{T::menu(MENU_NEW), key(WIN_SAVE_QUESTION, Qt::Key_Escape), right_click_on_valve()};
     },
     true, [] { EXPECT_EQ(T::code_at(VALVE_X, LINE_Y), 401) << "New was cancelled"; }},
    {"EscapeThatCancelledAPromptOfTheWindow",
     [] {
       return std::vector<Burst>{right_click_on_valve(), T::click_control(KV_BUTTON),
                                 key(WIN_PROMPT_REQUIRED, Qt::Key_Escape)};
     },
     true,
     [] {
       EXPECT_FALSE(window_exists(WIN_PROMPT_REQUIRED));
       EXPECT_EQ(component_data.get(VALVE_X, LINE_Y, FIELD_KV), "") << "the calculation stopped";
     }},
    {"EnterThatAnsweredAPromptOfTheWindow",
     [] { return std::vector<Burst>{right_click_on_valve(), T::click_control(KV_BUTTON), typed_into_prompt("20")}; },
     true,
     [] {
       EXPECT_FALSE(window_exists(WIN_PROMPT_REQUIRED));
       EXPECT_NE(component_data.get(VALVE_X, LINE_Y, FIELD_KV), "") << "kv calculated with the typed temperature";
     }},
    {"EscapeOnTheWindowAfterAPromptEndsIt",
     [] {
       return std::vector<Burst>{right_click_on_valve(), T::click_control(KV_BUTTON),
                                 key(WIN_PROMPT_REQUIRED, Qt::Key_Escape), key(WIN_DATA, Qt::Key_Escape)};
     },
     false, [] {}},
};

class EscapeAndTheDataWindow : public RealInputTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeAndTheDataWindow, OnlyAnEscapePressedWhileItIsOpenEndsIt) {
  air_line_through_a_valve();
  run(GetParam().input());
  EXPECT_EQ(window_exists(WIN_DATA), GetParam().data_window_open);
  if (window_exists(WIN_DATA)) {
    EXPECT_EQ(current_cell_x, VALVE_X);
  }
  GetParam().expect();
}

INSTANTIATE_TEST_SUITE_P(RealInput, EscapeAndTheDataWindow, ::testing::ValuesIn(ESCAPES),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) {
                           return std::string(info.param.name);
                         });

// --- a message over the data window ------------------------------------------------------------

// A pipe with both ends open: its speed cannot be calculated, and a message over its data window
// says why. Enter, keypad Enter and Escape confirm the message and leave the data window open;
// only the message's close box ends the data window with it.
constexpr int PIPE_X = 43, PIPE_Y = 46;

struct MessageEnd {
  const char* name;
  Burst input;
  bool data_window_open;
};

std::ostream& operator<<(std::ostream& out, const MessageEnd& m) { return out << m.name; }

const MessageEnd MESSAGE_ENDS[] = {
    {"Escape", key(WIN_MESSAGE, Qt::Key_Escape), true},
    {"Enter", key(WIN_MESSAGE, Qt::Key_Return), true},
    {"OkClicked", T::click_control(MESSAGE_OK), true},
    {"CloseBox", [] { T::top(WIN_MESSAGE)->close(); }, false},
};

class MessageOverTheDataWindow : public RealInputTest, public ::testing::WithParamInterface<MessageEnd> {};

TEST_P(MessageOverTheDataWindow, OnlyTheCloseBoxEndsTheDataWindowToo) {
  ASSERT_TRUE(write_component_footprint(PIPE_X, PIPE_Y, 501));
  redraw_flowsheet();
  run({T::click_at(T::in_cell(PIPE_X, PIPE_Y), Qt::RightButton), T::click_control(DATA_BUTTON_BASE + FIELD_VELOCITY),
       [] { ASSERT_TRUE(window_exists(WIN_MESSAGE)) << "the speed cannot be calculated"; }, GetParam().input});
  EXPECT_FALSE(window_exists(WIN_MESSAGE));
  EXPECT_EQ(window_exists(WIN_DATA), GetParam().data_window_open);
  if (window_exists(WIN_DATA)) {
    EXPECT_FALSE(window_is_disabled(WIN_DATA));
    EXPECT_EQ(current_cell_x, PIPE_X);
  }
  EXPECT_FALSE(window_is_disabled(WIN_MAIN));
}

INSTANTIATE_TEST_SUITE_P(RealInput, MessageOverTheDataWindow, ::testing::ValuesIn(MESSAGE_ENDS),
                         [](const ::testing::TestParamInfo<MessageEnd>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace veskaro
