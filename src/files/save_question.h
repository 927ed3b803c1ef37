#pragma once
// The unsaved-changes question (window 8): asked before the sheet is thrown away. Its whole answer
// is sheet_unsaved afterwards: "" lets the caller go on, KEY_SHEET_UNSAVED makes it stop.

#include <string_view>

namespace veskaro {

constexpr int WIN_SAVE_QUESTION = 8;
constexpr int SAVEQ_TEXT = 8002;
constexpr int SAVEQ_SAVE = 8020;
constexpr int SAVEQ_DISCARD = 8040;
constexpr int SAVEQ_CANCEL = 8060;

inline constexpr std::string_view SAVEQ_WINDOW_TITLE = "VESKARO 5.0 ...";
inline constexpr std::string_view SAVEQ_TEXT_GERMAN = "Das Fliessbild ist nicht gespeichert";
inline constexpr std::string_view SAVEQ_TEXT_SPANISH = "El diagrama de flujo no esta guardado";
inline constexpr std::string_view SAVEQ_TEXT_ENGLISH = "Flow sheet has not been saved";
inline constexpr std::string_view SAVEQ_SAVE_GERMAN = "Speichern";
inline constexpr std::string_view SAVEQ_SAVE_SPANISH = "Guardar";
inline constexpr std::string_view SAVEQ_SAVE_ENGLISH = "Save";
inline constexpr std::string_view SAVEQ_DISCARD_GERMAN = "Nicht speichern";
inline constexpr std::string_view SAVEQ_DISCARD_SPANISH = "No guardar";
inline constexpr std::string_view SAVEQ_DISCARD_ENGLISH = "Do not save";
inline constexpr std::string_view SAVEQ_CANCEL_GERMAN = "Abbrechen";
inline constexpr std::string_view SAVEQ_CANCEL_SPANISH = "Cancelar";
inline constexpr std::string_view SAVEQ_CANCEL_ENGLISH = "Cancel";

// Asks whether the unsaved changes are to be saved. With save_question_enabled "nein" or an empty
// grid it only clears sheet_unsaved. Otherwise window 8 (main window disabled meanwhile): Save runs
// save_flowsheet_as (sheet_unsaved is cleared only when that saved), Do not save clears
// sheet_unsaved, Cancel and the close box leave it as it was.
void ask_save_unsaved_flowsheet();

}  // namespace veskaro
