// The unsaved-changes question.
#include "files/save_question.h"

#include <string>

#include "app/language.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "files/flowsheet_file.h"
#include "platform/platform.h"

namespace veskaro {

namespace {

// The owner of the question window; it is disabled while the question is open and presented again
// afterwards.
constexpr int MAIN_WINDOW_NUMBER = 1;

bool grid_holds_any_code() {
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y)
      if (flow_sheet_grid[x][y] > 0) return true;
  return false;
}

std::string in_language(std::string_view german, std::string_view spanish, std::string_view english) {
  return std::string(text_in_language(german, spanish, english));
}

}  // namespace

void ask_save_unsaved_flowsheet() {
  // Only cell codes above 0 count as content; when the question is switched off or nothing is
  // drawn, sheet_unsaved is cleared so the caller goes on.
  if (save_question_enabled == KEY_NO || !grid_holds_any_code()) {
    sheet_unsaved.clear();
    return;
  }
  window_open_owned(WIN_SAVE_QUESTION, 0, 0, 360, 100, std::string(SAVEQ_WINDOW_TITLE),
                    WINDOW_CAPTION | WINDOW_CLOSE_BOX | WINDOW_CENTRED, MAIN_WINDOW_NUMBER);
  // The main window takes no input while the loop below waits for an answer.
  window_set_disabled(MAIN_WINDOW_NUMBER, true);
  control_create_label(WIN_SAVE_QUESTION, SAVEQ_TEXT, 16, 16, 374, 26,
                       in_language(SAVEQ_TEXT_GERMAN, SAVEQ_TEXT_SPANISH, SAVEQ_TEXT_ENGLISH));
  control_create_button(WIN_SAVE_QUESTION, SAVEQ_SAVE, 30, 70, 100, 24,
                        in_language(SAVEQ_SAVE_GERMAN, SAVEQ_SAVE_SPANISH, SAVEQ_SAVE_ENGLISH));
  control_create_button(WIN_SAVE_QUESTION, SAVEQ_DISCARD, 130, 70, 100, 24,
                        in_language(SAVEQ_DISCARD_GERMAN, SAVEQ_DISCARD_SPANISH, SAVEQ_DISCARD_ENGLISH));
  control_create_button(WIN_SAVE_QUESTION, SAVEQ_CANCEL, 230, 70, 100, 24,
                        in_language(SAVEQ_CANCEL_GERMAN, SAVEQ_CANCEL_SPANISH, SAVEQ_CANCEL_ENGLISH));
  // Enter saves, the answer that loses nothing.
  window_set_default_button(WIN_SAVE_QUESTION, SAVEQ_SAVE);
  window_set_cancel_button(WIN_SAVE_QUESTION, SAVEQ_CANCEL);
  // Waits until window 8 is closed or one of the three buttons is pressed; every other event is
  // passed over.
  for (;;) {
    const int code = event_wait();
    if (code == EVENT_CLOSE && event_get_source_window() == WIN_SAVE_QUESTION) break;
    if (code != EVENT_CONTROL) continue;
    const int source = event_get_source_id();
    if (source == SAVEQ_SAVE) {
      // sheet_unsaved is left to save_flowsheet_as, so a save the user abandons still makes the
      // caller stop.
      save_flowsheet_as();
      break;
    }
    if (source == SAVEQ_DISCARD) {
      sheet_unsaved.clear();
      break;
    }
    // Cancel, like the close box, leaves sheet_unsaved as it was.
    if (source == SAVEQ_CANCEL) break;
  }
  // Every way out of the loop comes here: the main window is enabled again before the question
  // window closes.
  window_set_disabled(MAIN_WINDOW_NUMBER, false);
  window_close(WIN_SAVE_QUESTION);
  screen_present(MAIN_WINDOW_NUMBER);
  screen_present(MAIN_WINDOW_NUMBER);
}

}  // namespace veskaro
