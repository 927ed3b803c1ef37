// The fixed layouts as the toolkit shows them: the palette beside the status bar, every text of
// every window readable whole at the window's fixed sizes in all three languages, and the
// Calculate and Show captions left-aligned.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/info_windows.h"
#include "app/messages.h"
#include "datawindow/data_window.h"
#include "files/item_list.h"
#include "thermal/temperature.h"
#include "main_window_fixture.h"
#include "platform/platform_testing.h"
#include "timed_answers.h"

namespace veskaro {
namespace {

using LayoutTest = MainWindowTest;

TEST_F(LayoutTest, ThePalettesLastRowEndsAt590BesideTheStatusBar) {
  QWidget* outlet = platform_testing::control_widget(624);
  ASSERT_NE(outlet, nullptr);
  EXPECT_EQ(outlet->geometry(), QRect(840 - 28, 562, 28, 28));
  QWidget* bar = platform_testing::statusbar_widget(WIN_MAIN);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->geometry().bottom(), platform_testing::inner_widget(WIN_MAIN)->height() - 1) << "at the bottom";
  EXPECT_GE(bar->width(), STATUS_FIELD_WIDTH);
  for (int code : {621, 622, 623, 624, 611})
    EXPECT_FALSE(platform_testing::control_widget(code)->geometry().intersects(bar->geometry())) << code;
}

using Controls = std::vector<std::pair<int, QWidget*>>;

// Where a label draws its text (in its window's inner area): its contents, the lines broken
// there when it breaks lines.
QRect label_text_area(QLabel* label) {
  const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
  return label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text()).translated(label->pos());
}

// What keeps a control's text from being read whole, measured in the control's own font as the
// toolkit draws it; "" when nothing does. A text must fit the part of the control that lies inside
// its window, and the text of a label (which may break into lines) must not run into another
// control.
std::string misfit(QWidget* widget, const Controls& neighbours) {
  const QRect window_area = widget->parentWidget()->rect();
  const QRect visible = widget->geometry() & window_area;
  const QFontMetrics metrics = widget->fontMetrics();
  auto needs = [](QSize need, QSize room) {
    return "needs " + std::to_string(need.width()) + " x " + std::to_string(need.height()) + ", has " +
           std::to_string(room.width()) + " x " + std::to_string(room.height());
  };
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->text().isEmpty()) return "";
    const QRect text = label_text_area(label);
    const QRect room = label->contentsRect().translated(label->pos()) & window_area;
    if (!room.contains(text)) return needs(text.size(), room.size());
    // Labels may overlap where their texts do not; any other control is in the way as a whole.
    for (const auto& [number, other] : neighbours) {
      if (other == widget || qobject_cast<QGroupBox*>(other)) continue;
      auto* other_label = qobject_cast<QLabel*>(other);
      const QRect taken = other_label ? label_text_area(other_label) : other->geometry();
      if (taken.intersects(text))
        return "its text (y " + std::to_string(text.top()) + " to " + std::to_string(text.bottom()) +
               ") runs into control " + std::to_string(number) + " (y " + std::to_string(taken.top()) + " to " +
               std::to_string(taken.bottom()) + ")";
    }
    return "";
  }
  if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    if (group->title().isEmpty()) return "";
    const QSize need = group->minimumSizeHint();
    return need.width() <= visible.width() ? "" : needs(need, visible.size());
  }
  if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
    // The size hint holds the indicator, the gap and the text.
    if (static_cast<QAbstractButton*>(widget)->text().isEmpty()) return "";
    const QSize need(widget->sizeHint().width(), metrics.height());
    return need.width() <= visible.width() && need.height() <= visible.height() ? "" : needs(need, visible.size());
  }
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    if (button->text().isEmpty()) return "";
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).translated(button->pos()) &
        window_area;
    const QSize need(metrics.horizontalAdvance(button->text()), metrics.height());
    return need.width() <= room.width() && need.height() <= room.height() ? "" : needs(need, room.size());
  }
  if (auto* list = qobject_cast<QComboBox*>(widget)) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.rect = list->rect();
    const QRect field =
        list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    for (int i = 0; i < list->count(); ++i) {
      const QSize need(metrics.horizontalAdvance(list->itemText(i)), metrics.height());
      if (need.width() > field.width() || need.height() > field.height())
        return list->itemText(i).toStdString() + " " + needs(need, field.size());
    }
  }
  return "";
}

