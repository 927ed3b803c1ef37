#include "test_support.h"

#include "app/model/model.h"
#include "app/settings.h"
#include "platform/platform.h"

namespace veskaro {

void reset_program_state() {
  create_model();
  clear_settings();
  script_begin();
}

}  // namespace veskaro
