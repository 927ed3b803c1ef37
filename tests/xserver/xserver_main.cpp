// Entry of the test program of the X platform: in the role of a selection owner or of a drag
// source when asked to, otherwise it runs its cases on an X server of its own.
#include <cstring>

#include "test_program.h"
#include "xserver/drag_source.h"
#include "xserver/x_server.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], veskaro::OWNER_ARGUMENT) == 0) return veskaro::serve_selection(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], veskaro::DRAG_SOURCE_ARGUMENT) == 0) return veskaro::serve_drag(argc, argv);
  return veskaro::run_test_program(argc, argv, veskaro::start_own_x_server);
}
