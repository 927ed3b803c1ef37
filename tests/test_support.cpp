#include "test_support.h"

#include "app/model/model.h"
#include "app/settings.h"
#include "editing/editing.h"
#include "platform/platform.h"

namespace veskaro {

void reset_program_state() {
  create_model();
  clear_settings();
  history_step = 0;
  history_end_step = 0;
  history_wrapped.clear();
  history_undo_count = 0;
  history_redo_count = 0;
  history_oldest_partial = false;
  script_begin();
}

}  // namespace veskaro
