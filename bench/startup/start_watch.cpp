// Starts a program and measures, from the X server's side, how long it takes from exec until its
// main window is visible, and how much memory the program then holds.
//
//   start_watch [--idle-ms N] program [arguments...]
//
// "Visible" is the moment the first top-level window that the program maps shows painted pixels
// at both its top and bottom edge (menu bar and status bar): before its first paint a window
// shows the black root of the X server started with -br. After that the program is left idle for
// N milliseconds (1500 unless given); then its resident and peak memory are read from /proc and
// it is killed. Prints one line: "startup_ms=<ms> cpu_ms=<ms> rss_kb=<kB> peak_kb=<kB>", where
// cpu_ms is the processor time the program's threads had used when the window became visible.
#include <xcb/xcb.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long status_kb(pid_t pid, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::size_t n = std::strlen(key);
  while (std::getline(in, line))
    if (line.compare(0, n, key) == 0) return std::atol(line.c_str() + n + 1);
  return -1;
}

// The pixel of the window at (x, y), or -1 when it cannot be read.
long pixel_at(xcb_connection_t* c, xcb_window_t window, int x, int y) {
  xcb_get_image_cookie_t cookie =
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(x), static_cast<int16_t>(y), 1, 1, ~0u);
  xcb_get_image_reply_t* reply = xcb_get_image_reply(c, cookie, nullptr);
  if (!reply) return -1;
  long value = -1;
  if (xcb_get_image_data_length(reply) >= 4) {
    std::uint32_t p = 0;
    std::memcpy(&p, xcb_get_image_data(reply), 4);
    value = p & 0x00FFFFFFu;
  }
  std::free(reply);
  return value;
}

bool painted(long pixel) { return pixel > 0 && pixel != 0xFFFFFF; }

// The processor time all threads of the program have used so far, in milliseconds.
double cpu_ms(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  double total_ns = 0;
  if (DIR* dir = opendir(tasks.c_str())) {
    while (dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
      double ns = 0;
      if (in >> ns) total_ns += ns;
    }
    closedir(dir);
  }
  return total_ns / 1e6;
}

void kill_and_reap(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  int idle_ms = 1500;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--idle-ms") == 0) {
    idle_ms = std::atoi(argv[2]);
    first = 3;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: start_watch [--idle-ms N] program [arguments...]\n");
    return 2;
  }

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "start_watch: no X display\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // the mask is in force

  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execv(argv[first], argv + first);
    std::_Exit(127);
  }

  const Clock::time_point deadline = start + std::chrono::seconds(60);
  xcb_window_t window = 0;
  pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
  while (window == 0) {
    if (Clock::now() > deadline || waitpid(pid, nullptr, WNOHANG) != 0) {
      std::fprintf(stderr, "start_watch: %s showed no window\n", argv[first]);
      kill_and_reap(pid);
      return 1;
    }
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
        auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (!map->override_redirect && window == 0) window = map->window;
      }
      std::free(event);
    }
    if (window == 0) poll(&fd, 1, 50);
  }

  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  const int height = geometry ? geometry->height : 0;
  std::free(geometry);
  while (!(painted(pixel_at(c, window, 3, 3)) && painted(pixel_at(c, window, 3, height - 3)))) {
    if (Clock::now() > deadline) {
      std::fprintf(stderr, "start_watch: %s never painted its window\n", argv[first]);
      kill_and_reap(pid);
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  const double startup_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const double startup_cpu_ms = cpu_ms(pid);

  std::this_thread::sleep_for(std::chrono::milliseconds(idle_ms));
  const long rss = status_kb(pid, "VmRSS:");
  const long peak = status_kb(pid, "VmHWM:");
  kill_and_reap(pid);
  xcb_disconnect(c);
  std::printf("startup_ms=%.1f cpu_ms=%.1f rss_kb=%ld peak_kb=%ld\n", startup_ms, startup_cpu_ms, rss, peak);
  return 0;
}