// Every text control of a window that is not shown whole; `checked` counts the texts looked at.
void expect_texts_whole(int window, int& checked) {
  Controls controls;
  for (const int control : platform_testing::window_controls(window))
    controls.emplace_back(control, platform_testing::control_widget(control));
  for (const auto& [control, widget] : controls) {
    const std::string text = control_get_text(control);
    if (text.empty() && !qobject_cast<QComboBox*>(widget)) continue;
    ++checked;
    const std::string fault = misfit(widget, controls);
    EXPECT_EQ(fault, "") << "control " << control << " \"" << text << "\"";
  }
}

// Opens a window through the procedure that shows it, looks at its texts while it is open, and
// lets `leave` (the next scripted event) end its loop; a window without a loop is closed here.
void inspect_window(int window, const std::function<void()>& open, std::optional<ScriptEntry> leave) {
  SCOPED_TRACE(testing::Message() << "window " << window);
  int checked = -1;
  // The window's loop ends at `leave`, looked at or not: nothing is left to give up.
  TimedAnswers look(
      "window " + std::to_string(window),
      [&] {
        if (!window_exists(window)) return false;
        checked = 0;
        expect_texts_whole(window, checked);
        return true;
      },
      [] {});
  if (leave) script_push(*leave);
  open();
  QCoreApplication::processEvents();
  EXPECT_GE(checked, 0) << "the window did not open";
  EXPECT_EQ(script_remaining(), 0);
  if (window_exists(window)) window_close(window);
}

ScriptEntry closing(int window) {
  ScriptEntry e;
  e.code = EVENT_CLOSE;
  e.window = window;
  return e;
}

ScriptEntry clicking(int window, int control) {
  ScriptEntry e;
  e.code = EVENT_CONTROL;
  e.window = window;
  e.source_id = control;
  return e;
}

