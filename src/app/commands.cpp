// The menu command dispatcher.
#include "app/commands.h"

#include "platform/platform.h"

namespace veskaro {

void dispatch_menu_command() {
  const int item = event_get_source_id();
  (void)item;
}

}  // namespace veskaro
