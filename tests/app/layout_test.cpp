// The fixed layouts as the toolkit shows them: the palette beside the status bar, and every text
// of every data window readable whole at the window's fixed sizes in all three languages, with
// the Calculate and Show captions left-aligned.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <string>
#include <vector>

#include "datawindow/data_window.h"
#include "main_window_fixture.h"
#include "platform/platform_testing.h"

namespace veskaro {
namespace {

using LayoutTest = MainWindowTest;

// The width a control has for its text (the contents of a button or label, the edit field of a
// drop-down list) and the widest text it shows.
int text_room(QWidget* widget) {
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
  }
  if (auto* list = qobject_cast<QComboBox*>(widget)) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.rect = list->rect();
    return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width();
  }
  return widget->contentsRect().width();
}
int text_width(QWidget* widget) {
  const QFontMetrics metrics = widget->fontMetrics();
  if (auto* button = qobject_cast<QPushButton*>(widget)) return metrics.horizontalAdvance(button->text());
  if (auto* label = qobject_cast<QLabel*>(widget)) return metrics.horizontalAdvance(label->text());
  int widest = 0;
  if (auto* list = qobject_cast<QComboBox*>(widget))
    for (int i = 0; i < list->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(list->itemText(i)));
  return widest;
}

// The status bar: the child of the inner area that holds the status fields.
QWidget* status_bar_widget() {
  QWidget* inner = platform_testing::inner_widget(WIN_MAIN);
  for (QObject* child : inner->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && !qobject_cast<QLabel*>(widget) && !widget->findChildren<QLabel*>().isEmpty()) return widget;
  }
  return nullptr;
}

TEST_F(LayoutTest, ThePalettesLastRowEndsAt590BesideTheStatusBar) {
  QWidget* outlet = platform_testing::control_widget(624);
  ASSERT_NE(outlet, nullptr);
  EXPECT_EQ(outlet->geometry(), QRect(840 - 28, 562, 28, 28));
  QWidget* bar = status_bar_widget();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->geometry().bottom(), platform_testing::inner_widget(WIN_MAIN)->height() - 1) << "at the bottom";
  EXPECT_GE(bar->width(), STATUS_FIELD_WIDTH);
  for (int code : {621, 622, 623, 624, 611})
    EXPECT_FALSE(platform_testing::control_widget(code)->geometry().intersects(bar->geometry())) << code;
}

TEST_F(LayoutTest, EveryDataWindowTextIsShownWholeInEveryLanguage) {
  // One component of every family that has a data window.
  const std::vector<int> codes = {101, 121, 151, 181, 201, 231, 241, 251, 311, 331, 351, 371, 401,
                                  411, 421, 431, 441, 451, 461, 471, 481, 501, 511, 611, 621};
  for (const std::string_view language : {KEY_LANGUAGE_ENGLISH, KEY_LANGUAGE_GERMAN, KEY_LANGUAGE_SPANISH}) {
    ui_language = std::string(language);
    fill_component_name_table();
    fill_field_name_table();
    fill_medium_name_table();
    for (const int code : codes) {
      SCOPED_TRACE(testing::Message() << language << ", code " << code);
      clear_grid_and_history();
      put(40, 40, code);
      build_component_data_window(40, 40);
      ASSERT_TRUE(window_exists(WIN_DATA));
      int texts = 0;
      for (int k = 0; k <= 30; ++k)
        for (const int control : {DATA_LABEL_BASE + k, DATA_UNIT_BASE + k, DATA_BUTTON_BASE + k}) {
          QWidget* widget = platform_testing::control_widget(control);
          if (!widget) continue;
          ++texts;
          EXPECT_LE(text_width(widget), text_room(widget)) << control_get_text(control);
        }
      EXPECT_GE(texts, 1);
      if (QWidget* list = platform_testing::control_widget(DATA_MEDIUM_LIST))
        EXPECT_LE(text_width(list), text_room(list)) << "medium list";
      window_close(WIN_DATA);
    }
  }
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
