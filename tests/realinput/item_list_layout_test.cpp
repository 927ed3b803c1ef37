// The item list window as it opens from the Extras menu: its editor lies inside the window, so
// that the editor's scroll bar is there to use.
#include <QPlainTextEdit>
#include <QScrollBar>

#include <string>

#include "real_input_fixture.h"

namespace veskaro {
namespace {

using ItemListLayoutTest = RealInputTest;

TEST_F(ItemListLayoutTest, TheEditorAndItsScrollBarLieInsideTheWindow) {
  // Enough pipes with data that the list is longer than the editor.
  for (int y = 10; y < 50; ++y) {
    put(40, y, 501);
    component_data.set(40, y, FIELD_ITEM_NUMBER, "P-" + std::to_string(y));
  }
  QRect window_area;
  QRect editor_area;
  QRect bar_area;
  bool bar_visible = false;
  run({[] { choose_menu_item(MENU_ITEM_LIST); },
       [&] {
         QWidget* inner = platform_testing::inner_widget(WIN_ITEM_LIST);
         auto* editor = qobject_cast<QPlainTextEdit*>(platform_testing::control_widget(ITEM_LIST_EDITOR));
         ASSERT_NE(inner, nullptr);
         ASSERT_NE(editor, nullptr);
         window_area = inner->rect();
         editor_area = editor->geometry();
         QScrollBar* bar = editor->verticalScrollBar();
         bar_visible = bar->isVisible();
         bar_area = QRect(bar->mapTo(inner, QPoint(0, 0)), bar->size());
         top(WIN_ITEM_LIST)->close();
       }});
  EXPECT_FALSE(window_exists(WIN_ITEM_LIST));
  EXPECT_TRUE(window_area.contains(editor_area)) << "editor right edge " << editor_area.right() << " in a window of "
                                                 << window_area.width();
  EXPECT_TRUE(bar_visible);
  EXPECT_TRUE(window_area.contains(bar_area));
}

}  // namespace
}  // namespace veskaro
