#pragma once
// The menu command dispatcher: runs the command of the menu item or toolbar button of the
// current menu event.

namespace veskaro {

// Reads the menu item or toolbar button of the current menu event and runs its command.
void dispatch_menu_command();

}  // namespace veskaro
