#pragma once
// Shared fixtures of the test programs.

#include <filesystem>
#include <string>

namespace veskaro {

// Brings the program-wide state back to a fresh start: model created empty, settings cleared,
// scripted input switched on with an empty script.
void reset_program_state();

// A fresh program with the default settings, its language tables and the main window (canvas
// and sheet picture) at the start view; no redraw pause; data window and prompts placed anew.
void open_test_main_window();
// An empty folder of the running test's own, named by `prefix`, the process and the test; the
// preferences and sheet files of a whole-program test go there.
std::filesystem::path make_test_folder(const std::string& prefix);
// A fresh program as start-up leaves it, in English with the default settings: its preferences
// folder is a new test folder named by `prefix` (returned), the built-in pictures are decoded,
// the language tables filled and the main window built at the start view with an empty sheet
// and journal; no redraw pause, and the end of the program only simulated.
std::filesystem::path start_test_program(const std::string& prefix);
// How many cells of the sheet hold a code.
int occupied_cells();
// Ends scripted input and closes the main window and every window a calculation can open.
void close_test_windows();

}  // namespace veskaro
