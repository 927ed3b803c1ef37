// The menu bar of the main window, the selection popup, the unit check marks and the menu states.
#include "app/menus.h"

#include <string>
#include <vector>

#include "app/language.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "platform/platform.h"

namespace veskaro {

namespace {

// This copy lives in this file's unnamed namespace, so it does not clash with the Texts struct in
// language.cpp.
struct Texts {
  std::string_view german;
  std::string_view spanish;
  std::string_view english;
};

// Copies the chosen view into a std::string, which is the form this file hands to the menu calls.
std::string pick(const Texts& t) { return std::string(text_in_language(t.german, t.spanish, t.english)); }

// ---------------------------------------------------------------------------------------------
// The menu bar as data
// ---------------------------------------------------------------------------------------------

enum class Entry {
  Title,           // a menu title on the bar
  Item,            // an item with its id
  Separator,
  Submenu,         // a submenu caption; its items follow up to SubmenuEnd
  // Pairs of Submenu and SubmenuEnd must match, because append_entries forwards each one straight
  // to menu_submenu_begin or menu_submenu_end without checking.
  SubmenuEnd,
  QuantityItems,   // the items 301..320, one per quantity caption
  UnitSubmenus,    // the seventeen unit submenus
};

// The id is 0 for kinds that take none, and the text is empty for kinds that carry no caption.
// append_entries reads only what each kind needs.
struct MenuEntry {
  Entry kind;
  int id;
  Texts text;
};

// append_entries reads this table from top to bottom. The entries between one Title and the next
// are appended right after that title, so the order here is the order on the bar.
const MenuEntry main_menu_entries[] = {
    {Entry::Title, 0, {"Datei", "Archivo", "Project"}},
    {Entry::Item, MENU_NEW, {"Neues Fliessbild", "Nuevo diagrama de flujo", "New Flow-Sheet"}},
    {Entry::Item, MENU_OPEN, {"Öffnen ...", "Abrir ...", "Open ..."}},
    {Entry::Item, MENU_INSERT_FILE, {"Einfügen ...", "Insertar ...", "Insert ..."}},
    {Entry::Separator, 0, {}},
    {Entry::Item, MENU_SAVE, {"Speichern", "Guardar", "Save"}},
    {Entry::Item, MENU_SAVE_AS, {"Speichern unter ...", "Guardar en ...", "Save as ..."}},
    {Entry::Separator, 0, {}},
    {Entry::Item, MENU_SAVE_PICTURE, {"Speichern als Bild ...", "Guardar como imagen ...", "Save as picture ..."}},
    {Entry::Separator, 0, {}},
    {Entry::Item, MENU_QUIT, {"VESKARO Beenden", "Salir de VESKARO", "Close VESKARO"}},

    {Entry::Title, 0, {"Bearbeiten", "Editar", "Edit "}},
    {Entry::Item, MENU_UNDO, {"Undo", "Deshacer", "Undo"}},
    {Entry::Item, MENU_REDO, {"Redo", "Rehacer", "Redo"}},
    {Entry::Separator, 0, {}},
    {Entry::Item, MENU_CUT_BLUE, {"Blaue Bauteile ausschneiden", "Cortar partes azules", "Cut blue parts"}},
    {Entry::Item, MENU_COPY_BLUE, {"Blaue Bauteile kopieren", "Copiar partes azules", "Copy blue parts"}},
    {Entry::Item, MENU_DELETE_BLUE, {"Blaue Bauteile löschen", "Borrar partes azules", "Delete blue parts"}},
    {Entry::Separator, 0, {}},
    {Entry::Item, MENU_PASTE, {"Bauteile Einfügen", "Insertar partes", "Insert parts"}},
    {Entry::Separator, 0, {}},
    {Entry::Item, MENU_SELECT_ALL, {"Alle Bauteile markieren", "Seleccionar todas partes", "Select all Parts"}},
    {Entry::Separator, 0, {}},
    {Entry::Item, MENU_REFRESH, {"Bildschirm aktualisieren", "Actualizar pantalla", "Refresh screen"}},

    {Entry::Title, 0, {"Daten", "Datos", "Data "}},
    {Entry::Submenu, 0, {"Lösche alle Daten", "Borrar todos los datos", "Delete all data"}},
    {Entry::Item, MENU_DELETE_ALL_DATA, {"sicher ?", "seguro ?", "sure ?"}},
    {Entry::SubmenuEnd, 0, {}},
    {Entry::Item, MENU_DELETE_DYNAMIC_DATA,
     {"Lösche alle dynamischen Daten", "Borrar todos los datos dinámicos", "Delete all dynamic data"}},
    {Entry::Item, MENU_DELETE_ALL_MEDIA, {"Lösche alle Medien", "Borrar todos los fluidos", "Delete all fluids"}},
    {Entry::Separator, 0, {}},
    {Entry::Item, MENU_DELETE_BLUE_DATA,
     {"Lösche Daten aus blauen Bauteilen", "Borrar datos de partes azules", "Delete all data of blue parts"}},
    {Entry::Separator, 0, {}},
    {Entry::Submenu, 0, {"Lösche alle Daten von ...", "Borrar todos datos de ...", "Delete all data of ..."}},
    {Entry::QuantityItems, 0, {}},
    {Entry::SubmenuEnd, 0, {}},

    {Entry::Title, 0, {"Einheiten", "Unidades", "Units "}},
    {Entry::UnitSubmenus, 0, {}},

    {Entry::Title, 0, {"Extras", "Extras", "Extras"}},
    {Entry::Item, MENU_ITEM_LIST, {"Bauteilliste lesen", "Leer lista de partes", "Read Item List"}},
    {Entry::Item, MENU_OPTIONS, {"Optionen ...", "Opciones ...", "Options ..."}},

    {Entry::Title, 0, {"Fliessbilder", "Diagramas de flujo", "Flow Sheets"}},
    {Entry::Item, MENU_TEMPLATE_PIPE, {"Rohrleitung", "Tubería", "Pipe"}},
    {Entry::Item, MENU_TEMPLATE_PIPE_VALVE, {"Rohrleitung mit Ventil", "Tubería con válvula", "Pipe with valve"}},
    {Entry::Item, MENU_TEMPLATE_PIPE_TWO_VALVES,
     {"Rohrleitung mit zwei Ventilen", "Tubería con dos válvulas", "Pipe with two valves"}},
    {Entry::Item, MENU_TEMPLATE_HEAT_EXCHANGER, {"Wärmetauscher", "Intercambiador de calor", "Heat exchanger"}},
    {Entry::Item, MENU_TEMPLATE_EVAPORATOR, {"Verdampfer", "Evaporador", "Evaporator"}},
    {Entry::Item, MENU_TEMPLATE_JACKETED_VESSEL,
     {"Behälter mit Heizmantel", "Tanque con camisa", "Vessel with heating jacked"}},

    {Entry::Title, 0, {"Info", "Info", "Info"}},
    {Entry::Item, MENU_ABOUT, {"Info über VESKARO", "Info sobre VESKARO", "Info about VESKARO"}},
    {Entry::Item, MENU_START_WINDOW, {"Startfenster", "Ventana de inicio ", "Start window"}},
};

// Uses the same format as the bar but has no Title, because build_main_menu opens it with
// menu_popup_begin. The popup keeps its own ids apart from the bar items with the same captions.
const MenuEntry selection_popup_entries[] = {
    {Entry::Item, MENU_POPUP_CUT_BLUE, {"Blaue Bauteile ausschneiden", "Cortar partes azules", "Cut blue parts"}},
    {Entry::Item, MENU_POPUP_COPY_BLUE, {"Blaue Bauteile kopieren", "Copiar partes azules", "Copy blue parts"}},
    {Entry::Item, MENU_POPUP_DELETE_BLUE, {"Blaue Bauteile löschen", "Borrar partes azules", "Delete blue parts"}},
    {Entry::Separator, 0, {}},
    {Entry::Item, MENU_POPUP_DELETE_BLUE_DATA,
     {"Lösche Daten aus blauen Bauteilen", "Borrar datos de partes azules", "Delete all data of blue parts"}},
};

// Captions of the quantities k = 1..20 (index k - 1): the items 300 + k and the unit submenus.
const Texts quantity_captions[20] = {
    {"Nennweite", "Diametro", "Diameter"},
    {"Druck", "Presión", "Pressure"},
    {"Temperatur", "Temperatura", "Temperature"},
    {"Volumenstrom", "Caudal de volumen", "Volumetric flow"},
    {"Massenstrom", "Caudal de masa", "Mass flow"},
    {"Geschwindigkeit", "Velocidad", "Speed"},
    {"kv-Wert", "Coeficiente de caudal kv", "cv-value"},
    {"Rohrleitungslänge", "Longitud de tubería", "Lengh of pipe"},
    {"Dichte", "Densidad", "Density"},
    {"Wärmedurchgangskoeffizient", "Coeficiente transf. de calor", "Heat-transfer coefficient"},
    {"kinematische Viskosität", "Viscosidad cinemática", "Kinematic viscosity"},
    {"dynamische Viskosität", "Viscosidad dinámica", "Dynamic viscosity"},
    {"Wärmeübertragungsfläche", "Área de transf. de calor", "Heat-transfer area"},
    {"Wärmeleistung", "Potencia térmica", "Thermal power"},
    {"zeta-Wert", "Coeficiente zeta", "Zeta-value"},
    {"Rohrrauhigkeit", "Aspereza de tuberia", "Roughness"},
    {"Adiabatenexponent", "Exponente adiabático", "Adiabatic exponent"},
    {"spezifische Wärmekapazität", "Capacidad espec. de calor", "Specific-heat capacity"},
    {"Normdichte", "Densidad a 0°C/1 bar", "Density (at 0°C/1 bar)"},
    {"Verdampfungsenthalpie", "Calor de evaporación", "Heat of evaporation"},
};
// Replaces only the English caption of the heat-of-evaporation unit submenu. The matching item in
// the data submenu keeps "Heat of evaporation".
constexpr std::string_view ENGLISH_HEAT_OF_EVAPORATION_SUBMENU = "Heat of vaporization";

// English unit items whose text differs from the German unit name.
struct EnglishUnitText {
  int id;
  std::string_view text;
};
// unit_item_text searches this table from start to end. An id not listed here shows the German
// unit name in every language.
const EnglishUnitText english_unit_texts[] = {
    {4202, "Pa g"},  {4204, "kPa g"},  {4206, "bar g"},    {4210, "atm g"},   {4212, "mbar g"},
    {4214, "mmHg g"}, {4215, "mH2O abs"}, {4216, "mH2O g"}, {4217, "mmH2O g"},
};

// Only English uses the table above. German and Spanish always show the German name passed in.
std::string unit_item_text(int id, std::string_view german) {
  if (interface_language() == Language::English)
    for (const EnglishUnitText& e : english_unit_texts)
      if (e.id == id) return std::string(e.text);
  return std::string(german);
}

// group.field must lie in 1..20 because it indexes quantity_captions at field - 1. Items are
// numbered from 1, so a group for field 2 with three names gets the ids unit_menu_id(2, 1) to
// unit_menu_id(2, 3).
void append_unit_submenus() {
  for (int g = 0; g < UNIT_MENU_GROUPS; ++g) {
    const UnitLabel& group = unit_labels[g];
    std::string caption = pick(quantity_captions[group.field - 1]);
    if (group.field == FIELD_HEAT_OF_EVAPORATION && interface_language() == Language::English)
      caption = ENGLISH_HEAT_OF_EVAPORATION_SUBMENU;
    menu_submenu_begin(caption);
    for (std::size_t n = 0; n < group.names.size(); ++n) {
      const int id = unit_menu_id(group.field, static_cast<int>(n) + 1);
      menu_item(id, unit_item_text(id, group.names[n]));
    }
    menu_submenu_end();
  }
}

// Taking the array by reference lets N be deduced, so both entry tables can be passed without a
// size.
template <std::size_t N>
void append_entries(const MenuEntry (&entries)[N]) {
  for (const MenuEntry& e : entries) {
    switch (e.kind) {
      case Entry::Title: menu_title(pick(e.text)); break;
      case Entry::Item: menu_item(e.id, pick(e.text)); break;
      case Entry::Separator: menu_separator(); break;
      case Entry::Submenu: menu_submenu_begin(pick(e.text)); break;
      case Entry::SubmenuEnd: menu_submenu_end(); break;
      case Entry::QuantityItems:
        // Builds the items 301..320. Item 300 + k takes caption k - 1, so 301 is the first
        // quantity.
        for (int k = 1; k <= 20; ++k) menu_item(300 + k, pick(quantity_captions[k - 1]));
        break;
      case Entry::UnitSubmenus: append_unit_submenus(); break;
    }
  }
}

// Checks, in every unit group, the first item whose German name equals the group's setting.
void check_unit_items() {
  // Settings are compared with the German names, whatever the interface language. A group whose
  // setting matches no name gets no check, and this function never removes a check.
  for (int g = 0; g < UNIT_MENU_GROUPS; ++g) {
    const UnitLabel& group = unit_labels[g];
    for (std::size_t n = 0; n < group.names.size(); ++n) {
      if (group.names[n] == *group.setting) {
        menu_set_item_checked(unit_menu_id(group.field, static_cast<int>(n) + 1), true);
        break;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The menu states as data
// ---------------------------------------------------------------------------------------------

// How a state treats Paste (menu item 27, toolbar button 88) after its lists.
enum class PasteRule { Untouched, FollowClipboard };

// How a state treats Undo and Redo (21, 22 in menu and toolbar) after its lists.
enum class UndoRedoRule {
  // A row with this rule leaves Undo and Redo as its own lists set them.
  Untouched,
  // Enabled while undo_state (redo_state) is KEY_IS_ACTIVE, disabled while it is
  // KEY_IS_NOT_ACTIVE, left as they are while the journal has not been used yet.
  FollowJournal,
};

// set_menu_state applies the parts in this order: disabled items, enabled items, disabled buttons,
// enabled buttons, then the undo/redo rule, then the paste rule. A later step overrides an earlier
// one, so the initial state greys buttons 21 and 22, and FollowJournal then enables them again
// while undo_state or redo_state is active.
struct MenuStateRow {
  std::string_view keyword;
  std::vector<int> disable_items;
  std::vector<int> enable_items;
  std::vector<int> disable_buttons;
  std::vector<int> enable_buttons;
  UndoRedoRule undo_redo;
  PasteRule paste;
};

// Only the first row whose keyword matches is applied. When the data window opens, items 21 and 22
// are disabled and the Untouched rule keeps them grey. When it closes, its lists omit them and
// FollowJournal decides their state.
const MenuStateRow menu_state_rows[] = {
    {MENU_STATE_MAIN_WINDOW_FOCUSED, {}, {}, {}, {}, UndoRedoRule::Untouched, PasteRule::FollowClipboard},
    // The initial state greys the toolbar's Undo and Redo; they then follow the journal, so that
    // a rebuild of the menus (the options dialog) does not grey steps that can still be undone.
    {MENU_STATE_INITIAL,
     {24, 25, 26, 35},
     {},
     {21, 22, 81, 83, 85},
     {},
     UndoRedoRule::FollowJournal,
     PasteRule::FollowClipboard},
    {MENU_STATE_SELECTION_ON,
     {27},
     {24, 25, 26, 35},
     {88},
     {81, 83, 85},
     UndoRedoRule::Untouched,
     PasteRule::Untouched},
    {MENU_STATE_SELECTION_OFF,
     {24, 25, 26, 35},
     {},
     {81, 83, 85},
     {},
     UndoRedoRule::Untouched,
     PasteRule::FollowClipboard},
    {MENU_STATE_DATA_WINDOW_OPENED,
     {10, 11, 12, 13, 14, 15, 19, 21, 22, 27, 28, 29, 35, 54, 55, 61, 62, 63, 64, 65, 66},
     {},
     {21, 22, 10, 11, 13, 81, 83, 85, 88, 54},
     {},
     UndoRedoRule::Untouched,
     PasteRule::Untouched},
    {MENU_STATE_DATA_WINDOW_CLOSED,
     {},
     {10, 11, 12, 13, 14, 15, 19, 27, 28, 29, 54, 55, 61, 62, 63, 64, 65, 66},
     {},
     {10, 11, 13, 54},
     UndoRedoRule::FollowJournal,
     PasteRule::FollowClipboard},
};

// The same id is used for the menu item and the toolbar button, which holds for Undo and Redo (21,
// 22).
void set_item_and_button_disabled(int id, bool disabled) {
  menu_set_item_disabled(id, disabled);
  toolbar_set_button_disabled(MAIN_TOOLBAR, id, disabled);
}

// Any other state, such as a journal not used yet, leaves both the item and the button unchanged.
void follow_journal(int id, const std::string& state) {
  if (state == KEY_IS_ACTIVE) set_item_and_button_disabled(id, false);
  else if (state == KEY_IS_NOT_ACTIVE) set_item_and_button_disabled(id, true);
}

}  // namespace

// Reads ui_language and the unit settings; replaces menu bar 1 of window 1 and popup menu 8.
void build_main_menu() {
  // The bar is built first, then the popup, and only then the checks, so every unit item exists by
  // the time check_unit_items marks one.
  menu_bar_begin(MAIN_MENU_WINDOW, MAIN_MENU_BAR);
  append_entries(main_menu_entries);
  menu_bar_end();

  menu_popup_begin(SELECTION_POPUP_MENU);
  append_entries(selection_popup_entries);
  menu_popup_end();

  check_unit_items();
}

// Reads the clipboard, undo_state and redo_state; greys and enables items of menu 1 and buttons
// of toolbar 1. The items of popup menu 8 are never greyed.
void set_menu_state(std::string_view keyword) {
  // The clipboard is read once before the search, even when no row matches or the matching row
  // leaves Paste untouched.
  const bool clipboard_holds_text = clipboard_has_text();
  for (const MenuStateRow& row : menu_state_rows) {
    // An unknown keyword matches no row, so the loop ends without changing anything.
    if (row.keyword != keyword) continue;
    for (int id : row.disable_items) menu_set_item_disabled(id, true);
    for (int id : row.enable_items) menu_set_item_disabled(id, false);
    for (int id : row.disable_buttons) toolbar_set_button_disabled(MAIN_TOOLBAR, id, true);
    for (int id : row.enable_buttons) toolbar_set_button_disabled(MAIN_TOOLBAR, id, false);
    if (row.undo_redo == UndoRedoRule::FollowJournal) {
      follow_journal(MENU_UNDO, undo_state);
      follow_journal(MENU_REDO, redo_state);
    }
    if (row.paste == PasteRule::FollowClipboard) {
      // Paste is greyed in both the menu and the toolbar while the clipboard holds no text.
      menu_set_item_disabled(MENU_PASTE, !clipboard_holds_text);
      toolbar_set_button_disabled(MAIN_TOOLBAR, MENU_TOOLBAR_PASTE, !clipboard_holds_text);
    }
    // Returning here makes sure only one row is applied, even if a keyword appeared in two rows.
    return;
  }
}

// Returns the unit group whose item range holds the id, or -1 if none does. The position is
// counted from 0, unlike the 1-based numbers passed to unit_menu_id. For a group of four names
// starting at first, the id first + 2 gives position 2. position may be null.
int unit_menu_group_of(int id, int* position) {
  for (int g = 0; g < UNIT_MENU_GROUPS; ++g) {
    const UnitLabel& group = unit_labels[g];
    const int first = unit_menu_id(group.field, 1);
    const int count = static_cast<int>(group.names.size());
    if (id >= first && id < first + count) {
      if (position) *position = id - first;
      return g;
    }
  }
  return -1;
}

// Reads the id of the current menu event; unchecks every item of its unit group.
void uncheck_unit_menu_group() {
  // A menu event whose id lies outside every unit group leaves all check marks as they are.
  const int g = unit_menu_group_of(event_get_source_id());
  if (g < 0) return;
  const UnitLabel& group = unit_labels[g];
  // Every item in the group is unchecked, including the one just chosen.
  for (std::size_t n = 0; n < group.names.size(); ++n)
    menu_set_item_checked(unit_menu_id(group.field, static_cast<int>(n) + 1), false);
}

}  // namespace veskaro
