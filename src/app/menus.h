#pragma once
// The main window's menu bar, the selection popup and the menu states that grey and enable
// menu items and toolbar buttons. Menu items, popup items and toolbar buttons share their
// numbers (MenuId): each sends a menu event with it.

#include <string_view>

namespace veskaro {

constexpr int MAIN_MENU_WINDOW = 1;   // the main window carries the menu bar and the toolbar
constexpr int MAIN_MENU_BAR = 1;
constexpr int SELECTION_POPUP_MENU = 8;
constexpr int MAIN_TOOLBAR = 1;

// Menu items and toolbar buttons.
enum MenuId : int {
  MENU_NEW = 10,
  MENU_OPEN = 11,
  MENU_INSERT_FILE = 12,
  MENU_SAVE = 13,
  MENU_SAVE_AS = 14,
  MENU_SAVE_PICTURE = 15,
  MENU_QUIT = 19,
  MENU_UNDO = 21,
  MENU_REDO = 22,
  MENU_CUT_BLUE = 24,
  MENU_COPY_BLUE = 25,
  MENU_DELETE_BLUE = 26,
  MENU_PASTE = 27,
  MENU_SELECT_ALL = 28,
  MENU_REFRESH = 29,
  MENU_DELETE_ALL_DATA = 32,
  MENU_DELETE_DYNAMIC_DATA = 33,
  MENU_DELETE_ALL_MEDIA = 34,
  MENU_DELETE_BLUE_DATA = 35,
  MENU_ITEM_LIST = 54,
  MENU_OPTIONS = 55,
  MENU_TEMPLATE_PIPE = 61,
  MENU_TEMPLATE_PIPE_VALVE = 62,
  MENU_TEMPLATE_PIPE_TWO_VALVES = 63,
  MENU_TEMPLATE_HEAT_EXCHANGER = 64,
  MENU_TEMPLATE_EVAPORATOR = 65,
  MENU_TEMPLATE_JACKETED_VESSEL = 66,
  MENU_ABOUT = 71,
  MENU_START_WINDOW = 72,
  MENU_POPUP_CUT_BLUE = 81,      // also the toolbar's cut button
  MENU_POPUP_COPY_BLUE = 83,     // also the toolbar's copy button
  MENU_POPUP_DELETE_BLUE = 85,   // also the toolbar's delete button
  MENU_POPUP_DELETE_BLUE_DATA = 86,
  MENU_TOOLBAR_PASTE = 88,       // toolbar only
  MENU_DELETE_FIELD_FIRST = 301, // 300 + k: delete field k everywhere, k = 1..20
  MENU_DELETE_FIELD_LAST = 320,
};

// Menu-state keywords besides the shared ones in keys.h.
inline constexpr std::string_view MENU_STATE_MAIN_WINDOW_FOCUSED = "Hauptfenster hat den Fokus erhalten";
inline constexpr std::string_view MENU_STATE_SELECTION_ON = "blaues Menu aktivieren";
inline constexpr std::string_view MENU_STATE_SELECTION_OFF = "blaues Menu deaktivieren";

// Builds menu bar 1 of window 1 (replacing the one it had) and popup menu 8 in the interface
// language, then checks the unit item of every unit group that its setting names.
void build_main_menu();

// Greys and enables menu items and toolbar buttons for the situation the keyword names; reads
// the clipboard first on every call, and undo_state / redo_state. Any other text changes nothing.
void set_menu_state(std::string_view keyword);

// Removes the check marks of the unit group of the current menu event's item; nothing for an
// id outside the 102 unit items.
void uncheck_unit_menu_group();

// The index into unit_labels of the unit group whose item is `id`, or -1 when `id` is no unit item;
// with the item's 0-based position in its group in *position when given.
int unit_menu_group_of(int id, int* position = nullptr);

}  // namespace veskaro
