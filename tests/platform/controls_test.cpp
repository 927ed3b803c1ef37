// Controls, menus, toolbar and status bar read back through the layer's own getters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/platform.h"

namespace veskaro {
namespace {

// Turns the integer that window_get_handle returns back into the window's QWidget, so tests can
// look at the toolkit widgets directly; for an unknown window the handle reads 0 (see the Geometry
// test) and the result is null.
QWidget* top_of(int window) { return reinterpret_cast<QWidget*>(window_get_handle(window)); }

class Controls : public ::testing::Test {
 protected:
  // Each test runs with script_begin in force and gets data window 2 to place controls in.
  void SetUp() override {
    script_begin();
    window_open(2, 0, 0, 500, 400, "data", WINDOW_CAPTION | WINDOW_CLOSE_BOX);
  }
  void TearDown() override {
    window_close(2);
    // Window 1 is closed as well because some tests open it; in the tests that never open it, this
    // call has to do nothing.
    window_close(1);
  }
};

TEST_F(Controls, TextsOfEveryKindAndReplacement) {
  // Image 960 has to exist before the image button and the image control name it, and it is freed
  // at the end of the test.
  ASSERT_TRUE(image_create(960, 16, 16));
  control_create_button(2, 1, 0, 0, 60, 20, "OK");
  control_create_image_button(2, 2, 0, 30, 20, 20, 960);
  control_create_checkbox(2, 3, 0, 60, 80, 20, "check");
  // Empty texts are included for a checkbox and a frame, to show that "" reads back as "".
  control_create_checkbox(2, 4, 0, 90, 20, 20, "");
  control_create_frame(2, 5, 100, 0, 200, 100, "Frame");
  control_create_frame(2, 6, 100, 110, 200, 100, "");
  // The ampersand and the markup read back unchanged, so the getter returns the text exactly as it
  // was given.
  control_create_label(2, 7, 0, 120, 80, 20, "label & <b>raw</b>");
  control_create_label(2, 8, 0, 150, 80, 20, "sunken", true);
  control_create_image(2, 9, 0, 180, 16, 16, 960, true);
  control_create_string(2, 10, 0, 210, 80, 20, "left");
  // The trailing true asks for a right-aligned field, which is checked further down against field
  // 10.
  control_create_string(2, 11, 0, 240, 80, 20, "12,5", true);
  control_create_hyperlink(2, 12, 0, 270, 80, 20, "www.example.org");
  // Image button 2 and image 9 carry no text, so they are left out here; 9 is checked on its own
  // below.
  const std::pair<int, std::string> texts[] = {{1, "OK"},     {3, "check"},  {4, ""},    {5, "Frame"},
                                               {6, ""},       {7, "label & <b>raw</b>"}, {8, "sunken"},
                                               {10, "left"},  {11, "12,5"},  {12, "www.example.org"}};
  for (const auto& [control, text] : texts) {
    EXPECT_TRUE(control_exists(control));
    EXPECT_EQ(control_get_text(control), text) << control;
    // Each control is then given a non-ASCII text, which has to read back byte for byte through
    // control_get_text.
    control_set_text(control, "\u00C4nderung");
    EXPECT_EQ(control_get_text(control), "\u00C4nderung") << control;
  }
  EXPECT_EQ(control_get_text(9), "");
  // An unknown control number gives empty text.
  EXPECT_EQ(control_get_text(999), "");
  // A control of the same number replaces the old one.
  control_create_label(2, 1, 0, 0, 60, 20, "now a label");
  EXPECT_EQ(control_get_text(1), "now a label");
  EXPECT_EQ(top_of(2)->findChildren<QLabel*>().size(), 5);  // 3 labels, the image, the link
  // Control 1 is moved just before it is removed; the test only needs both calls to go through.
  control_move(1, 5, 6, 70, 21);
  control_remove(1);
  EXPECT_FALSE(control_exists(1));
  control_remove(1);  // again: nothing happens
  // Right alignment of a string field.
  auto fields = top_of(2)->findChildren<QLineEdit*>();
  ASSERT_EQ(fields.size(), 2);
  EXPECT_TRUE(fields[0]->alignment() & Qt::AlignLeft);
  EXPECT_TRUE(fields[1]->alignment() & Qt::AlignRight);
  image_free(960);
}

TEST_F(Controls, StatesOptionGroupsAndFocus) {
  control_create_checkbox(2, 3, 0, 0, 80, 20, "c");
  // The last argument groups the options: 20 and 21 form group 1, and 22 and 23 form group 2.
  control_create_option(2, 20, 0, 30, 80, 20, "a", 1);
  control_create_option(2, 21, 0, 60, 80, 20, "b", 1);
  control_create_option(2, 22, 0, 90, 80, 20, "x", 2);
  control_create_option(2, 23, 0, 120, 80, 20, "y", 2);
  control_set_state(3, 1);
  EXPECT_EQ(control_get_state(3), 1);
  control_set_state(20, 1);
  control_set_state(22, 1);
  control_set_state(21, 1);  // takes the mark from 20, not from 22
  EXPECT_EQ(control_get_state(20), 0);
  EXPECT_EQ(control_get_state(21), 1);
  // Option 22 keeps its mark because selecting 21 clears only options in its own group.
  EXPECT_EQ(control_get_state(22), 1);
  control_set_state(21, 0);  // an option can be cleared by the program
  EXPECT_EQ(control_get_state(21), 0);
  control_set_disabled(3, true);
  EXPECT_FALSE(top_of(2)->findChildren<QWidget*>().isEmpty());
  control_create_string(2, 10, 200, 0, 80, 20, "x");
  window_activate(2);
  control_set_focus(10);
  EXPECT_EQ(control_get_focus(), 10);
  control_set_tooltip(10, "hint");
  // Field 10 is the only line edit in window 2, so findChild finds it.
  EXPECT_EQ(top_of(2)->findChild<QLineEdit*>()->toolTip(), QString("hint"));
}

TEST_F(Controls, DropDownFillPreselectNoneAndRead) {
  control_create_dropdown(2, 30, 0, 0, 100, 20);
  // -1 means nothing is selected, both for an empty list and for a newly filled one.
  EXPECT_EQ(dropdown_get_selected(30), -1);
  for (const char* medium : {"Wasser", "Dampf", "Luft"}) dropdown_add(30, medium);
  EXPECT_EQ(dropdown_count(30), 3);
  EXPECT_EQ(dropdown_get_selected(30), -1) << "a new list has nothing selected";
  EXPECT_EQ(control_get_text(30), "");
  dropdown_select(30, 1);
  EXPECT_EQ(dropdown_get_selected(30), 1);
  EXPECT_EQ(control_get_text(30), "Dampf");
  // For a drop-down, control_get_state is the selected index, and control_set_state selects by
  // index, so state 2 below selects "Luft".
  EXPECT_EQ(control_get_state(30), 1);
  // Index 7 is past the three items, and it clears the selection to -1 instead of leaving index 1
  // selected.
  dropdown_select(30, 7);
  EXPECT_EQ(dropdown_get_selected(30), -1);
  control_set_state(30, 2);
  EXPECT_EQ(control_get_text(30), "Luft");
  dropdown_clear(30);
  EXPECT_EQ(dropdown_count(30), 0);
  EXPECT_EQ(dropdown_get_selected(30), -1);
  // An unknown drop-down number reads as an empty list with nothing selected.
  EXPECT_EQ(dropdown_count(999), 0);
  EXPECT_EQ(dropdown_get_selected(999), -1);
}

TEST_F(Controls, EditorOperationsThroughTheClipboard) {
  control_create_editor(2, 40, 0, 0, 300, 200, 10, true);
  control_set_text(40, "line one\nline two");
  auto* editor = top_of(2)->findChild<QPlainTextEdit*>();
  ASSERT_NE(editor, nullptr);
  // The font size given at creation (10) is the widget's point size.
  EXPECT_EQ(editor->font().pointSize(), 10);
  // The selection is made on the widget itself, because editor_copy, editor_cut and
  // editor_replace_selection act on whatever is currently selected.
  editor->selectAll();
  editor_copy(40);
  EXPECT_EQ(clipboard_get_text(), "line one\nline two");
  editor_replace_selection(40, "new");
  EXPECT_EQ(control_get_text(40), "new");
  editor->selectAll();
  editor_cut(40);
  EXPECT_EQ(control_get_text(40), "");
  editor_paste(40);
  // Two pastes of the cut "new" give "newnew", so each paste lands after the text pasted before
  // it.
  editor_paste(40);
  EXPECT_EQ(control_get_text(40), "newnew");
}

TEST(Clipboard, TextGoesThroughTheCodePage) {
  clipboard_set_text("Fitting \u00B0C \u4E2D");
  EXPECT_TRUE(clipboard_has_text());
  // The degree sign comes back, while the CJK character, which the code page cannot hold, reads
  // back as '?'.
  EXPECT_EQ(clipboard_get_text(), "Fitting \u00B0C ?");
  clipboard_clear();
  EXPECT_FALSE(clipboard_has_text());
  // Once cleared, the clipboard reports no text and reads as "".
  EXPECT_EQ(clipboard_get_text(), "");
}

TEST_F(Controls, MenuBarRebuiltWholeWithChecksDisabledItemsAndSubmenus) {
  window_open(1, 0, 0, 600, 400, "main", WINDOW_CAPTION);
  // Items between menu_bar_begin and menu_bar_end build the bar: each menu_title starts a new
  // top-level menu, and menu_submenu_begin nests items until menu_submenu_end.
  menu_bar_begin(1, 1);
  menu_title("Datei");
  menu_item(10, "Neu");
  menu_separator();
  menu_submenu_begin("Einheiten");
  menu_item(100, "bar");
  menu_item(101, "Pa");
  menu_submenu_end();
  menu_item(11, "Ende");
  menu_title("Hilfe");
  menu_item(90, "Info");
  menu_bar_end();
  // Items inside the submenu (100 and 101) can be looked up by number just like top-level ones.
  for (int item : {10, 100, 101, 11, 90}) EXPECT_TRUE(menu_item_exists(item)) << item;
  EXPECT_EQ(menu_get_item_text(101), "Pa");
  menu_set_item_checked(100, true);
  EXPECT_TRUE(menu_is_item_checked(100));
  EXPECT_FALSE(menu_is_item_checked(101));
  menu_set_item_checked(100, false);
  EXPECT_FALSE(menu_is_item_checked(100));
  menu_set_item_disabled(11, true);
  EXPECT_TRUE(menu_is_item_disabled(11));
  menu_set_item_disabled(11, false);
  EXPECT_FALSE(menu_is_item_disabled(11));
  // The inner height stays at the 400 the window was opened with, even after the menu bar is
  // added.
  EXPECT_EQ(window_get_inner_height(1), 400);
  // Rebuilding replaces every item of the old bar.
  menu_bar_begin(1, 1);
  menu_title("File");
  menu_item(10, "New");
  menu_bar_end();
  EXPECT_EQ(menu_get_item_text(10), "New");
  EXPECT_FALSE(menu_item_exists(100));
  EXPECT_FALSE(menu_item_exists(90));
  // An unknown item reads as unchecked.
  EXPECT_FALSE(menu_is_item_checked(999));
  window_close(1);
  // Closing the window takes its menu items with it.
  EXPECT_FALSE(menu_item_exists(10));
}

TEST_F(Controls, ToolbarButtonsAndStatusBarFields) {
  window_open(1, 0, 0, 600, 400, "main", WINDOW_CAPTION);
  toolbar_create(1, 1);
  for (int image = TOOLBAR_IMAGE_NEW; image <= TOOLBAR_IMAGE_PROPERTIES; ++image) {
    // Each button's number is 10 plus its image constant, and a separator follows the save button.
    toolbar_add_button(1, 10 + image, image);
    if (image == TOOLBAR_IMAGE_SAVE) toolbar_add_separator(1);
  }
  toolbar_set_button_tooltip(1, 13, "Speichern");
  EXPECT_EQ(toolbar_get_button_tooltip(1, 13), "Speichern");
  toolbar_set_button_disabled(1, 20, true);
  EXPECT_TRUE(toolbar_is_button_disabled(1, 20));
  EXPECT_FALSE(toolbar_is_button_disabled(1, 19));
  toolbar_set_button_disabled(1, 20, false);
  EXPECT_FALSE(toolbar_is_button_disabled(1, 20));
  // A button number that was never added has an empty tooltip.
  EXPECT_EQ(toolbar_get_button_tooltip(1, 99), "");
  // Three widths make three fields, numbered 0 to 2.
  statusbar_create(1, 1, {200, 150, -1});
  statusbar_set_field_text(1, 0, "Fliessbild ist OK");
  statusbar_set_field_text(1, 2, "x: 12");
  // Field 3 does not exist, so setting it is ignored and reading it below gives "".
  statusbar_set_field_text(1, 3, "ignored");
  EXPECT_EQ(statusbar_get_field_text(1, 0), "Fliessbild ist OK");
  EXPECT_EQ(statusbar_get_field_text(1, 1), "");
  EXPECT_EQ(statusbar_get_field_text(1, 2), "x: 12");
  EXPECT_EQ(statusbar_get_field_text(1, 3), "");
  // Window 5 has no status bar, so every field reads "".
  EXPECT_EQ(statusbar_get_field_text(5, 0), "");
}

}  // namespace
}  // namespace veskaro
