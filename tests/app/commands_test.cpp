// The menu command dispatcher through menu events of the main loop: the file commands with the
// unsaved-changes question, the unit choice, and items and buttons that share their command.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/messages.h"
#include "files/clipboard_records.h"
#include "files/flowsheet_file.h"
#include "main_window_fixture.h"

namespace veskaro {
namespace {

using CommandsTest = MainWindowTest;

// A sheet with one pipe at (50, 50) and unsaved changes.
void unsaved_sheet_with_pipe() {
  // The pipe is written straight into the grid and one history step is recorded for it, so the
  // sheet starts with one undo step, which is the count the New test checks after Cancel.
  ASSERT_TRUE(write_component_footprint(50, 50, 501));
  record_history_step(50, 50, 0, 0, 501, HISTORY_INSTALLED, "");
  // The unsaved flag is set by hand, so every test that starts here faces the save question before
  // New, Open, Quit or a template.
  sheet_unsaved = std::string(KEY_SHEET_UNSAVED);
}

// ---------------------------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------------------------

TEST_F(CommandsTest, SaveWithoutAFileAsksForANameAndThenWritesThereWithoutAsking) {
  put(50, 50, 501);
  sheet_unsaved = std::string(KEY_SHEET_UNSAVED);
  // The answer has no extension, and the save adds ".txt", as the check on flowsheet_path after
  // the run shows.
  const std::string path = path_in_folder("first");
  // The answer is queued before the command because the requester that Save opens takes it from
  // the script in its own loop.
  script_push_requester_answer(path, 0);
  push_menu(MENU_SAVE);
  // run_script drives the main loop over every queued entry, here the menu event and then the
  // requester answer.
  run_script();
  EXPECT_EQ(flowsheet_path, path + ".txt");
  EXPECT_EQ(sheet_unsaved, "");
  ASSERT_TRUE(std::filesystem::exists(flowsheet_path));

  put(60, 60, 502);
  sheet_unsaved = std::string(KEY_SHEET_UNSAVED);
  push_menu(MENU_SAVE);  // no requester answer: asking would fail the test
  run_script();
  EXPECT_EQ(sheet_unsaved, "");
  // The file now holds the pipe put at x 60, so the second Save overwrote the named file instead
  // of asking for a new one.
  EXPECT_NE(file_text(flowsheet_path).find("Position x 060"), std::string::npos);

  // Save as always asks.
  const std::string other = path_in_folder("other.txt");
  // This answer already ends in ".txt" and becomes the path unchanged, so no second extension is
  // added.
  script_push_requester_answer(other, 0);
  push_menu(MENU_SAVE_AS);
  run_script();
  EXPECT_EQ(flowsheet_path, other);
  EXPECT_TRUE(std::filesystem::exists(other));
}

TEST_F(CommandsTest, NewAsksAboutUnsavedChangesAndCancelKeepsEverything) {
  unsaved_sheet_with_pipe();
  flowsheet_path = path_in_folder("kept.txt");
  push_menu(MENU_NEW);
  // The answer for the unsaved-changes question is queued after the menu event that raises it.
  answer_save_question(SAVEQ_CANCEL);
  run_script();
  EXPECT_EQ(code_at(50, 50), 501);
  // One undo step is left from the helper, so Cancel also kept the history.
  EXPECT_EQ(history_undo_count, 1);
  EXPECT_EQ(flowsheet_path, path_in_folder("kept.txt"));
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);

