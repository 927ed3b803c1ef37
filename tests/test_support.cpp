/*
 * Helpers shared by the test programs: they bring the program to a fresh start, count sheet cells,
 * queue scripted answers, read and write files, and run work in forked children under a file-size
 * limit or a lower user. All child runners except the killing one go through run_in_child: it
 * forks, runs a prepare step and then the work, and turns the way the child ended into an exit
 * status or -1. The run's own configuration folder is created by the first use_config_home with an
 * empty path and deleted by remove_own_config_home. mount_small_disk leaves the shared mount
 * namespace once per process, on its first call.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QRect>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/language.h"
#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "app/startup.h"
#include "datawindow/data_window.h"
#include "editing/editing.h"
#include "platform/platform.h"
#include "platform/platform_testing.h"
#include "thermal/temperature.h"
#include "view/view.h"

namespace veskaro {

std::filesystem::path start_test_program(const std::string& prefix) { return start_test_program(prefix, QRect()); }

// The state is reset first, so every later step starts from fresh program state; an invalid
// (default) QRect leaves the platform's screen area as it was.
std::filesystem::path start_test_program(const std::string& prefix, const QRect& screen) {
  reset_program_state();
  if (screen.isValid()) platform_testing::set_screen_area(screen);
  std::filesystem::path folder = make_test_folder(prefix);
  // The trailing '/' lets file names be appended to program_directory directly.
  program_directory = folder.string() + "/";
  program_end_simulated = true;
  program_ended = false;
  redraw_pause_ms = 0;
  decode_builtin_pictures();
  set_default_preferences();
  ui_language = std::string(KEY_LANGUAGE_ENGLISH);
  init_main_view_geometry();
  fill_component_name_table();
  fill_field_name_table();
  fill_medium_name_table();
  build_main_window();
  clear_grid_and_history();
  set_component_extent(0);
  // As start-up ends: the main window takes dropped text and files.
  window_enable_drops(WIN_MAIN);
  return folder;
}

void open_test_main_window() {
  reset_program_state();
  redraw_pause_ms = 0;
  set_default_preferences();
  fill_component_name_table();
  fill_field_name_table();
  fill_medium_name_table();
  init_main_view_geometry();
  open_main_window();
  data_window_x = data_window_y = 0;
  prompt_window_x = prompt_window_y = 0;
}

std::filesystem::path tests_source_folder() { return VESKARO_TESTS_SOURCE_DIR; }

std::filesystem::path make_test_folder(const std::string& prefix) {
  // The name of a case of a table of cases holds a '/': one folder all the same, not two.
  std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(test.begin(), test.end(), '/', '_');
  // The process id keeps two test programs running at once apart: prefix "save_", pid 4242 and
  // case "Case_1" give "<temp>/save_4242_Case_1".
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + test);
  // Clearing what an earlier run left under the same name is what makes the returned folder empty.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

int occupied_cells() {
  int n = 0;
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) n += flow_sheet_grid[x][y] != 0;
  return n;
}

int cells_with_code(int code) {
  int n = 0;
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) n += flow_sheet_grid[x][y] == code;
  return n;
}

// Each pass queues one OK on the message window; n of zero or less queues nothing.
void answer_messages(int n) {
  for (int i = 0; i < n; ++i) {
    ScriptEntry e;
    e.code = EVENT_CONTROL;
    e.window = WIN_MESSAGE;
    e.source_id = MESSAGE_OK;
    script_push(e);
  }
}

void answer_direction(bool lower) {
  ScriptEntry e;
  e.code = EVENT_CONTROL;
  e.window = WIN_DIRECTION_QUESTION;
  e.source_id = DIRECTION_OK;
  if (lower) {
    e.input_control = DIRECTION_OPTION_LOWER;
    e.input_state = 1;
  }
  script_push(e);
}

std::string file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened leaves the stream failed, its iterator equals the end at once,
  // and the result is empty.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

std::set<std::string> folder_entries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    names.insert(entry.path().lexically_relative(folder).string());
  return names;
}

void draw_varied_picture(int image, int width, int height) {
  draw_begin(image_get_draw_target(image));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Each channel is masked to 0..255; for x=1, y=2 the colour is (59, 26, 61), since 7 ^ 58 is
      // 61.
      draw_set_colour(colour_compose((x * 37 + y * 11) & 0xFF, (x * y * 13) & 0xFF, (x * 7 ^ y * 29) & 0xFF));
      draw_pixel(x, y);
    }
  draw_end();
}

namespace {

// Runs `work` in a child process after `prepare` (which returns false when it failed). The child
// never returns into the test: an exception that leaves `work` ends it like a failed `prepare`,
// with status 255. Returns the child's exit status, or -1 when it could not be started, ended
// with 255 or did not end normally.
int run_in_child(const std::function<bool()>& prepare, const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    int status = 255;
    try {
      // Only the low 8 bits reach the parent, so a result of 256 reads as 0 and one of 255 reads
      // as a failure.
      if (prepare()) status = work() & 0xFF;
    } catch (...) {
      status = 255;
    }
    ::_exit(status);
  }
  int status = 0;
  // -1 covers a failed wait, a child ended by a signal, and the 255 that marks a failed prepare or
  // an escaped exception.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

int run_in_child_under_file_limit(long max_bytes, const std::function<int()>& work) {
  return run_in_child(
      [max_bytes] {
        // The soft and hard limits are both set, so the child cannot raise the limit again.
        const rlimit limit{static_cast<rlim_t>(max_bytes), static_cast<rlim_t>(max_bytes)};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
      },
      work);
}

namespace {

// Drops to user and group `id` with the supplementary `groups`; false when that failed.
bool become_user(unsigned id, const std::vector<unsigned>& groups) {
  const std::vector<gid_t> ids(groups.begin(), groups.end());
  // setgroups and setgid need the rights that setuid gives up, so they must come first.
  return ::setgroups(ids.size(), ids.data()) == 0 && ::setgid(id) == 0 && ::setuid(id) == 0;
}

// Drops to the ordinary user when running as root; false when that failed.
bool become_ordinary_user(const std::vector<unsigned>& groups) {
  // Without root, the child keeps the running user and succeeds.
  return ::geteuid() != 0 || become_user(UNPRIVILEGED_ID, groups);
}

}  // namespace

int run_in_child_as_ordinary_user(const std::function<int()>& work, const std::vector<unsigned>& groups) {
  return run_in_child([&groups] { return become_ordinary_user(groups); }, work);
}

int run_in_child_as_bystander(const std::function<int()>& work) {
  // Without root, the prepare step fails, the child exits with 255 and the caller gets -1.
  return run_in_child([] { return ::geteuid() == 0 && become_user(BYSTANDER_ID, {UNPRIVILEGED_ID}); }, work);
}

bool run_in_child_as_ordinary_user_and_kill(const std::function<void(const std::function<void()>& stop_here)>& work,
                                            const std::vector<unsigned>& groups) {
  int signal_pipe[2];
  if (::pipe(signal_pipe) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(signal_pipe[0]);
    ::close(signal_pipe[1]);
    return false;
  }
  if (child == 0) {
    ::close(signal_pipe[0]);
    // The byte tells the parent that the point was reached, and the child then waits for SIGKILL;
    // if the write fails, status 254 makes the parent report false.
    const std::function<void()> stop_here = [&] {
      const char reached = 1;
      if (::write(signal_pipe[1], &reached, 1) == 1)
        for (;;) ::pause();
      ::_exit(254);
    };
    try {
      if (become_ordinary_user(groups)) work(stop_here);
    } catch (...) {
    }
    ::_exit(255);
  }
  ::close(signal_pipe[1]);
  pollfd waiting{signal_pipe[0], POLLIN, 0};
  char reached = 0;
  // The parent waits at most 10000 ms for the byte.
  const bool stopped = ::poll(&waiting, 1, 10000) == 1 && ::read(signal_pipe[0], &reached, 1) == 1;
  ::close(signal_pipe[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  // Only a reached stop_here together with death by SIGKILL counts; a child that returned from
  // work exits with 255 and gives false.
  return stopped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

namespace {

// The configuration folder of this test program's run; created on first use.
std::filesystem::path own_config_home;

}  // namespace

void use_config_home(const std::filesystem::path& home) {
  std::filesystem::path chosen = home;
  if (chosen.empty()) {
    if (own_config_home.empty())
      own_config_home = std::filesystem::temp_directory_path() / ("veskaro_config_" + std::to_string(::getpid()));
    chosen = own_config_home;
  }
  std::filesystem::create_directories(chosen);
  // Owned by UNPRIVILEGED_ID, the folder stays writable by a child that dropped to that user.
  if (running_as_root()) ::chown(chosen.c_str(), UNPRIVILEGED_ID, UNPRIVILEGED_ID);
  ::setenv("XDG_CONFIG_HOME", chosen.c_str(), 1);
}

void remove_own_config_home() {
  if (own_config_home.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(own_config_home, ignored);
}

bool mount_small_disk(const std::filesystem::path& at, int kilobytes) {
  // The test program's mounts are its own, so that none outlives it, even when it is killed.
  static const bool own_mounts =
      ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  if (!own_mounts) return false;
  std::filesystem::create_directories(at);
  const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
  return ::mount("veskaro-test", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

bool unmount_small_disk(const std::filesystem::path& at) { return ::umount2(at.c_str(), MNT_DETACH) == 0; }

void fill_disk(const std::filesystem::path& filler, int pages_left) {
  const int file = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return;
  const std::string block(4096, 'f');
  off_t size = 0;
  // Writing stops when the disk is full and write returns -1 or 0.
  for (ssize_t put; (put = ::write(file, block.data(), block.size())) > 0;) size += put;
  const off_t page = ::sysconf(_SC_PAGESIZE);
  // With 4096-byte pages, 40 pages written and pages_left 3, the file is cut to 37 pages, so 3
  // pages are free; std::max keeps the size at 0 when pages_left exceeds what was written.
  if (::ftruncate(file, std::max<off_t>(0, (size / page - pages_left) * page)) != 0) ADD_FAILURE() << filler;
  ::close(file);
}

bool running_as_root() { return ::geteuid() == 0; }

void give_to_ordinary_user(const std::filesystem::path& path) {
  if (running_as_root()) {
    ASSERT_EQ(::chown(path.c_str(), UNPRIVILEGED_ID, UNPRIVILEGED_ID), 0) << path;
  }
}

void close_test_windows() {
  script_end();
  // The main window is closed after the windows above it; window_exists skips any that is already
  // closed.
  for (int w : {WIN_PROMPT_REQUIRED, WIN_PROMPT_HELPFUL, WIN_MESSAGE, WIN_DATA, WIN_MAIN})
    if (window_exists(w)) window_close(w);
}

}  // namespace veskaro
