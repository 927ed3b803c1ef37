#pragma once
// The main window the view benchmarks draw into: 1024 x 768 with its canvas below the menu bar,
// as a session's window, and no pause before a redraw is presented.

#include "app/model/model.h"
#include "platform/platform.h"
#include "view/view.h"

// Opens the window and its canvas and sets the main window's inner size to match. The caller
// closes it with window_close(VIEW_MAIN_WINDOW) and puts REDRAW_PAUSE_MS back.
inline void open_bench_main_window() {
  using namespace veskaro;
  window_open(VIEW_MAIN_WINDOW, 0, 0, 1024, 768, "bench", WINDOW_CAPTION);
  window_inner_width = 1024;
  window_inner_height = 768;
  screen_open_in_window(VIEW_MAIN_WINDOW, 0, 30, 1024 - 115, 768 - 71);
  redraw_pause_ms = 0;
}
