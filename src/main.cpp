// The program's entry: the platform first, then start-up and the main event loop.
#include "app/startup.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  veskaro::platform_init(argc, argv);
  veskaro::main_program();
  return 0;
}
