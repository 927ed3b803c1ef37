// The main window's least size: the palette does not scroll, so at the start size and however
// small the user makes the window, every palette row and the status bar show whole. On a screen
// too low for that, the whole window stays on the screen and the palette rows that do not fit
// are left out from the bottom.
// The windows it opens lie wholly on such a screen too.
#include <QLabel>
#include <QRect>
#include <QSize>

#include <string>
#include <vector>

#include "real_input_fixture.h"

namespace veskaro {
namespace {

using MainWindowSizeTest = RealInputTest;

// Every button of the shown palette rows lies inside the inner area and clear of the status bar,
// which lies at the bottom with its field whole; returns the number of rows shown.
int expect_palette_and_status_bar_whole() {
  QWidget* inner = platform_testing::inner_widget(WIN_MAIN);
  QWidget* bar = platform_testing::statusbar_widget(WIN_MAIN);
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

// --- a 1024 x 600 screen ----------------------------------------------------------------------

const QRect SMALL_SCREEN(0, 0, 1024, 600);

// The program starts on a screen lower than the main window's start size and least size.
class SmallScreenTest : public RealInputTest {
 protected:
  QRect screen() const override { return SMALL_SCREEN; }
};

// The rows of the shown families, in order; shown[i] tells whether row i is on the window.
std::vector<bool> palette_rows_shown() {
  std::vector<bool> shown;
  for (const PaletteFamily& family : palette_families) {
    if (*family.flag != KEY_SET) continue;
    bool row_shown = true;
    for (const int code : family.codes) {
      QWidget* button = platform_testing::control_widget(code);
      EXPECT_NE(button, nullptr) << code;
      if (button) row_shown = row_shown && !button->isHidden();
    }
    shown.push_back(row_shown);
  }
  return shown;
}

// The whole window lies on the screen with its status bar at the bottom, the program took the
// window's size as its own, and the palette shows every row that fits whole below the menu bar,
// the rest left out from the bottom. Returns the number of rows shown.
int expect_whole_window_on_the_small_screen() {
  QWidget* window = RealInputTest::top(WIN_MAIN);
  EXPECT_TRUE(SMALL_SCREEN.contains(window->frameGeometry())) << "the window lies at (" << window->x() << ", "
                                                              << window->y() << "), " << window->width() << " x "
                                                              << window->height();
  EXPECT_EQ(window_inner_width, window->width());
  EXPECT_EQ(window_inner_height, window->height());
  QWidget* inner = platform_testing::inner_widget(WIN_MAIN);
  QWidget* bar = platform_testing::statusbar_widget(WIN_MAIN);
  EXPECT_NE(bar, nullptr);
  if (bar) {
    EXPECT_EQ(bar->geometry().bottom(), inner->height() - 1) << "the status bar at the bottom";
  }
  const std::vector<bool> shown = palette_rows_shown();
  int rows = 0;
  while (rows < static_cast<int>(shown.size()) && shown[rows]) ++rows;
  for (std::size_t r = rows; r < shown.size(); ++r) EXPECT_FALSE(shown[r]) << "row " << r << " after a left-out row";
  EXPECT_LE(CANVAS_TOP + PALETTE_BUTTON_SIZE * rows, inner->height()) << "the rows shown fit";
  if (rows < static_cast<int>(shown.size())) {
    EXPECT_GT(CANVAS_TOP + PALETTE_BUTTON_SIZE * (rows + 1), inner->height()) << "the next row would not";
  }
  return rows;
}

TEST_F(SmallScreenTest, TheWholeMainWindowStaysOnTheScreen) {
  struct Case {
    const char* name;
    std::vector<Burst> input;
  };
  const Case cases[] = {
      {"at the start", {}},
      {"dragged larger than the screen", {[] { top(WIN_MAIN)->resize(1000, 900); }}},
      {"dragged smaller than its least size", {[] { top(WIN_MAIN)->resize(300, 200); }}},
      {"moved partly off the screen and resized there",
       {[] { top(WIN_MAIN)->move(500, 200); }, [] { top(WIN_MAIN)->resize(700, 500); }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(c.input);
    const int rows = expect_whole_window_on_the_small_screen();
    EXPECT_LT(rows, PALETTE_FAMILY_COUNT) << "the screen is too low for every row";
    EXPECT_EQ(top(WIN_MAIN)->frameGeometry().height(), SMALL_SCREEN.height())
        << "the least size is as low as the screen";
  }
}

// The pipe's data window would reach below the screen where the program first puts it, near the
// main window's bottom: it opens moved up just far enough to show every row, and the next time
// where it was read back, without moving.
TEST_F(SmallScreenTest, ThePipesDataWindowShowsEveryRowOnTheScreen) {
  const QPoint pipe = in_cell(47, 45);
  run({menu(MENU_TEMPLATE_PIPE), click_at(pipe, Qt::RightButton)});
  ASSERT_EQ(code_at(47, 45), 501) << "the template's middle pipe";
  ASSERT_TRUE(window_exists(WIN_DATA));
  QWidget* window = top(WIN_DATA);
  const QRect frame = window->frameGeometry();
  EXPECT_TRUE(SMALL_SCREEN.contains(frame)) << "the data window lies at (" << frame.x() << ", " << frame.y() << "), "
                                            << frame.width() << " x " << frame.height();
  EXPECT_EQ(window_get_left(WIN_DATA), window_get_left(WIN_MAIN) + window_get_inner_width(WIN_MAIN) / 2 - 160)
      << "across where the program put it";
  EXPECT_EQ(frame.bottom(), SMALL_SCREEN.bottom()) << "moved up no further than it must";
  const std::vector<int> controls = platform_testing::window_controls(WIN_DATA);
  ASSERT_FALSE(controls.empty());
  for (const int control : controls) {
    QWidget* widget = platform_testing::control_widget(control);
    const QRect on_screen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    EXPECT_TRUE(SMALL_SCREEN.contains(on_screen)) << "control " << control << " ends at y " << on_screen.bottom();
  }

  run({key_click(WIN_DATA, Qt::Key_Escape), click_at(pipe, Qt::RightButton)});
  ASSERT_TRUE(window_exists(WIN_DATA));
  EXPECT_EQ(top(WIN_DATA)->frameGeometry(), frame) << "reopened where it was";
}

// Fewer families chosen in the palette selection: the rows left out come back as the palette
// shrinks, and the window may again be made as small as the palette lets it.
TEST_F(SmallScreenTest, FamiliesLeftOutOfThePaletteMakeRoomForTheLastRows) {
  ASSERT_FALSE(palette_rows_shown().back()) << "the outlets do not fit at the start";
  std::vector<Burst> choose = {click_at(in_palette_margin(), Qt::RightButton)};
  // The first six families unticked, each with a click on its box.
  for (int f = 0; f < 6; ++f) {
    choose.push_back([f] {
      QWidget* box = platform_testing::control_widget(GROUPS_CHECK_BOXES[f]);
      ASSERT_NE(box, nullptr);
      QTest::mouseClick(box->window()->windowHandle(), Qt::LeftButton, {},
                        box->mapTo(box->window(), QPoint(6, box->height() / 2)));
    });
  }
  choose.push_back(click_control(GROUPS_OK));
  run(choose);
  ASSERT_FALSE(window_exists(WIN_PALETTE_GROUPS));
  EXPECT_EQ(*palette_families[0].flag, KEY_NOT_SET);
  const int rows = expect_whole_window_on_the_small_screen();
  EXPECT_EQ(rows, PALETTE_FAMILY_COUNT - 6) << "every chosen row shows";

  run({[] { top(WIN_MAIN)->resize(300, 200); }});
  expect_whole_window_on_the_small_screen();
  EXPECT_EQ(platform_testing::inner_widget(WIN_MAIN)->height(), CANVAS_TOP + PALETTE_BUTTON_SIZE * rows);
}

}  // namespace
}  // namespace veskaro
