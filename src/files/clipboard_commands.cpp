// Copy to the clipboard, Paste and a drop of text.
#include "app/menus.h"
#include "app/model/model.h"
#include "files/clipboard_records.h"
#include "files/flowsheet_file.h"
#include "platform/platform.h"
#include "view/view.h"

namespace veskaro {

// The clipboard is emptied and the menu state set even when the rectangle holds no component and
// the record text is therefore empty.
int copy_block_to_clipboard(int x1, int y1, int x2, int y2) {
  clipboard_clear();
  clipboard_set_text(clipboard_record_text(x1, y1, x2, y2));
  set_menu_state(MENU_STATE_CLIPBOARD_FILLED);
  return 0;
}

void import_components_from_text(std::string_view source) {
  std::string text;
  if (source == SOURCE_CLIPBOARD) {
    text = clipboard_get_text();
  } else if (source == SOURCE_DROP) {
    text = drop_get_text();
  } else {
    return;
  }
  if (text.empty()) return;
  // The snapshot is taken before reading, so a paste that only met occupied cells and filled
  // fields leaves the unsaved mark as it was.
  const std::vector<std::string> before = flowsheet_file_lines();
  read_component_records_text(text);
  mark_unsaved_if_changed(before);
  redraw_flowsheet();
}

}  // namespace veskaro
