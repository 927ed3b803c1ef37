// The test program's own X server, and a second X client that owns a selection.
#include "xserver/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace veskaro {
namespace {

// Run through execlp, so the name is looked up on PATH; the failure message names it as well.
constexpr const char* X_SERVER = "Xvfb";
// How long the X server and a selection owner may take to come up, and how long this process
// may take to see a selection change hands.
constexpr int START_SECONDS = 30;
// Bounds every wait_for: both seeing an owner's offer arrive and seeing the selection become
// empty.
constexpr int SEE_CHANGE_MS = 10000;

// What the X server wrote, read back from the start of its log (an unlinked file).
std::string log_of(int log) {
  // The server's stdout and stderr share this descriptor's file offset since fork and dup2, so its
  // writes have moved the offset to the end; the lseek below rewinds it before reading.
  std::string text;
  char buffer[4096];
  ::lseek(log, 0, SEEK_SET);
  // Reads until end of file; a read error ends the text early instead of failing.
  for (ssize_t n; (n = ::read(log, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// Returns 1, the same value start_own_x_server uses for failure, so callers can return its result
// directly.
int fail_to_start(const std::string& why, const std::string& log) {
  std::fprintf(stderr,
               "The X server (%s) could not start: %s.\n"
               "These tests need a real X server; scripts/install-deps.sh installs Xvfb (package xvfb).\n%s%s",
               X_SERVER, why.c_str(), log.empty() ? "" : "What it said:\n", log.c_str());
  return 1;
}

const char* mode_name(QClipboard::Mode mode) { return mode == QClipboard::Selection ? "selection" : "clipboard"; }

// These names are the strings serve_selection compares: "picture" and "text" match there, and
// "bytes" falls through to its raw-bytes branch.
const char* offer_name(Offer offer) {
  switch (offer) {
    case Offer::PICTURE: return "picture";
    case Offer::TEXT: return "text";
    case Offer::BYTES_AS_TEXT: return "bytes";
  }
  // Not reached for the listed enumerators; an empty name would also take serve_selection's
  // raw-bytes branch.
  return "";
}

// True when this process sees the selection of `mode` offer what `offer` puts there.
bool sees_offer(QClipboard::Mode mode, Offer offer) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
  if (!data) return false;
  // TEXT and BYTES_AS_TEXT are both checked with hasText, because both arrive as text.
  return offer == Offer::PICTURE ? data->hasImage() : data->hasText();
}

bool selection_empty(QClipboard::Mode mode) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
  // No data at all and data with no formats both count as nobody owning the selection.
  return !data || data->formats().isEmpty();
}

// Takes the toolkit's events until `done` holds, for SEE_CHANGE_MS at most.
template <typename Done>
bool wait_for(Done done) {
  QElapsedTimer timer;
  timer.start();
  // `done` is checked before any events are taken, so a condition that already holds returns at
  // once; the timeout is checked only after a false check.
  while (!done()) {
    if (timer.elapsed() > SEE_CHANGE_MS) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

}  // namespace

int start_own_x_server() {
  // mkstemp replaces the XXXXXX; unlinking right away leaves a file that disappears once the last
  // descriptor closes, and the descriptor has no CLOEXEC, so the server inherits it.
  char log_name[] = "/tmp/veskaro_x_server_XXXXXX";
  const int log = ::mkstemp(log_name);
  if (log < 0) return fail_to_start(std::string("no log file: ") + std::strerror(errno), "");
  ::unlink(log_name);
  // The server writes its display number into `ready` once it takes connections.
  int ready[2];
  // Only the read end gets CLOEXEC; the write end must stay open across exec, because the server
  // writes to it by its number.
  if (::pipe(ready) != 0) return fail_to_start(std::string("no pipe: ") + std::strerror(errno), "");
  ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
  // Taken before fork so the child can tell whether this process already ended before its prctl
  // took effect.
  const pid_t parent = ::getpid();
  const pid_t server = ::fork();
  if (server < 0) return fail_to_start(std::string("fork: ") + std::strerror(errno), "");
  if (server == 0) {
    // The server ends with this process, however it ends, and removes its lock then.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // PR_SET_PDEATHSIG covers only deaths after the call; if the parent already died, the child
    // was reparented and getppid differs, so it leaves.
    if (::getppid() != parent) ::_exit(1);
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
    const std::string fd = std::to_string(ready[1]);
    ::execlp(X_SERVER, X_SERVER, "-displayfd", fd.c_str(), "-screen", "0", "1920x1200x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
    // Reached only when execlp fails; _exit skips the atexit handlers and stdio flushing copied
    // from the parent.
    std::fprintf(stderr, "cannot run %s: %s\n", X_SERVER, std::strerror(errno));
    ::_exit(127);
  }
  ::close(ready[1]);
  std::string display;
  pollfd wait{ready[0], POLLIN, 0};
  QElapsedTimer timer;
  timer.start();
  // The display number may arrive over several reads; reading stops at the first newline.
  while (display.find('\n') == std::string::npos) {
    // The remaining time is recomputed on each pass, so the total wait stays within START_SECONDS:
    // after 12 s, poll waits at most 18000 ms.
    const int left = START_SECONDS * 1000 - static_cast<int>(timer.elapsed());
    // poll returning 0 (timeout) or less (error, EINTR included) is treated as failure; the server
    // is killed and reaped before its log is read.
    if (left <= 0 || ::poll(&wait, 1, left) <= 0) {
      ::kill(server, SIGKILL);
      ::waitpid(server, nullptr, 0);
      return fail_to_start("no display within " + std::to_string(START_SECONDS) + " s", log_of(log));
    }
    char buffer[32];
    const ssize_t n = ::read(ready[0], buffer, sizeof buffer);
    // End of file without a newline means the server ended; waitpid reaps it so the message can
    // report its status.
    if (n <= 0) {
      int status = 0;
      ::waitpid(server, &status, 0);
      const std::string how = WIFEXITED(status) ? "it ended with status " + std::to_string(WEXITSTATUS(status))
                                                : "it ended by signal " + std::to_string(WTERMSIG(status));
      return fail_to_start(how, log_of(log));
    }
    display.append(buffer, static_cast<size_t>(n));
  }
  ::close(ready[0]);
  ::close(log);
  // A server that wrote "1\n" gives DISPLAY ":1"; anything after the newline is dropped.
  display = ":" + display.substr(0, display.find('\n'));
  ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  return 0;
}

SelectionOwner::SelectionOwner(QClipboard::Mode mode, Offer offer, const QByteArray& payload)
    : process_(new QProcess), mode_(mode) {
  // The same test executable is run again; its main dispatches on OWNER_ARGUMENT into
  // serve_selection.
  process_->setProgram(QCoreApplication::applicationFilePath());
  process_->setArguments({OWNER_ARGUMENT, mode_name(mode), offer_name(offer)});
  // The owner's stderr shows in this process's output, while its stdout stays readable for the
  // "ready" line.
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // The owner ends with this process, however it ends.
  process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  process_->start();
  if (!process_->waitForStarted(START_SECONDS * 1000)) {
    error_ = "the selection owner did not start: " + process_->errorString().toStdString();
    return;
  }
  // Closing the write channel gives the owner end of file, which ends its stdin loop; until then
  // it would not take the selection.
  process_->write(payload);
  process_->closeWriteChannel();
  QElapsedTimer timer;
  timer.start();
  // Waits for one whole line; its content is not checked.
  while (!process_->canReadLine()) {
    // An owner that already exited, for instance with status 1 after failing to take the
    // selection, ends the wait at once.
    if (process_->state() != QProcess::Running || timer.elapsed() > START_SECONDS * 1000) {
      error_ = "the selection owner did not take the " + std::string(mode_name(mode));
      return;
    }
    process_->waitForReadyRead(100);
  }
  // Owning the selection on the server does not mean this process's clipboard has seen the change
  // yet; wait_for takes events until it has.
  if (!wait_for([&] { return sees_offer(mode, offer); }))
    error_ = "this process does not see what the owner offers on the " + std::string(mode_name(mode));
}

SelectionOwner::~SelectionOwner() {
  // Killing the owner closes its X connection, so the server drops its ownership; the
  // selection-empty wait afterwards lets the next case start with no owner, and its result is not
  // used.
  process_->kill();
  process_->waitForFinished(START_SECONDS * 1000);
  delete process_;
  wait_until_selection_empty(mode_);
}

bool wait_until_selection_empty(QClipboard::Mode mode) {
  return wait_for([mode] { return selection_empty(mode); });
}

int serve_selection(int argc, char** argv) {
  if (argc < 4) return 2;
  // Any mode other than "selection" gives the clipboard.
  const QClipboard::Mode mode = std::strcmp(argv[2], "selection") == 0 ? QClipboard::Selection : QClipboard::Clipboard;
  const std::string offer = argv[3];
  QByteArray payload;
  char buffer[65536];
  // The whole payload is read before the application is built; the reading ends because the parent
  // closes its write channel.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) payload.append(buffer, static_cast<qsizetype>(n));
  // Qt sees only the program name, so the role arguments never reach its option parsing.
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  QGuiApplication application(qt_argc, qt_argv);
  auto* data = new QMimeData;
  if (offer == "picture") {
    // A picture offer ignores the payload and always offers the same 120 x 80 filled image.
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    data->setImageData(picture);
  } else if (offer == "text") {
    data->setText(QString::fromUtf8(payload));
  } else {
    // setData puts the bytes under text/plain as they are, with no UTF-8 conversion as setText
    // would do.
    data->setData("text/plain", payload);
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setMimeData(data, mode);
  if (mode == QClipboard::Selection ? !clipboard->ownsSelection() : !clipboard->ownsClipboard()) {
    std::fprintf(stderr, "the selection owner could not take the %s\n", mode_name(mode));
    return 1;
  }
  // The line the SelectionOwner constructor waits for; the flush matters because stdout is a pipe
  // and would otherwise stay buffered.
  std::puts("ready");
  std::fflush(stdout);
  // Runs until the SelectionOwner destructor kills this process, answering the selection requests
  // in the meantime.
  return application.exec();
}

}  // namespace veskaro
