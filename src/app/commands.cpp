// The menu command dispatcher.
#include "app/commands.h"

#include <string>
#include <string_view>

#include "app/dialogs.h"
#include "app/info_windows.h"
#include "app/menus.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "app/startup.h"
#include "editing/editing.h"
#include "files/flowsheet_file.h"
#include "files/item_list.h"
#include "files/picture_export.h"
#include "files/clipboard_records.h"
#include "files/save_question.h"
#include "platform/platform.h"
#include "queries/workspace.h"
#include "view/view.h"

namespace veskaro {

namespace {

// The template of each item of the flow-sheet templates menu.
struct TemplateItem {
  int id;
  std::string_view name;
};
// insert_template_flowsheet searches this table, and each id here is also a case in
// run_menu_command that leads to it. A new template therefore needs both an entry here and a case
// label there.
constexpr TemplateItem TEMPLATE_ITEMS[] = {
    {MENU_TEMPLATE_PIPE, TEMPLATE_PIPE_RUN},
    {MENU_TEMPLATE_PIPE_VALVE, TEMPLATE_PIPE_RUN_WITH_VALVE},
    {MENU_TEMPLATE_PIPE_TWO_VALVES, TEMPLATE_PIPE_RUN_WITH_TWO_VALVES},
    {MENU_TEMPLATE_HEAT_EXCHANGER, TEMPLATE_HEAT_EXCHANGER},
    {MENU_TEMPLATE_EVAPORATOR, TEMPLATE_EVAPORATOR},
    {MENU_TEMPLATE_JACKETED_VESSEL, TEMPLATE_JACKETED_VESSEL},
};

// Only the exact unsaved key counts as unsaved; any other value of sheet_unsaved counts as saved.
bool sheet_is_unsaved() { return sheet_unsaved == KEY_SHEET_UNSAVED; }

// Asks about unsaved changes when there are any; true when the caller may throw the sheet away.
bool unsaved_changes_settled() {
  if (sheet_is_unsaved()) ask_save_unsaved_flowsheet();
  // The result is read after the question, so it is true only when sheet_unsaved ends up empty,
  // whether or not the question was asked.
  return sheet_unsaved.empty();
}

}  // namespace

void new_flowsheet() {
  // A cancelled question returns here, before anything is cleared.
  if (!unsaved_changes_settled()) return;
  clear_grid_and_history();
  clear_all_component_data();
  // With no remembered file, the next Save goes to save_flowsheet_as.
  flowsheet_path.clear();
  redraw_flowsheet();
  window_set_title(WIN_MAIN, main_window_title);
  set_menu_state(MENU_STATE_INITIAL);
}

void open_flowsheet_after_question() {
  // This is read before the question because a settled question leaves sheet_unsaved empty, which
  // would hide the earlier state.
  const bool was_unsaved = sheet_is_unsaved();
  if (!unsaved_changes_settled()) return;
  // Whether a file replaced the sheet shows in the grid or in the remembered file.
  const CellGrid grid_before = flow_sheet_grid;
  const std::string path_before = flowsheet_path;
  open_flowsheet();
  const bool opened = flowsheet_path != path_before || flow_sheet_grid != grid_before;
  // Requester cancelled or file unreadable: the sheet is still the unsaved one.
  if (was_unsaved && !opened) mark_sheet_unsaved();
}

void insert_template_flowsheet(int id) {
  for (const TemplateItem& item : TEMPLATE_ITEMS) {
    if (item.id != id) continue;
    // The table entry's name selects which example sheet is inserted.
    insert_example_flowsheet(item.name);
    // Still unsaved: the question was cancelled and the sheet stays as it was.
    if (sheet_is_unsaved()) return;
    // The template now fills the sheet, so the old file is forgotten and Save becomes Save As.
    flowsheet_path.clear();
    window_set_title(WIN_MAIN, main_window_title);
    return;
  }
}

void choose_display_unit(int id) {
  int position = 0;
  // This returns the group index and writes the item's position within that group; a negative
  // group means the id is no unit item.
  const int group = unit_menu_group_of(id, &position);
  if (group < 0) return;
  *unit_labels[group].setting = std::string(unit_labels[group].names[position]);
  // Only the chosen item gets a check; dispatch_menu_command has already unchecked the group
  // before this runs.
  menu_set_item_checked(id, true);
}

void run_menu_command(int id) {
  // The delete-field ids form an inclusive range that is tested before the switch, so these ids
  // need no case labels.
  if (id >= MENU_DELETE_FIELD_FIRST && id <= MENU_DELETE_FIELD_LAST) {
    delete_field_everywhere(id);
    return;
  }
  // Unit items are recognised by lookup rather than by case labels.
  if (unit_menu_group_of(id) >= 0) {
    choose_display_unit(id);
    return;
  }
  switch (id) {
    case MENU_NEW: new_flowsheet(); break;
    case MENU_OPEN: open_flowsheet_after_question(); break;
    case MENU_INSERT_FILE: insert_flowsheet(); break;
    case MENU_SAVE:
      // An empty path means the sheet has no file yet, so Save falls back to Save As.
      if (flowsheet_path.empty())
        save_flowsheet_as();
      else
        save_flowsheet();
      break;
    case MENU_SAVE_AS: save_flowsheet_as(); break;
    case MENU_SAVE_PICTURE:
      // A picture too large to be created exports nothing: no requester then.
      if (draw_flowsheet_picture()) save_flowsheet_picture();
      break;
    case MENU_QUIT: shut_down_program(); break;
    case MENU_UNDO: undo_history_steps(); break;
    case MENU_REDO: redo_history_steps(); break;
    // Menu and popup ids share one command, and so do the Paste menu item and the toolbar button.
    case MENU_CUT_BLUE:
    case MENU_POPUP_CUT_BLUE: move_selection(); break;
    case MENU_COPY_BLUE:
    case MENU_POPUP_COPY_BLUE: copy_selection(); break;
    case MENU_DELETE_BLUE:
    case MENU_POPUP_DELETE_BLUE: delete_selection(); break;
    case MENU_PASTE:
    case MENU_TOOLBAR_PASTE: import_components_from_text(SOURCE_CLIPBOARD); break;
    case MENU_SELECT_ALL: select_all_components(); break;
    case MENU_REFRESH: reset_view(); break;
    case MENU_DELETE_ALL_DATA:
      // The data is cleared first, then the calculation working set is reset, then the sheet is
      // redrawn without the data.
      clear_all_component_data();
      reset_calc_working_set();
      redraw_flowsheet();
      break;
    case MENU_DELETE_DYNAMIC_DATA: delete_dynamic_data(); break;
    case MENU_DELETE_ALL_MEDIA: delete_all_media(); break;
    case MENU_DELETE_BLUE_DATA:
    case MENU_POPUP_DELETE_BLUE_DATA: delete_data_of_selection(); break;
    case MENU_ITEM_LIST:
      build_item_list_text();
      show_item_list_window();
      break;
    case MENU_OPTIONS: show_options_dialog(); break;
    case MENU_TEMPLATE_PIPE:
    case MENU_TEMPLATE_PIPE_VALVE:
    case MENU_TEMPLATE_PIPE_TWO_VALVES:
    case MENU_TEMPLATE_HEAT_EXCHANGER:
    case MENU_TEMPLATE_EVAPORATOR:
    case MENU_TEMPLATE_JACKETED_VESSEL: insert_template_flowsheet(id); break;
    case MENU_ABOUT: show_about_box(); break;
    case MENU_START_WINDOW: show_start_picture(); break;
    // Unknown ids do nothing.
    default: break;
  }
}

void dispatch_menu_command() {
  // Unchecking runs before the command, so the check that choose_display_unit sets is not removed
  // afterwards.
  uncheck_unit_menu_group();
  run_menu_command(event_get_source_id());
}

}  // namespace veskaro
