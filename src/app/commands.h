#pragma once
// The menu command dispatcher: runs the command of the menu item, popup item or toolbar button
// of the current menu event. Items and buttons with the same number run the same command.

namespace veskaro {

// Reads the number of the current menu event and runs its command; unknown numbers do nothing.
// First, for every number, the unit group of a chosen unit item loses its check marks.
void dispatch_menu_command();

// The command of one number, as dispatch_menu_command runs it for the current menu event.
void run_menu_command(int id);

// New: after the unsaved-changes question (when the sheet is unsaved) empties grid, journal and
// data, forgets the sheet's file and restores the window title and the menu states. A cancelled
// question changes nothing.
void new_flowsheet();

// Open, asked about unsaved changes first: a cancelled question opens nothing, and when no file
// is opened after all the sheet keeps its unsaved mark.
void open_flowsheet_after_question();

// A template replaces the sheet (after the unsaved-changes question it asks itself); the
// replaced sheet's file is then forgotten, so that Save does not write the template into it.
void insert_template_flowsheet(int id);

// The unit choice of a unit item: the group's setting takes the German name of the item, which
// gets the check mark. Nothing for a number that is no unit item.
void choose_display_unit(int id);

}  // namespace veskaro