  // An item number is set before Discard, so the test also shows that New empties the component
  // data and not only the grid.
  component_data.set(50, 50, FIELD_ITEM_NUMBER, "P-1");
  push_menu(MENU_NEW);
  answer_save_question(SAVEQ_DISCARD);
  run_script();
  EXPECT_EQ(occupied_cells(), 0);
  EXPECT_EQ(component_data.get(50, 50, FIELD_ITEM_NUMBER), "");
  EXPECT_EQ(history_undo_count, 0);
  EXPECT_EQ(flowsheet_path, "");
  EXPECT_EQ(sheet_unsaved, "");
  // After New there is no history and no selection, so Undo and the selection commands are
  // disabled again.
  EXPECT_TRUE(toolbar_is_button_disabled(MAIN_TOOLBAR, MENU_UNDO));
  EXPECT_TRUE(menu_is_item_disabled(MENU_CUT_BLUE));
}

TEST_F(CommandsTest, QuitWithCancelGoesOnAndWithoutUnsavedChangesEnds) {
  unsaved_sheet_with_pipe();
  push_menu(MENU_QUIT);
  answer_save_question(SAVEQ_CANCEL);
  run_script();
  EXPECT_FALSE(program_ended);
  EXPECT_EQ(code_at(50, 50), 501);
  // With the flag cleared no question is raised, so the second Quit is queued without an answer.
  sheet_unsaved.clear();
  push_menu(MENU_QUIT);
  run_script();
  EXPECT_TRUE(program_ended);
  // The preferences file appears only when the program goes through its ending, which the
  // failed-save test below checks for the other way.
  EXPECT_TRUE(std::filesystem::exists(folder_ / PREFERENCES_FILE_NAME));
}

TEST_F(CommandsTest, QuitThenASaveThatFailsTellsTheUserAndTheProgramGoesOn) {
  unsaved_sheet_with_pipe();
  push_menu(MENU_QUIT);
  answer_save_question(SAVEQ_SAVE);
  // The save to this path is expected to fail, which brings up the not-saved message that the next
  // entry acknowledges.
  script_push_requester_answer(path_in_folder("missing/sheet.txt"), 0);
  // OK on the message window closes it, and the loop must then return to the sheet instead of
  // ending.
  push_control(WIN_MESSAGE, MESSAGE_OK);
  run_script();
  EXPECT_FALSE(program_ended);
  EXPECT_EQ(last_shown_message_number, MESSAGE_FILE_NOT_SAVED);
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  EXPECT_EQ(code_at(50, 50), 501);
  // The question, the message and the disabled main window must all be undone on the failure path,
  // or the program would be left in a modal state.
  EXPECT_FALSE(window_exists(WIN_SAVE_QUESTION));
  EXPECT_FALSE(window_exists(WIN_MESSAGE));
  EXPECT_FALSE(window_is_disabled(WIN_MAIN));
  EXPECT_FALSE(std::filesystem::exists(folder_ / PREFERENCES_FILE_NAME)) << "the program did not end";
}

TEST_F(CommandsTest, OpenAsksAboutUnsavedChangesFirst) {
  // A saved sheet with an inlet to open.
  put(20, 20, 611);
  const std::string path = path_in_folder("inlet.txt");
  // The inlet is saved to disk first, then cleared from the grid, so it can only come back by
  // opening the file.
  ASSERT_TRUE(write_flowsheet_file(path));
  clear_grid_and_history();
  unsaved_sheet_with_pipe();

  // Cancel: no requester, nothing opened.
  push_menu(MENU_OPEN);
  answer_save_question(SAVEQ_CANCEL);
  run_script();
  EXPECT_EQ(code_at(50, 50), 501);
  // The inlet cell is still empty: Cancel stopped the open before the requester.
  EXPECT_EQ(code_at(20, 20), 0);
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);

  // Do not save, then the requester cancelled: the sheet stays, and stays unsaved.
  push_menu(MENU_OPEN);
  answer_save_question(SAVEQ_DISCARD);
  // An empty answer is a cancelled requester; Discard alone does not clear the unsaved flag.
  script_push_requester_answer("", 0);
  run_script();
  EXPECT_EQ(code_at(50, 50), 501);
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);

  // Do not save, then a file: opened, and it is the sheet's file.
  push_menu(MENU_OPEN);
  answer_save_question(SAVEQ_DISCARD);
  script_push_requester_answer(path, 0);
  run_script();
  EXPECT_EQ(code_at(50, 50), 0);
  EXPECT_EQ(code_at(20, 20), 611);
  EXPECT_EQ(flowsheet_path, path);
  // Opening replaces the sheet, makes the opened file the sheet's file and starts it saved.
  EXPECT_EQ(sheet_unsaved, "");

  // Without unsaved changes nothing is asked.
  script_push_requester_answer(path, 0);
  push_menu(MENU_OPEN);
  run_script();
  EXPECT_EQ(code_at(20, 20), 611);
}

