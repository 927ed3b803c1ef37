#pragma once
// The fixed German words and sentences that the program stores and compares as exact text,
// whatever the interface language. Each text has one named constant here; code compares
// against the constant, never against a spelled-out literal.
//
// Texts used by one subsystem only live in that subsystem's header; the ones shared across
// subsystems live here. Look here first before adding one.

#include <string_view>

namespace veskaro {

// Flags and states of the sheet
inline constexpr std::string_view KEY_SHEET_UNSAVED = "Fliessbild ist nicht gespeichert";
inline constexpr std::string_view KEY_SELECTION_EXISTS = "einige Bauteile sind blau markiert";
inline constexpr std::string_view KEY_SHEET_NOT_TESTED = "Fliessbild ist nicht getestet";
inline constexpr std::string_view KEY_SHEET_OK = "Fliessbild ist OK";
inline constexpr std::string_view KEY_IS_ACTIVE = "Ist aktiv";
inline constexpr std::string_view KEY_IS_NOT_ACTIVE = "Ist nicht aktiv";
inline constexpr std::string_view KEY_DATA_UNCHANGED = "Daten wurden nicht veraendert";
inline constexpr std::string_view KEY_DATA_CHANGED = "Daten wurden veraendert";
inline constexpr std::string_view KEY_RESIZE_PENDING = "wurde gerade veraendert";
inline constexpr std::string_view KEY_PICKED_FROM_SHEET = "aus Bildschirm rausgerissen";
inline constexpr std::string_view KEY_PREFS_LOADED = "konnte geladen werden";
inline constexpr std::string_view KEY_PREFS_NOT_LOADED = "konnte nicht geladen werden";

// Yes/no settings, palette flags, languages
inline constexpr std::string_view KEY_YES = "ja";
inline constexpr std::string_view KEY_NO = "nein";
inline constexpr std::string_view KEY_SET = "setzen";
inline constexpr std::string_view KEY_NOT_SET = "nicht setzen";
inline constexpr std::string_view KEY_LANGUAGE_GERMAN = "deutsch";
inline constexpr std::string_view KEY_LANGUAGE_SPANISH = "spanisch";
inline constexpr std::string_view KEY_LANGUAGE_ENGLISH = "englisch";

// Data states (field 60) and carry modes
inline constexpr std::string_view KEY_STATIC_DATA = "mit statischen Daten";
inline constexpr std::string_view KEY_DYNAMIC_DATA = "mit dynamischen Daten";
inline constexpr std::string_view KEY_STATIC_AND_DYNAMIC_DATA = "mit statischen und dynamischen Daten";
inline constexpr std::string_view KEY_WITHOUT_DATA = "ohne Daten";
// The text the symbol renderer takes to draw the data marker.
inline constexpr std::string_view KEY_WITH_DATA = "mit Daten";

// Selection mark (field 50) and component colours
inline constexpr std::string_view KEY_SELECTED = "blau";
inline constexpr std::string_view COLOUR_WHITE = "weiss";
inline constexpr std::string_view COLOUR_RED = "rot";
inline constexpr std::string_view COLOUR_GREEN = "gruen";
inline constexpr std::string_view COLOUR_BLUE = "blau";

// Journal
inline constexpr std::string_view KEY_JUMP_TO_NEXT_STEP = "jump forward to next step";

// Mark layers
inline constexpr std::string_view KEY_PORT = "Anschluss";
inline constexpr std::string_view KEY_VISITED = "schon gewesen";

// Walk directions and search senses
inline constexpr std::string_view DIR_UP = "rauf";
inline constexpr std::string_view DIR_DOWN = "runter";
inline constexpr std::string_view DIR_LEFT = "links";
inline constexpr std::string_view DIR_RIGHT = "rechts";
inline constexpr std::string_view DIR_UP_LEFT = "rauf links";
inline constexpr std::string_view DIR_UP_MIDDLE = "rauf mitte";
inline constexpr std::string_view DIR_UP_RIGHT = "rauf rechts";
inline constexpr std::string_view DIR_DOWN_LEFT = "runter links";
inline constexpr std::string_view DIR_DOWN_MIDDLE = "runter mitte";
inline constexpr std::string_view DIR_DOWN_RIGHT = "runter rechts";
inline constexpr std::string_view DIR_LEFT_TOP = "links oben";
inline constexpr std::string_view DIR_LEFT_BOTTOM = "links unten";
inline constexpr std::string_view DIR_RIGHT_TOP = "rechts oben";
inline constexpr std::string_view DIR_RIGHT_BOTTOM = "rechts unten";
inline constexpr std::string_view SENSE_UPSTREAM = "bergauf";
inline constexpr std::string_view SENSE_DOWNSTREAM = "bergab";

// Pressure-point kinds
inline constexpr std::string_view PRESSURE_NORMAL = "Normal";
inline constexpr std::string_view PRESSURE_PUMP_SUCTION = "Pumpensaugseite";
inline constexpr std::string_view PRESSURE_PUMP_DISCHARGE = "Pumpendruckseite";
inline constexpr std::string_view PRESSURE_TRAP_INLET = "Kondensatableitereintritt";
inline constexpr std::string_view PRESSURE_TRAP_OUTLET = "Kondensatableiteraustritt";

// Phase words
inline constexpr std::string_view PHASE_LIQUID = "fluessig";
inline constexpr std::string_view PHASE_GASEOUS = "gasfoermig";
inline constexpr std::string_view PHASE_UNKNOWN = "unbekannt";

// Element kinds: a tee, as the walk to the next tee and the element searches answer it
inline constexpr std::string_view ELEMENT_TEE = "T-Stueck";
// The other heat-element kinds the element searches answer
inline constexpr std::string_view ELEMENT_REACTOR_JACKET = "Heizschlange von Reaktor";
inline constexpr std::string_view ELEMENT_EVAPORATOR_COIL = "Heizschlange von Verdampfer/Kondensator";
inline constexpr std::string_view ELEMENT_EVAPORATOR_CONDENSER = "Verdampfer/Kondensator";
inline constexpr std::string_view ELEMENT_HEAT_EXCHANGER = "Waermetauscher";
inline constexpr std::string_view ELEMENT_HEATER = "Erhitzer";
inline constexpr std::string_view ELEMENT_COOLER = "Kuehler";
inline constexpr std::string_view ELEMENT_FAN_OR_COMPRESSOR = "Geblaese";
inline constexpr std::string_view ELEMENT_THROTTLING_VALVE = "Ventil";

// Evaporator/condenser role (field 34)
inline constexpr std::string_view MODE_EVAPORATOR = "Verdampfer";
inline constexpr std::string_view MODE_CONDENSER = "Kondensator";

// Prompt answers and check outcomes
inline constexpr std::string_view ANSWER_CANCEL = "abbrechen";
inline constexpr std::string_view ANSWER_DIRECTION_CANCEL = "Abbrechen";
inline constexpr std::string_view CHECK_FAILED = "Witzboldeingabe";
inline constexpr std::string_view CHECK_OK = "OK";

// Menu-state keywords shared between subsystems
inline constexpr std::string_view MENU_STATE_INITIAL = "Anfangszustand herstellen";
inline constexpr std::string_view MENU_STATE_DATA_WINDOW_OPENED = "Plakatfenster wird geoeffnet";
inline constexpr std::string_view MENU_STATE_DATA_WINDOW_CLOSED = "Plakatfenster wird wieder geschlossen";
inline constexpr std::string_view MENU_STATE_CLIPBOARD_FILLED = "Daten im Clipboard vorhanden";

// Journal step kinds shared between subsystems
inline constexpr std::string_view HISTORY_DATA_WINDOW_CHANGED = "mit PLAKAT Daten veraendert";
inline constexpr std::string_view HISTORY_PICKED_UP = "Bauteil gerade rausgerissen";

// Routes of the flow and duty calculations: no stream holds the data a route needs.
inline constexpr std::string_view ROUTE_NO_DATA = "nirgends Daten vorhanden";

// Import sources
inline constexpr std::string_view SOURCE_CLIPBOARD = "aus dem Clipboard";
inline constexpr std::string_view SOURCE_DROP = "per Drag and Drop";

// Media (field 30) and states (field 31)
inline constexpr std::string_view MEDIUM_WATER = "1";
inline constexpr std::string_view MEDIUM_THERMAL_OIL = "3";
inline constexpr std::string_view MEDIUM_AIR = "4";
inline constexpr std::string_view STATE_WATER = "5";
inline constexpr std::string_view STATE_CONDENSATE = "6";
inline constexpr std::string_view STATE_SATURATED_STEAM = "8";
inline constexpr std::string_view STATE_GAS = "9";

// File names
inline constexpr std::string_view PREFERENCES_FILE_NAME = "VESKARO Preferences.txt";

}  // namespace veskaro
