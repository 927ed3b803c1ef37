#pragma once
// Shared fixtures of the test programs.

namespace veskaro {

// Brings the program-wide state back to a fresh start: model created empty, settings cleared,
// scripted input switched on with an empty script.
void reset_program_state();

// A fresh program with the default settings, its language tables and the main window (canvas
// and sheet picture) at the start view; no redraw pause; data window and prompts placed anew.
void open_test_main_window();
// Ends scripted input and closes the main window and every window a calculation can open.
void close_test_windows();

}  // namespace veskaro
