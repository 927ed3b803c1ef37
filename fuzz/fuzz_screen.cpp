// The calls to the screen that the journal makes (greying Undo and Redo, the redraw after an
// Undo): a fuzz run has no screen, so here they do nothing. Everything else the readers reach,
// placing, removing, journalling and the data state, is the program's own code.
#include "platform/platform.h"
#include "view/view.h"

namespace veskaro {

void menu_set_item_disabled(int, bool) {}
void toolbar_set_button_disabled(int, int, bool) {}
void redraw_flowsheet() {}

}  // namespace veskaro
