// The program's entry.
#include "app/model/model.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  veskaro::platform_init(argc, argv);
  veskaro::create_model();
  veskaro::window_open(1, 0, 0, 840, 620, "VESKARO", veskaro::WINDOW_CAPTION | veskaro::WINDOW_CLOSE_BOX |
                                                        veskaro::WINDOW_SIZABLE | veskaro::WINDOW_MINMAX_BOXES |
                                                        veskaro::WINDOW_CENTRED);
  while (veskaro::event_wait() != veskaro::EVENT_CLOSE) {
  }
  veskaro::platform_shutdown();
  return 0;
}
