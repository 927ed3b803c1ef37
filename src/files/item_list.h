#pragma once
// The item list: a fixed-width text report of every component of the sheet with its data in the
// chosen display units, shown in window 10 and saved as a text file on request. The text is built
// once per command and not refreshed while the window is open.

#include <cstdint>
#include <string>
#include <string_view>

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------------------------

// The built report, CR LF between its lines.
extern std::string item_list_text;
// Screen position of window 10 (both 0 until it was first shown) and the layout size of its
// editor, kept for the run.
extern std::int16_t item_list_window_x;
extern std::int16_t item_list_window_y;
extern std::int16_t item_list_window_width;
extern std::int16_t item_list_window_height;

// ---------------------------------------------------------------------------------------------
// Window, controls, menus and texts
// ---------------------------------------------------------------------------------------------

constexpr int WIN_ITEM_LIST = 10;
constexpr int ITEM_LIST_EDITOR = 1000;
constexpr int ITEM_LIST_MENU_BAR = 10;
constexpr int LIST_MENU_SAVE = 1;
constexpr int LIST_MENU_CLOSE = 2;
constexpr int ITEM_LIST_POPUP = 11;
constexpr int LIST_POPUP_CUT = 11;
constexpr int LIST_POPUP_COPY = 12;
constexpr int LIST_POPUP_PASTE = 13;
constexpr int LIST_POPUP_DELETE = 14;
constexpr int LIST_POPUP_SAVE = 15;

inline constexpr std::string_view ITEM_LIST_TITLE_GERMAN = "VESKARO 5.0 Auflistung der Bauteile";
inline constexpr std::string_view ITEM_LIST_TITLE_SPANISH = "VESKARO 5.0 Lista de partes";
inline constexpr std::string_view ITEM_LIST_TITLE_ENGLISH = "VESKARO 5.0 List of Items";
inline constexpr std::string_view ITEM_LIST_MENU_GERMAN = "Datei";
inline constexpr std::string_view ITEM_LIST_MENU_SPANISH = "Archivo";
inline constexpr std::string_view ITEM_LIST_MENU_ENGLISH = "File";
inline constexpr std::string_view ITEM_LIST_SAVE_GERMAN = "Bauteilliste Speichern";
inline constexpr std::string_view ITEM_LIST_SAVE_SPANISH = "Guardar lista de partes";
inline constexpr std::string_view ITEM_LIST_SAVE_ENGLISH = "Save Itemlist";
inline constexpr std::string_view ITEM_LIST_CLOSE_GERMAN = "Fenster Schliessen";
inline constexpr std::string_view ITEM_LIST_CLOSE_SPANISH = "Cerrar ventana";
inline constexpr std::string_view ITEM_LIST_CLOSE_ENGLISH = "Close Window";
inline constexpr std::string_view ITEM_LIST_CUT_GERMAN = "Ausschneiden";
inline constexpr std::string_view ITEM_LIST_CUT_SPANISH = "Cortar";
inline constexpr std::string_view ITEM_LIST_CUT_ENGLISH = "Cut";
inline constexpr std::string_view ITEM_LIST_COPY_GERMAN = "Kopieren";
inline constexpr std::string_view ITEM_LIST_COPY_SPANISH = "Copiar";
inline constexpr std::string_view ITEM_LIST_COPY_ENGLISH = "Copy";
inline constexpr std::string_view ITEM_LIST_PASTE_GERMAN = "Einfügen";
inline constexpr std::string_view ITEM_LIST_PASTE_SPANISH = "Insertar";
inline constexpr std::string_view ITEM_LIST_PASTE_ENGLISH = "Paste";
inline constexpr std::string_view ITEM_LIST_DELETE_GERMAN = "Löschen";
inline constexpr std::string_view ITEM_LIST_DELETE_SPANISH = "Borrar";
inline constexpr std::string_view ITEM_LIST_DELETE_ENGLISH = "Delete";
inline constexpr std::string_view ITEM_LIST_FILE_GERMAN = "VESKARO Bauteileliste.txt";
inline constexpr std::string_view ITEM_LIST_FILE_SPANISH = "VESKARO Lista de partes.txt";
inline constexpr std::string_view ITEM_LIST_FILE_ENGLISH = "VESKARO Itemlist.txt";
inline constexpr std::string_view ITEM_LIST_SAVE_TITLE_GERMAN = "Speichern der Bauteileliste...";
inline constexpr std::string_view ITEM_LIST_SAVE_TITLE_SPANISH = "Guardar lista de partes...";
inline constexpr std::string_view ITEM_LIST_SAVE_TITLE_ENGLISH = "Save the Itemlist...";
// The heading of the saved file (eight blanks in front).
inline constexpr std::string_view ITEM_LIST_FILE_HEADING = "        VESKARO 5.0 - Itemlist:";

// ---------------------------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------------------------

// Builds item_list_text from flow_sheet_grid and component_data: every listed component in rows
// (y outer, x inner), with its values from format_field_in_display_unit and the unit labels.
// Overwrites current_code and result_text.
void build_item_list_text();
// Shows item_list_text in window 10 (the main window disabled meanwhile) until it is closed.
void show_item_list_window();
// Asks for a file name and writes the heading and item_list_text there. A failed write tells the
// user with the system's reason; a file already there stays as it was. Cancelled: nothing.
void save_item_list();

}  // namespace veskaro
