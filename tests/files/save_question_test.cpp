// The unsaved-changes question: its answer is the unsaved mark it leaves.
#include "files/files_fixture.h"
#include "files/save_question.h"

namespace veskaro {
namespace {

// Each test starts from an open main window holding one component at (10,10), with the sheet
// marked unsaved, so every answer is judged by whether that mark remains afterwards.
class SaveQuestionTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    window_open(1, 0, 0, 840, 620, "main", WINDOW_CAPTION);
    // This component makes the sheet non-empty; the first test zeroes its cell to reach the
    // empty-sheet case.
    put_component(10, 10, 501);
    sheet_unsaved = KEY_SHEET_UNSAVED;
  }
  void TearDown() override {
    window_close(1);
    FilesTest::TearDown();
  }
  // Queues one scripted event for the question window; for control events source_id names the
  // pressed button.
  static void answer(int code, int source_id) {
    script_push(ScriptEntry{.code = code, .window = WIN_SAVE_QUESTION, .source_id = source_id});
  }
  // After any answer the question window must be gone, the main window enabled again, and every
  // queued event consumed.
  void expect_closed() {
    EXPECT_FALSE(window_exists(WIN_SAVE_QUESTION));
    EXPECT_FALSE(window_is_disabled(1));
    EXPECT_EQ(script_remaining(), 0);
  }
};

TEST_F(SaveQuestionTest, SwitchedOffOrOnAnEmptySheetItOnlyClearsTheMark) {
  save_question_enabled = "nein";
  ask_save_unsaved_flowsheet();  // an empty script: a window would fail the test
  EXPECT_EQ(sheet_unsaved, "");
  save_question_enabled = "ja";
  // Zeroing the only occupied cell empties the sheet, so the mark is cleared without a question.
  flow_sheet_grid[10][10] = 0;
  sheet_unsaved = KEY_SHEET_UNSAVED;
  ask_save_unsaved_flowsheet();
  EXPECT_EQ(sheet_unsaved, "");
}

TEST_F(SaveQuestionTest, DoNotSaveClearsTheMark) {
  answer(EVENT_MOUSE_MOVE, 0);  // other events are waited through
  answer(EVENT_CONTROL, SAVEQ_DISCARD);
  ask_save_unsaved_flowsheet();
  EXPECT_EQ(sheet_unsaved, "");
  expect_closed();
}

TEST_F(SaveQuestionTest, CancelAndTheCloseBoxKeepTheMark) {
  answer(EVENT_CONTROL, SAVEQ_CANCEL);
  ask_save_unsaved_flowsheet();
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  expect_closed();
  answer(EVENT_CLOSE, 0);
  ask_save_unsaved_flowsheet();
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  expect_closed();
}

TEST_F(SaveQuestionTest, SaveGoesThroughSaveAsEvenWhenTheSheetHasAFile) {
  // The sheet already has its own path, yet Save still opens Save as, which starts in
  // last_used_directory.
  flowsheet_path = path_in_folder("own.txt");
  last_used_directory = folder_.string() + "/";
  answer(EVENT_CONTROL, SAVEQ_SAVE);
  script_push_requester_answer("", 0);  // Save as cancelled: the caller must stop
  ask_save_unsaved_flowsheet();
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  expect_closed();

  answer(EVENT_CONTROL, SAVEQ_SAVE);
  // The answer "new" has no extension: the file is written as new.txt, and flowsheet_path takes
  // that name.
  script_push_requester_answer(path_in_folder("new"), 0);
  ask_save_unsaved_flowsheet();
  EXPECT_EQ(sheet_unsaved, "");
  EXPECT_TRUE(std::filesystem::exists(path_in_folder("new.txt")));
  EXPECT_EQ(flowsheet_path, path_in_folder("new.txt"));
  expect_closed();
}

}  // namespace
}  // namespace veskaro