TEST_F(CommandsTest, ADroppedFileOrATemplateNeverMakesSaveOverwriteTheFileOpenedBefore) {
  put(20, 20, 611);
  const std::string a = path_in_folder("a.txt");
  ASSERT_TRUE(write_flowsheet_file(a));
  clear_grid_and_history();
  put(30, 30, 621);
  const std::string b = path_in_folder("b.txt");
  ASSERT_TRUE(write_flowsheet_file(b));
  clear_grid_and_history();
  // The text of A is kept so the later checks can show it stayed byte for byte the same.
  const std::string a_text = file_text(a);

  // Open A, drop B, change it, Save: B is written, A is untouched.
  script_push_requester_answer(a, 0);
  push_menu(MENU_OPEN);
  run_script();
  ASSERT_EQ(flowsheet_path, a);
  // The next drop event delivers file B; the drop then loads B and makes it the sheet's file.
  script_set_drop(DROP_FILES, b);
  push(EVENT_DROP);
  run_script();
  EXPECT_EQ(code_at(30, 30), 621);
  put(31, 30, 501);
  sheet_unsaved = std::string(KEY_SHEET_UNSAVED);
  push_menu(MENU_SAVE);
  run_script();
  // A is unchanged and B holds the new pipe at x 31, so Save went to the dropped file without
  // asking.
  EXPECT_EQ(file_text(a), a_text);
  EXPECT_NE(file_text(b).find("Position x 031"), std::string::npos);

  // Open A, insert a template: Save asks for a new name instead of writing into A.
  script_push_requester_answer(a, 0);
  push_menu(MENU_OPEN);
  run_script();
  ASSERT_EQ(flowsheet_path, a);
  push_menu(MENU_TEMPLATE_PIPE_VALVE);
  run_script();
  EXPECT_EQ(code_at(47, 45), 401);
  // A template leaves the sheet without a file, so the next Save must ask for a name.
  EXPECT_EQ(flowsheet_path, "");
  const std::string c = path_in_folder("c.txt");
  script_push_requester_answer(c, 0);
  push_menu(MENU_SAVE);
  run_script();
  EXPECT_EQ(file_text(a), a_text);
  // The template's item 401 was saved into C, and A was left alone.
  EXPECT_NE(file_text(c).find("Item 401"), std::string::npos);
}

TEST_F(CommandsTest, ATemplateAfterACancelledQuestionKeepsTheSheetAndItsFile) {
  unsaved_sheet_with_pipe();
  flowsheet_path = path_in_folder("kept.txt");
  push_menu(MENU_TEMPLATE_PIPE);
  answer_save_question(SAVEQ_CANCEL);
  run_script();
  EXPECT_EQ(code_at(50, 50), 501);
  // The cell stays empty because the template did not run after Cancel.
  EXPECT_EQ(code_at(45, 45), 0);
  EXPECT_EQ(flowsheet_path, path_in_folder("kept.txt"));
}

// ---------------------------------------------------------------------------------------------
// Units
// ---------------------------------------------------------------------------------------------

