// The clearing commands: they empty component data without touching the grid. Deleting the media
// and deleting one quantity are journalled as one action each; the other two are not. Each marks
// the sheet unsaved when it emptied a value of a component, which a save would have kept.
#include "app/model/keys.h"
#include "app/model/model.h"
#include "editing/editing.h"
#include "view/view.h"

namespace veskaro {

namespace {

// True when a component on the grid holds a value in any field.
bool component_holds_data() {
  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y) {
      if (flow_sheet_grid[x][y] <= 0) continue;
      const ComponentRecord* record = component_data.find(x, y);
      if (record == nullptr) continue;
      for (int k = 0; k < FIELD_COUNT; ++k)
        if (!(*record)[k].empty()) return true;
    }
  return false;
}

// Empties field k of every cell that holds a value in it, one journal step of `kind` per cell,
// and closes the action when a step was recorded. Deleting the media empties the state with it.
void delete_field_journalled(int k, std::string_view kind) {
  bool recorded = false;
  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y) {
      if (component_data.get(x, y, k).empty()) continue;
      const int code = flow_sheet_grid[x][y];
      record_history_step(x, y, k, code, code, kind, KEY_JUMP_TO_NEXT_STEP);
      recorded = true;
      component_data.set(x, y, k, "");
      if (k == FIELD_MEDIUM) component_data.set(x, y, FIELD_STATE, "");
      update_data_state(x, y);
    }
  if (recorded) {
    close_history_action();
    mark_sheet_unsaved();
  }
  redraw_flowsheet();
}

}  // namespace

int clear_all_component_data() {
  // New flow sheet and the templates empty the grid first: nothing a save would keep is lost here.
  if (component_holds_data()) mark_sheet_unsaved();
  recreate_component_data();
  redraw_flowsheet();
  return 0;
}

int delete_dynamic_data() {
  bool emptied = false;
  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y) {
      if (flow_sheet_grid[x][y] <= 0) continue;
      const auto empty = [&emptied, x, y](int k) {
        if (component_data.get(x, y, k).empty()) return;
        component_data.set(x, y, k, "");
        emptied = true;
      };
      for (int k : DYNAMIC_FIELDS) empty(k);
      for (int k : {FIELD_TEMPERATURE_DIRECTION, FIELD_EVAPORATOR_CONDENSER_MODE, FIELD_SPARE_41, FIELD_SPARE_42,
                    FIELD_SPARE_43, FIELD_SPARE_44, FIELD_SPARE_45, FIELD_SPARE_46, FIELD_SPARE_47})
        empty(k);
      update_data_state(x, y);
    }
  if (emptied) mark_sheet_unsaved();
  redraw_flowsheet();
  return 0;
}

int delete_all_media() {
  delete_field_journalled(FIELD_MEDIUM, HISTORY_MEDIA_DELETED);
  return 0;
}

int delete_field_everywhere(int menu_id) {
  const int k = menu_id - 300;
  // The menu offers fields 1..20; any other number names no quantity.
  if (k < 1 || k > 20) return 0;
  delete_field_journalled(k, HISTORY_FIELD_DELETED);
  return 0;
}

}  // namespace veskaro
