// The main window's least size: the palette does not scroll, so at the start size and however
// small the user makes the window, every palette row and the status bar show whole.
#include <QLabel>
#include <QSize>

#include <string>

#include "real_input_fixture.h"

namespace veskaro {
namespace {

using MainWindowSizeTest = RealInputTest;

// The status bar: the child of the inner area that holds the status fields.
QWidget* status_bar() {
  QWidget* inner = platform_testing::inner_widget(WIN_MAIN);
  for (QObject* child : inner->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && !qobject_cast<QLabel*>(widget) && !widget->findChildren<QLabel*>().isEmpty()) return widget;
  }
  return nullptr;
}

// Every button of the shown palette rows lies inside the inner area and clear of the status bar,
// which lies at the bottom with its field whole; returns the number of rows shown.
int expect_palette_and_status_bar_whole() {
  QWidget* inner = platform_testing::inner_widget(WIN_MAIN);
  QWidget* bar = status_bar();
  EXPECT_NE(bar, nullptr);
  if (!bar) return 0;
  EXPECT_EQ(bar->geometry().bottom(), inner->height() - 1) << "at the bottom";
  EXPECT_GE(bar->width(), STATUS_FIELD_WIDTH);
  int rows = 0;
  for (const PaletteFamily& family : palette_families) {
    if (*family.flag != KEY_SET) continue;
    ++rows;
    for (const int code : family.codes) {
      QWidget* button = platform_testing::control_widget(code);
      EXPECT_NE(button, nullptr) << code;
      if (!button) continue;
      EXPECT_TRUE(inner->rect().contains(button->geometry()))
          << code << " ends at y " << button->geometry().bottom() << " in an inner area of height " << inner->height();
      EXPECT_FALSE(button->geometry().intersects(bar->geometry())) << code << " lies under the status bar";
    }
  }
  return rows;
}

TEST_F(MainWindowSizeTest, EveryPaletteRowAndTheStatusBarShowWholeAtAnySize) {
  struct Case {
    const char* name;
    bool two_rows;  // only the pipes and the tees shown, else all twenty rows
    QSize asked;    // the size the user drags the window to; the start size when empty
  };
  const Case cases[] = {
      {"start size, all rows", false, QSize()},
      {"dragged to 300 x 200, all rows", false, QSize(300, 200)},
      {"dragged to 300 x 80, two rows", true, QSize(300, 80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.two_rows) {
      for (const PaletteFamily& family : palette_families) {
        const bool shown = family.flag == &palette_show_pipes || family.flag == &palette_show_tees;
        *family.flag = std::string(shown ? KEY_SET : KEY_NOT_SET);
        for (const int code : family.codes)
          if (control_exists(code)) control_remove(code);
      }
      create_palette_buttons();
    }
    if (c.asked.isValid()) run({[&] { top(WIN_MAIN)->resize(c.asked); }});
    const int rows = expect_palette_and_status_bar_whole();
    EXPECT_EQ(rows, c.two_rows ? 2 : 20);
    QWidget* inner = platform_testing::inner_widget(WIN_MAIN);
    if (!c.asked.isValid()) {
      EXPECT_EQ(top(WIN_MAIN)->size(), QSize(DEFAULT_WINDOW_WIDTH, DEFAULT_WINDOW_HEIGHT));
      continue;
    }
    // Held at the least size: the palette's rows down to its last one, the status bar's field
    // beside the palette margin; the program took that size as its own.
    EXPECT_EQ(inner->size(), QSize(PALETTE_MARGIN + STATUS_FIELD_WIDTH, CANVAS_TOP + PALETTE_BUTTON_SIZE * rows));
    EXPECT_EQ(window_inner_width, top(WIN_MAIN)->width());
    EXPECT_EQ(window_inner_height, top(WIN_MAIN)->height());
  }
}

}  // namespace
}  // namespace veskaro
