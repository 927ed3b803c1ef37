#pragma once
// Shared fixtures of the test programs.

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

class QRect;

namespace veskaro {

// Brings every piece of program-wide state back to a fresh start (program_state.cpp): no window,
// picture or menu, scripted input with an empty script and nothing held, the model created
// empty, settings and registers cleared, windows to be placed anew; the end of the program is
// only simulated (program_end_simulated), so that no test ends the test program.
void reset_program_state();

// A fresh program with the default settings, its language tables and the main window (canvas
// and sheet picture) at the start view; no redraw pause; data window and prompts placed anew.
void open_test_main_window();
// An empty folder of the running test's own, named by `prefix`, the process and the test; the
// preferences and sheet files of a whole-program test go there.
std::filesystem::path make_test_folder(const std::string& prefix);
// The source folder of the tests (tests/), where their reviewed files lie.
std::filesystem::path tests_source_folder();
// A fresh program as start-up leaves it, in English with the default settings: its preferences
// folder is a new test folder named by `prefix` (returned), the built-in pictures are decoded,
// the language tables filled and the main window built at the start view with an empty sheet
// and journal; no redraw pause, and the end of the program only simulated. `screen` is the
// available area of the desktop it starts on (none or empty: the tests' usual desktop).
std::filesystem::path start_test_program(const std::string& prefix);
std::filesystem::path start_test_program(const std::string& prefix, const QRect& screen);
// How many cells of the sheet hold a code.
int occupied_cells();
// How many cells of the sheet hold `code`.
int cells_with_code(int code);
// Ends scripted input and closes the main window and every window a calculation can open.
void close_test_windows();


// Answers the next n message windows with OK. A message beyond them ends the test with the
// platform's script-exhausted error.
void answer_messages(int n);
// Answers the direction question with OK, the "lower" option chosen or left on its preset
// "higher".
void answer_direction(bool lower);

// The whole content of a file as bytes; empty when it cannot be read.
std::string file_bytes(const std::filesystem::path& file);
// Writes `bytes` as the whole content of a file.
void write_file_bytes(const std::filesystem::path& file, const std::string& bytes);
// Every entry below `folder` (names relative to it), to see that nothing was left behind.
std::set<std::string> folder_entries(const std::filesystem::path& folder);
// Draws a picture of varied colours over the whole of image `image` (width x height pixels),
// so that every picture format needs several kilobytes for it.
void draw_varied_picture(int image, int width, int height);
// Runs `work` in a child process that may write no more than `max_bytes` into one file, so that
// the limit stays there. Returns what `work` returned as the child's exit status (0..254), or -1
// when the child could not be started or did not end normally (an exception that leaves `work`
// ends the child too, never the test in it).
int run_in_child_under_file_limit(long max_bytes, const std::function<int()>& work);
// The user and group id of an ordinary user without rights ("nobody") that the cases about
// permissions run as, so that they also run where the tests run as root.
constexpr unsigned UNPRIVILEGED_ID = 65534;
// A second ordinary user, a bystander: a member of the first one's group UNPRIVILEGED_ID, with a
// user and group of its own.
constexpr unsigned BYSTANDER_ID = 65532;
// A group that the cases about shared files give to the ordinary user beside its own: a project
// group, of which the bystander is no member.
constexpr unsigned PROJECT_GROUP_ID = 65531;
// Runs `work` in a child process as an ordinary user: run as root, the child first drops to user
// and group UNPRIVILEGED_ID, with `groups` (such as PROJECT_GROUP_ID) as its only supplementary
// groups; otherwise it keeps the running user. Returns as run_in_child_under_file_limit does; -1
// also when the child could not drop its rights.
int run_in_child_as_ordinary_user(const std::function<int()>& work, const std::vector<unsigned>& groups = {});
// Runs `work` in a child process as the bystander: user and group BYSTANDER_ID, a member of group
// UNPRIVILEGED_ID. Only root can become another user: otherwise the child does not run and the
// result is -1.
int run_in_child_as_bystander(const std::function<int()>& work);
// The user's configuration folder of the program (platform_config_folder: preferences, copies of
// old file contents) lies below XDG_CONFIG_HOME. Each test program gives it a folder of its own
// for the run, so that no test reads or writes the real one. use_config_home moves it into `home`
// (created and given to the ordinary user, so that a child that dropped its rights may write
// there); an empty path moves it back to the program's own folder.
void use_config_home(const std::filesystem::path& home);
// Removes the program's own configuration folder (at the end of the run).
void remove_own_config_home();
// Runs `work` in a child process as run_in_child_as_ordinary_user does (with `groups`), and ends
// the child with SIGKILL, as a crash or a kill at logout would, as soon as it calls the
// `stop_here` it is given (which waits there for its end). True when the child was killed there;
// false when it ended otherwise, or did not reach stop_here within a few seconds (it is killed
// then as well).
bool run_in_child_as_ordinary_user_and_kill(const std::function<void(const std::function<void()>& stop_here)>& work,
                                            const std::vector<unsigned>& groups = {});
// A small disk of its own: a file system in memory of `kilobytes`, mounted at `at` (created), in
// a mount namespace of the test program's own, so that it never outlives the program. Only a
// real file system that fills up shows how a full disk is met; root (as the tests run in CI) may
// mount one. False when it could not be mounted; unmount_small_disk takes it away.
bool mount_small_disk(const std::filesystem::path& at, int kilobytes);
bool unmount_small_disk(const std::filesystem::path& at);
// Takes all free space of the disk that holds `filler` (a new file) but `pages_left` pages.
void fill_disk(const std::filesystem::path& filler, int pages_left);
// True when the tests run as root (and so can give files to other users).
bool running_as_root();
// Gives a file or folder to the ordinary user of run_in_child_as_ordinary_user (user and group
// UNPRIVILEGED_ID) when the tests run as root; otherwise it stays the running user's own.
void give_to_ordinary_user(const std::filesystem::path& path);

}  // namespace veskaro
