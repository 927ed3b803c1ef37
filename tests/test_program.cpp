// The body of every test program's main: the platform layer needs its application object before
// any window, image or clipboard call, and it runs in scripted mode so that no test waits for
// input. The user's configuration folder is one of the run's own, removed at its end; the
// program starts from a fresh state, and its end is only simulated. No case may run for ever: one
// that runs longer than CASE_SECONDS (as CTest allows) ends the test program with a message
// naming it.
#include "test_program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "test_support.h"

namespace veskaro {
namespace {

constexpr unsigned CASE_SECONDS = 120;

// What the alarm says, written before each case (a signal handler may only write it out).
char overdue_message[512];

void end_overdue_case(int) {
  const ssize_t ignored = ::write(STDERR_FILENO, overdue_message, std::strlen(overdue_message));
  (void)ignored;
  ::_exit(124);
}

class CaseTimeLimit : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& test) override {
    const std::string message = std::string("\n") + test.test_suite_name() + "." + test.name() +
                                " ran longer than " + std::to_string(CASE_SECONDS) + " s: ended\n";
    std::strncpy(overdue_message, message.c_str(), sizeof overdue_message - 1);
    ::alarm(CASE_SECONDS);
  }
  void OnTestEnd(const ::testing::TestInfo&) override { ::alarm(0); }
};

}  // namespace

int run_test_program(int argc, char** argv, const std::function<int()>& prepare) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  if (prepare) {
    if (const int failed = prepare()) return failed;
  }
  std::signal(SIGALRM, end_overdue_case);
  ::testing::UnitTest::GetInstance()->listeners().Append(new CaseTimeLimit);
  use_config_home({});
  platform_init(argc, argv);
  reset_program_state();
  const int result = RUN_ALL_TESTS();
  remove_own_config_home();
  return result;
}

}  // namespace veskaro
