// The undo and redo journal: a ring of steps in the parallel journal arrays of the model. Each step
// describes one change of one cell; the steps of one user action are chained by the continuation
// "jump forward to next step" on every step but the last. Undo and Redo work on whole actions.
//
// The ring: slots 0..4096 are written in turn, then the counter goes on at slot 1 (slot 0 is not
// written again). Besides the slot counters the journal keeps how many steps before
// `history_step` it still holds (`history_undo_count`) and how many undone steps follow it
// (`history_redo_count`), so that Undo and Redo never reach a step that was written over; and
// whether the oldest step held lost the first steps of its action, which makes that action no
// longer undoable.
#include <cassert>
#include <string>

#include "app/menus.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "editing/editing.h"
#include "platform/platform.h"
#include "view/view.h"

namespace veskaro {

std::int16_t history_step = 0;
std::int16_t history_end_step = 0;
std::string history_wrapped;
int history_undo_count = 0;
int history_redo_count = 0;
bool history_oldest_partial = false;

namespace {

// Steps the ring holds once the counter has wrapped (slots 1..4096).
constexpr int RING_STEPS = HISTORY_LAST_SLOT;

bool journal_wrapped() { return history_wrapped == HISTORY_WRAPPED_YES; }

int next_slot(int s) { return s + 1 > HISTORY_LAST_SLOT ? 1 : s + 1; }
// The slot before s; before the first wrap slot 0 comes before slot 1, afterwards slot 4096.
int previous_slot(int s) { return (s <= 1 && journal_wrapped()) ? HISTORY_LAST_SLOT : s - 1; }

bool slot_in_range(int s) { return s >= 0 && s <= HISTORY_LAST_SLOT; }

void set_undo_enabled(bool enabled) {
  menu_set_item_disabled(MENU_UNDO, !enabled);
  toolbar_set_button_disabled(MAIN_TOOLBAR, MENU_UNDO, !enabled);
  undo_state = std::string(enabled ? KEY_IS_ACTIVE : KEY_IS_NOT_ACTIVE);
}

void set_redo_enabled(bool enabled) {
  menu_set_item_disabled(MENU_REDO, !enabled);
  toolbar_set_button_disabled(MAIN_TOOLBAR, MENU_REDO, !enabled);
  redo_state = std::string(enabled ? KEY_IS_ACTIVE : KEY_IS_NOT_ACTIVE);
}

// Fields 0..60 of (x, y) into step s, field 50 emptied; a cell without data leaves no record.
void store_record(JournalRecords& records, int s, int x, int y) { records.store(s, component_data.find(x, y)); }

void restore_record(const JournalRecords& records, int s, int x, int y) {
  for (int k = 0; k < FIELD_COUNT; ++k) component_data.set(x, y, k, records.get(s, k));
}

bool is_removal_kind(std::string_view kind) {
  return kind == HISTORY_REMOVED || kind == HISTORY_PICKED_UP || kind == HISTORY_BLUE_PICKED_UP;
}

// Puts the state before step s back.
void reverse_step(int s) {
  const int x = history_x[s];
  const int y = history_y[s];
  if (!cell_on_grid(x, y)) return;
  const std::string& kind = history_kind[s];
  if (kind == HISTORY_INSTALLED) {
    clear_component_footprint(x, y, history_new_code[s]);
    component_data.clear_cell(x, y);
  } else if (is_removal_kind(kind)) {
    write_component_footprint(x, y, history_old_code[s]);
    restore_record(history_data_before, s, x, y);
  } else if (kind == HISTORY_DATA_WINDOW_CHANGED) {
    restore_record(history_data_before, s, x, y);
  } else if (kind == HISTORY_FIELD_DELETED) {
    const int k = history_field[s];
    if (k >= 0 && k < FIELD_COUNT) component_data.set(x, y, k, history_data_before.get(s, k));
    update_data_state(x, y);
  } else if (kind == HISTORY_MEDIA_DELETED) {
    component_data.set(x, y, FIELD_MEDIUM, history_data_before.get(s, FIELD_MEDIUM));
    component_data.set(x, y, FIELD_STATE, history_data_before.get(s, FIELD_STATE));
    update_data_state(x, y);
  }
}

// Makes the change of step s again.
void reapply_step(int s) {
  const int x = history_x[s];
  const int y = history_y[s];
  if (!cell_on_grid(x, y)) return;
  const std::string& kind = history_kind[s];
  if (kind == HISTORY_INSTALLED) {
    write_component_footprint(x, y, history_new_code[s]);
    restore_record(history_data_after, s, x, y);
  } else if (is_removal_kind(kind)) {
    clear_component_footprint(x, y, history_old_code[s]);
    component_data.clear_cell(x, y);
  } else if (kind == HISTORY_DATA_WINDOW_CHANGED) {
    restore_record(history_data_after, s, x, y);
  } else if (kind == HISTORY_FIELD_DELETED) {
    const int k = history_field[s];
    if (k >= 0 && k < FIELD_COUNT) component_data.set(x, y, k, history_data_after.get(s, k));
    update_data_state(x, y);
  } else if (kind == HISTORY_MEDIA_DELETED) {
    component_data.set(x, y, FIELD_MEDIUM, history_data_after.get(s, FIELD_MEDIUM));
    component_data.set(x, y, FIELD_STATE, history_data_after.get(s, FIELD_STATE));
    update_data_state(x, y);
  }
}

// The number of steps of the last action before `history_step`, or 0 when that action cannot be
// undone whole (nothing held, or its first steps were written over).
int last_undoable_action_length() {
  if (history_undo_count <= 0) return 0;
  int s = previous_slot(history_step);
  int length = 1;
  while (length < history_undo_count && history_continuation[previous_slot(s)] == KEY_JUMP_TO_NEXT_STEP) {
    s = previous_slot(s);
    ++length;
  }
  if (length == history_undo_count && history_oldest_partial) return 0;
  return length;
}

}  // namespace

int record_history_step(int x, int y, int k, int old_code, int new_code, std::string_view kind,
                        std::string_view continuation) {
  set_undo_enabled(true);
  const int s = history_step;
  assert(slot_in_range(s));
  if (!slot_in_range(s)) return 0;

  if (history_undo_count == 0) {
    history_oldest_partial = false;
  } else if (journal_wrapped() && history_undo_count >= RING_STEPS) {
    // The ring is full: slot s holds the oldest step still held, which is now written over. When
    // its action went on, the new oldest step is no longer the first of its action.
    history_oldest_partial = history_continuation[s] == KEY_JUMP_TO_NEXT_STEP;
    --history_undo_count;
  }

  history_kind[s].assign(kind);
  history_continuation[s].assign(continuation);
  const bool on_grid = cell_on_grid(x, y);
  if (kind == HISTORY_INSTALLED) {
    history_x[s] = static_cast<std::int16_t>(x);
    history_y[s] = static_cast<std::int16_t>(y);
    history_old_code[s] = static_cast<std::int16_t>(old_code);
    history_new_code[s] = static_cast<std::int16_t>(new_code);
    if (on_grid) store_record(history_data_after, s, x, y);
  } else if (is_removal_kind(kind)) {
    history_x[s] = static_cast<std::int16_t>(x);
    history_y[s] = static_cast<std::int16_t>(y);
    history_old_code[s] = static_cast<std::int16_t>(old_code);
    history_new_code[s] = static_cast<std::int16_t>(kind == HISTORY_REMOVED ? new_code : 0);
    if (on_grid) store_record(history_data_before, s, x, y);
  } else if (kind == HISTORY_DATA_WINDOW_CHANGED) {
    history_x[s] = static_cast<std::int16_t>(x);
    history_y[s] = static_cast<std::int16_t>(y);
    for (int f = 0; f < FIELD_COUNT; ++f)
      history_data_before.set(s, f, f == FIELD_SELECTION_MARK ? std::string() : data_window_snapshot[f]);
    history_data_before.drop_if_empty(s);
    if (on_grid) store_record(history_data_after, s, x, y);
  } else if (kind == HISTORY_FIELD_DELETED) {
    history_x[s] = static_cast<std::int16_t>(x);
    history_y[s] = static_cast<std::int16_t>(y);
    history_field[s] = static_cast<std::int16_t>(k);
    if (on_grid && k >= 0 && k < FIELD_COUNT && k != FIELD_SELECTION_MARK) {
      history_data_before.set(s, k, component_data.get(x, y, k));
      history_data_after.set(s, k, "");
    }
  } else if (kind == HISTORY_MEDIA_DELETED) {
    history_x[s] = static_cast<std::int16_t>(x);
    history_y[s] = static_cast<std::int16_t>(y);
    if (on_grid) {
      history_data_before.set(s, FIELD_MEDIUM, component_data.get(x, y, FIELD_MEDIUM));
      history_data_before.set(s, FIELD_STATE, component_data.get(x, y, FIELD_STATE));
    }
    history_data_after.set(s, FIELD_MEDIUM, "");
    history_data_after.set(s, FIELD_STATE, "");
  }
  // Any other kind uses up the slot without content; undo and redo pass over it.

  ++history_undo_count;
  history_redo_count = 0;
  int next = s + 1;
  if (next > HISTORY_LAST_SLOT) {
    next = 1;
    history_wrapped = std::string(HISTORY_WRAPPED_YES);
    // Slot 0 lies outside the ring from now on: its step is no longer reachable.
    if (history_undo_count > RING_STEPS) {
      history_oldest_partial = history_continuation[0] == KEY_JUMP_TO_NEXT_STEP;
      history_undo_count = RING_STEPS;
    }
  }
  history_step = static_cast<std::int16_t>(next);
  history_end_step = history_step;
  set_redo_enabled(false);
  return 0;
}

void close_history_action() {
  if (history_undo_count <= 0) return;
  history_continuation[previous_slot(history_step)].clear();
}

int undo_history_steps() {
  if (history_undo_count <= 0) return 0;
  const int length = last_undoable_action_length();
  if (length == 0) {
    // What is left was partly written over: nothing of it is undone.
    history_undo_count = 0;
    set_undo_enabled(false);
    return 0;
  }
  set_redo_enabled(true);
  mark_sheet_unsaved();
  for (int n = 0; n < length; ++n) {
    history_step = static_cast<std::int16_t>(previous_slot(history_step));
    reverse_step(history_step);
  }
  history_undo_count -= length;
  history_redo_count += length;
  if (last_undoable_action_length() == 0) set_undo_enabled(false);
  redraw_flowsheet();
  return 0;
}

int redo_history_steps() {
  if (history_redo_count <= 0) {
    set_redo_enabled(false);
    return 0;
  }
  set_undo_enabled(true);
  mark_sheet_unsaved();
  int last = history_step;
  for (;;) {
    const int s = history_step;
    last = s;
    reapply_step(s);
    history_step = static_cast<std::int16_t>(next_slot(s));
    --history_redo_count;
    ++history_undo_count;
    if (history_continuation[s].empty() || history_redo_count == 0) break;
  }
  update_data_state(history_x[last], history_y[last]);
  redraw_flowsheet();
  if (history_redo_count == 0) set_redo_enabled(false);
  return 0;
}

void reset_history_counters() {
  history_step = 0;
  history_end_step = 0;
  history_wrapped.clear();
  history_undo_count = 0;
  history_redo_count = 0;
  history_oldest_partial = false;
}

int clear_grid_and_history() {
  recreate_grid_and_journal();
  reset_history_counters();
  set_undo_enabled(false);
  set_redo_enabled(false);
  return 0;
}

}  // namespace veskaro