TEST_F(LayoutTest, EveryTextOfEveryWindowIsShownWholeInEveryLanguage) {
  // One component of every family that has a data window.
  const std::vector<int> codes = {101, 121, 151, 181, 201, 231, 241, 251, 311, 331, 351, 371, 401,
                                  411, 421, 431, 441, 451, 461, 471, 481, 501, 511, 611, 621};
  for (const std::string_view language : {KEY_LANGUAGE_ENGLISH, KEY_LANGUAGE_GERMAN, KEY_LANGUAGE_SPANISH}) {
    SCOPED_TRACE(language);
    ui_language = std::string(language);
    fill_component_name_table();
    fill_field_name_table();
    fill_medium_name_table();

    for (const int code : codes) {
      SCOPED_TRACE(testing::Message() << "data window of code " << code);
      clear_grid_and_history();
      put(40, 40, code);
      inspect_window(WIN_DATA, [] { build_component_data_window(40, 40); }, std::nullopt);
    }

    // The prompts name every field, as the value asked for and as the one calculated.
    clear_grid_and_history();
    put(40, 40, 501);
    for (int k = FIELD_NOMINAL_DIAMETER; k <= FIELD_VDW_B; ++k) {
      SCOPED_TRACE(testing::Message() << "prompts for field " << k);
      inspect_window(WIN_PROMPT_REQUIRED, [k] { ask_required_value(40, 40, k, k); }, closing(WIN_PROMPT_REQUIRED));
      inspect_window(WIN_PROMPT_HELPFUL, [k] { ask_helpful_value(40, 40, k, k); }, closing(WIN_PROMPT_HELPFUL));
    }

    // Every message, the field-label insertion with the longest label, the component-name
    // insertion with the longest name.
    for (int k = FIELD_NOMINAL_DIAMETER; k <= FIELD_VDW_B; ++k)
      if (field_label(k).size() > field_label(data_window_field).size()) data_window_field = k;
    int longest_code = 101;
    for (const PaletteFamily& family : palette_families)
      for (const int code : family.codes)
        if (component_name(code).size() > component_name(longest_code).size()) longest_code = code;
    clear_grid_and_history();
    put(40, 40, longest_code);
    for (int number = 1; number < 1000; ++number) {
      if (!message_number_known(number)) continue;
      SCOPED_TRACE(testing::Message() << "message " << number);
      inspect_window(WIN_MESSAGE, [number] { show_message(number, 0, 40, 40, 0, 0); },
                     clicking(WIN_MESSAGE, MESSAGE_OK));
    }
    for (const int number : {MESSAGE_FILE_NOT_SAVED, MESSAGE_NOT_A_FLOWSHEET, MESSAGE_FILE_NOT_OPENED,
                             MESSAGE_FILE_READ_INCOMPLETE}) {
      SCOPED_TRACE(testing::Message() << "file message " << number);
      inspect_window(WIN_MESSAGE,
                     [number] { show_file_message(number, "/home/user/Fliessbilder/Pumpstation Nord 2.vfs",
                                                  "Permission denied"); },
                     clicking(WIN_MESSAGE, MESSAGE_OK));
    }
    SCOPED_TRACE("a file left damaged, with the copy of its old content");
    inspect_window(WIN_MESSAGE,
                   [] { show_file_message(MESSAGE_FILE_NOT_SAVED, "/home/user/Fliessbilder/Pumpstation Nord 2.vfs",
                                          "No space left on device",
                                          "/home/user/.config/VESKARO/VESKARO/Pumpstation Nord 2.vfs~"); },
                   clicking(WIN_MESSAGE, MESSAGE_OK));

    inspect_window(WIN_OPTIONS, show_options_dialog, closing(WIN_OPTIONS));
    inspect_window(WIN_PALETTE_GROUPS, show_palette_families_dialog, closing(WIN_PALETTE_GROUPS));
    inspect_window(WIN_ABOUT, show_about_box, closing(WIN_ABOUT));
    ScriptEntry release;
    release.code = EVENT_LEFT_UP;
    release.window = WIN_START;
    inspect_window(WIN_START, show_start_picture, release);
    inspect_window(WIN_DISCLAIMER, show_disclaimer, clicking(WIN_DISCLAIMER, DISCLAIMER_ACCEPT_ENGLISH));
    inspect_window(WIN_ITEM_LIST, show_item_list_window, closing(WIN_ITEM_LIST));
    save_question_enabled = std::string(KEY_YES);
    inspect_window(WIN_SAVE_QUESTION, ask_save_unsaved_flowsheet, closing(WIN_SAVE_QUESTION));
    for (const std::string_view which : {SEARCHED_INLET_TEMPERATURE, SEARCHED_OUTLET_TEMPERATURE})
      inspect_window(WIN_DIRECTION_QUESTION, [which] { ask_temperature_direction(40, 40, which); },
                     closing(WIN_DIRECTION_QUESTION));
  }
  // The item list's popup menu outlives its window, and its item numbers are also those of main
  // menu items: the layer lets it go here, so that the menu tests that follow find only theirs.
  platform_shutdown();
}

// The place where a button's caption begins: the first column, from the left, that holds a pixel
// of the text colour; the three outermost columns are left out.
int first_text_column(QPushButton* button) {
  const QImage picture = button->grab().toImage();
  const QRgb text = button->palette().color(QPalette::ButtonText).rgb();
  for (int x = 3; x < picture.width(); ++x)
    for (int y = picture.height() / 4; y < picture.height() * 3 / 4; ++y)
      if (qGray(picture.pixel(x, y)) < qGray(text) + 60) return x;
  return -1;
}

TEST_F(LayoutTest, CalculateAndShowCaptionsAreLeftAligned) {
  put(40, 40, 611);  // an inlet: Calculate and Show buttons
  build_component_data_window(40, 40);
  for (const int k : {FIELD_PRESSURE, FIELD_DENSITY}) {
    auto* button = qobject_cast<QPushButton*>(platform_testing::control_widget(DATA_BUTTON_BASE + k));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(420, button->y(), 180, 20));
    const int start = first_text_column(button);
    EXPECT_GT(start, 0) << k;
    EXPECT_LT(start, 12) << k << ": the caption begins at the left edge, not in the middle";
  }
  window_close(WIN_DATA);
}

}  // namespace
}  // namespace veskaro