TEST_F(CommandsTest, AUnitItemStoresItsGermanNameAndMovesTheCheckMarkWithinItsGroupOnly) {
  // The defaults are millimetres, with the first diameter item checked.
  ASSERT_EQ(unit_diameter, "mm");
  ASSERT_TRUE(menu_is_item_checked(4101));
  const std::string pressure_before = unit_pressure;
  std::vector<bool> pressure_marks;
  // The pressure group's marks are recorded to show that a diameter choice leaves another group
  // untouched.
  for (int id = 4201; id <= 4217; ++id) pressure_marks.push_back(menu_is_item_checked(id));

  push_menu(4102);
  run_script();
  EXPECT_EQ(unit_diameter, "in");
  EXPECT_TRUE(menu_is_item_checked(4102));
  EXPECT_FALSE(menu_is_item_checked(4101));
  EXPECT_EQ(unit_pressure, pressure_before);
  // The index id - 4201 maps each pressure item to its recorded mark, e.g. 4206 to entry 5.
  for (int id = 4201; id <= 4217; ++id) EXPECT_EQ(menu_is_item_checked(id), pressure_marks[id - 4201]) << id;

  // Each case gives a menu item, the German name it must store and the setting it must change.
  struct Case {
    int id;
    std::string stored;
    std::string* setting;
  };
  const std::vector<Case> cases = {
      {4206, "bar ü", &unit_pressure},  // shown as "bar g" in English
      {4402, "m³/min", &unit_volume_flow},
      {41002, "W/m²/K", &unit_heat_transfer_coefficient},
      {42004, std::string(UNIT_NAMES_HEAT_OF_EVAPORATION[3]), &unit_heat_of_evaporation},
  };
  // The menu text is the English label, while the setting holds the German name.
  EXPECT_EQ(menu_get_item_text(4206), "bar g");
  for (const Case& c : cases) {
    push_menu(c.id);
    run_script();
    EXPECT_EQ(*c.setting, c.stored) << c.id;
    EXPECT_TRUE(menu_is_item_checked(c.id)) << c.id;
  }
  // Of the pressure group only 4206 is checked after the loop.
  for (int id = 4201; id <= 4217; ++id) EXPECT_EQ(menu_is_item_checked(id), id == 4206) << id;

  // The choice is kept in the preferences at the end.
  push_menu(MENU_QUIT);
  run_script();
  // The flag is clear, so Quit ends without a question and writes the chosen pressure unit into
  // the preferences.
  EXPECT_NE(file_text((folder_ / PREFERENCES_FILE_NAME).string()).find("bar"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Shared commands
// ---------------------------------------------------------------------------------------------

TEST_F(CommandsTest, PopupItem86RunsMenuItem35AndToolbarButton88RunsMenuItem27) {
  // Each pass rebuilds the same two pipes, so the menu item and the popup item are tried on
  // identical state.
  for (int id : {MENU_DELETE_BLUE_DATA, MENU_POPUP_DELETE_BLUE_DATA}) {
    put(50, 50, 501);
    put(52, 50, 501);
    component_data.set(50, 50, FIELD_PRESSURE, "200000");
    component_data.set(52, 50, FIELD_PRESSURE, "300000");
    // Only the pipe at (50, 50) is marked, so the pressure at (52, 50) must survive.
    mark_component_selected(50, 50);
    selection_exists = std::string(KEY_SELECTION_EXISTS);
    push_menu(id);
    run_script();
    EXPECT_EQ(component_data.get(50, 50, FIELD_PRESSURE), "") << id;
    EXPECT_EQ(component_data.get(52, 50, FIELD_PRESSURE), "300000") << id;
    EXPECT_EQ(selection_exists, "") << id;
  }
  for (int id : {MENU_PASTE, MENU_TOOLBAR_PASTE}) {
    clear_grid_and_history();
    // One component record with lines ending in CRLF; "Position x 070" and "Position y 071" put
    // item 621 at (70, 71).
    clipboard_set_text("Fitting\r\nPosition x 070\r\nPosition y 071\r\nItem 621\r\n");
    push_menu(id);
    run_script();
    EXPECT_EQ(code_at(70, 71), 621) << id;
  }
}

TEST_F(CommandsTest, DeleteAllDataAndOneQuantityEverywhere) {
  put(50, 50, 501);
  component_data.set(50, 50, FIELD_PRESSURE, "200000");
  component_data.set(50, 50, FIELD_TEMPERATURE, "300");
  // The per-quantity commands run in field order from MENU_DELETE_FIELD_FIRST, so field n maps to
  // MENU_DELETE_FIELD_FIRST + n - 1.
  push_menu(MENU_DELETE_FIELD_FIRST + FIELD_TEMPERATURE - 1);
  run_script();
  EXPECT_EQ(component_data.get(50, 50, FIELD_TEMPERATURE), "");
  EXPECT_EQ(component_data.get(50, 50, FIELD_PRESSURE), "200000");
  push_menu(MENU_DELETE_ALL_DATA);
  run_script();
  EXPECT_EQ(component_data.get(50, 50, FIELD_PRESSURE), "");
  // Deleting all data clears the fields but keeps the component in its cell.
  EXPECT_EQ(code_at(50, 50), 501);
}

// Every command that changes what a save would write marks a saved sheet unsaved, so that Close
// asks before the work is lost; the same command with nothing to change leaves it saved.
TEST_F(CommandsTest, CommandsThatChangeTheSheetMarkItUnsaved) {
  // A component record followed by a data record, for cell (60, 61), which is empty on the
  // prepared sheet.
  const std::string records = "Fitting\r\nPosition x 060\r\nPosition y 061\r\nItem 501\r\n"
                              "Data\r\nType00\r\nP-9\r\n";
  // The same records for a cell and a field that are already taken: nothing to merge.
  const std::string taken = "Fitting\r\nPosition x 050\r\nPosition y 050\r\nItem 502\r\n"
                            "Data\r\nType00\r\nP-9\r\n";
  const std::string file = path_in_folder("insert.txt");
  // The header lines, each ended by CRLF, open the inserted file so that it reads as a flow sheet
  // file.
  const std::string header = [] {
    std::string text;
    for (std::string_view line : FILE_HEADER_LINES) text += std::string(line) + "\r\n";
    return text;
  }();
  // The x value gets a leading "0", so 70 gives "Position x 070" and 50 gives "Position x 050".
  const auto file_with = [&](int x) {
    return header + "\r\nFitting\r\nPosition x 0" + std::to_string(x) +
           "\r\nPosition y 050\r\nItem 501\r\n";
  };
  // Each helper returns a closure, so a case can hold its command and run it after the sheet is
  // reset.
  const auto paste = [](const std::string& text) {
    return [text] {
      clipboard_set_text(text);
      push_menu(MENU_PASTE);
    };
  };
  const auto drop = [](const std::string& text) {
    return [text] {
      script_set_drop(DROP_TEXT, text);
      push(EVENT_DROP);
    };
  };
  const auto insert = [&](int x) {
    // The file is written when the command runs, so each Insert case reads its own x.
    return [&file_with, &file, x] {
      write_file_bytes(file, file_with(x));
      script_push_requester_answer(file, 0);
      push_menu(MENU_INSERT_FILE);
    };
  };
  const auto menu = [](int id) { return [id] { push_menu(id); }; };
  struct Case {
    const char* name;
    std::function<void()> command;
    // Whether the command must leave the sheet marked unsaved.
    bool changes;
  };
  const Case cases[] = {
      {"Paste", paste(records), true},
      {"Paste into taken cells and fields", paste(taken), false},
      {"drop of records", drop(records), true},
      {"drop of records for taken cells", drop(taken), false},
      {"Insert", insert(70), true},
      {"Insert onto a taken cell", insert(50), false},
      {"delete all data", menu(MENU_DELETE_ALL_DATA), true},
      {"delete the dynamic data", menu(MENU_DELETE_DYNAMIC_DATA), true},
      {"delete all media", menu(MENU_DELETE_ALL_MEDIA), true},
      {"delete the temperature everywhere", menu(MENU_DELETE_FIELD_FIRST + FIELD_TEMPERATURE - 1), true},
      {"delete the kv everywhere, which no component holds", menu(MENU_DELETE_FIELD_FIRST + FIELD_KV - 1), false},
      {"delete the data of the blue components",
       [] {
         // Every component is selected first, so the blue-data delete has something to clear.
         select_all_components();
         push_menu(MENU_DELETE_BLUE_DATA);
       },
       true},
  };
  for (const Case& c : cases) {
    // Each case starts on a fresh sheet with one pipe holding four fields, so every delete command
    // has a value it could remove.
    clear_grid_and_history();
    recreate_component_data();
    put(50, 50, 501);
    component_data.set(50, 50, FIELD_ITEM_NUMBER, "P-1");
    component_data.set(50, 50, FIELD_TEMPERATURE, "300");
    component_data.set(50, 50, FIELD_MEDIUM, "1");
    component_data.set(50, 50, FIELD_STATE, "5");
    sheet_unsaved.clear();  // just saved
    c.command();
    run_script();
    // The flag must be set exactly when the command changed what a save would write.
    EXPECT_EQ(sheet_unsaved, c.changes ? std::string(KEY_SHEET_UNSAVED) : "") << c.name;
  }

  // After any of them, closing the main window asks first; Cancel keeps the program and the work.
  clear_grid_and_history();
  recreate_component_data();
  sheet_unsaved.clear();
  // The closure is built and called at once, which queues the clipboard text and the Paste
  // command.
  paste(records)();
  push(EVENT_CLOSE);
  answer_save_question(SAVEQ_CANCEL);
  run_script();
  EXPECT_FALSE(program_ended);
  // The pasted pipe at (60, 61) is still there after Cancel.
  EXPECT_EQ(code_at(60, 61), 501);
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
}

// New flow sheet and the templates empty the data of a sheet they have just emptied: the new sheet
// has nothing to save.
TEST_F(CommandsTest, ANewSheetStartsSaved) {
  unsaved_sheet_with_pipe();
  // A field value is added, so New must empty the data store as well as the grid.
  component_data.set(50, 50, FIELD_TEMPERATURE, "300");
  push_menu(MENU_NEW);
  answer_save_question(SAVEQ_DISCARD);
  run_script();
  EXPECT_EQ(sheet_unsaved, "");
}

TEST_F(CommandsTest, UndoRedoAndNumbersWithoutACommand) {
  unsaved_sheet_with_pipe();
  const CellGrid before = flow_sheet_grid;
  // None of these numbers runs a command; 4103 and 4218 lie close to the unit items and must leave
  // the unit settings alone.
  for (int id : {0, 16, 20, 23, 30, 31, 36, 321, 4103, 4218, 9999}) {
    push_menu(id);
    run_script();
  }
  // The grid is compared whole, so any change by a stray number would show.
  EXPECT_TRUE(flow_sheet_grid == before);
  EXPECT_EQ(unit_diameter, "mm");
  push_menu(MENU_UNDO);
  run_script();
  // Undo removes the pipe through the step that the helper recorded, and Redo puts it back.
  EXPECT_EQ(code_at(50, 50), 0);
  push_menu(MENU_REDO);
  run_script();
  EXPECT_EQ(code_at(50, 50), 501);
}

}  // namespace
}  // namespace veskaro
