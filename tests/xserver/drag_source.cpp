// Another X client that drags data onto a point of the screen with a real drag.
#include "xserver/drag_source.h"

#include <signal.h>
#include <sys/prctl.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QAbstractNativeEventFilter>
#include <QBuffer>
#include <QCoreApplication>
#include <QCursor>
#include <QDataStream>
#include <QDrag>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QRasterWindow>
#include <QScreen>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace veskaro {
namespace {

// How long the drag source may take to start, how long it waits for each step of the drag (its
// window to show, the target's answer to a position, the end of the drop), and how long this
// process waits for its report at most (longer than all steps of the source together).
constexpr int START_MS = 30000;
constexpr int STEP_MS = 5000;
constexpr int REPORT_MS = 90000;
// The pointer travels from the source's window to the drop point in LONG_MOVES moves across the
// screen to a point short of it, then in APPROACH_MOVES moves of APPROACH_PX pixels each into it,
// so that a target of some size sees the drag enter and move over it before the drop. After a
// move that lands on no other client's window it rests REST_MS, so that the drag sees each move.
constexpr int LONG_MOVES = 3;
constexpr int APPROACH_MOVES = 2;
constexpr double APPROACH_PX = 10;
constexpr int REST_MS = 15;
// The source's window: a small square this far from the bottom-right corner of the screen, away
// from the program's windows (the main window opens at the top left, the others centred).
constexpr int SOURCE_SIZE = 40;
constexpr int SOURCE_MARGIN = 20;
// The drag's picture hangs this far right of and below the pointer, so that it never lies under
// the pointer where the drag looks for its target.
constexpr int ICON_SIZE = 16;
constexpr int ICON_OFFSET = 12;

// Runs the toolkit's events until `done` holds, for `ms` at most; true when it holds.
template <typename Done>
bool run_events_until(Done done, int ms) {
  QElapsedTimer timer;
  timer.start();
  QTimer tick;  // wakes the wait for events below at least this often
  tick.start(2);
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// The points the pointer moves to on its way from `from` to `to`, the last one `to`.
std::vector<QPoint> way(QPoint from, QPoint to) {
  const QLineF line(from, to);
  const QPointF approach = line.length() > 0 ? (line.p2() - line.p1()) / line.length() * APPROACH_PX : QPointF();
  const QPointF short_of = line.p2() - approach * APPROACH_MOVES;
  std::vector<QPoint> points;
  for (int i = 1; i <= LONG_MOVES; ++i)
    points.push_back((line.p1() + (short_of - line.p1()) * i / LONG_MOVES).toPoint());
  for (int i = APPROACH_MOVES - 1; i >= 1; --i) points.push_back((line.p2() - approach * i).toPoint());
  points.push_back(to);
  return points;
}

// The formats as the drag source reads them from its standard input.
QByteArray encoded(const std::vector<DragFormat>& formats) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << static_cast<quint32>(formats.size());
  for (const DragFormat& format : formats) out << QByteArray::fromStdString(format.mime) << format.bytes;
  return bytes;
}

QMimeData* decoded(const QByteArray& bytes) {
  auto* data = new QMimeData;
  QDataStream in(bytes);
  quint32 count = 0;
  in >> count;
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    QByteArray mime;
    QByteArray content;
    in >> mime >> content;
    data->setData(QString::fromUtf8(mime), content);
  }
  return data;
}

// The root window of the X server's first screen.
xcb_window_t root_of(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr), &std::free);
  return reply ? reply->atom : XCB_NONE;
}

// Presses or releases button 1 of the real pointer, or moves it, through the test extension.
void fake_input(xcb_connection_t* connection, uint8_t type, uint8_t detail, QPoint at = {}) {
  xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, root_of(connection), static_cast<int16_t>(at.x()),
                      static_cast<int16_t>(at.y()), XCB_NONE);
  xcb_flush(connection);
}

xcb_connection_t* x_connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The XDND messages the drag source receives from the target: its answers to the positions (an
// XdndStatus: whether it would take the drop, and with which action) and its word that it is done
// with the drop (XdndFinished). The toolkit handles them as usual; this only counts and keeps them.
class TargetAnswers : public QAbstractNativeEventFilter {
 public:
  explicit TargetAnswers(xcb_connection_t* connection)
      : status_(atom(connection, "XdndStatus")),
        finished_(atom(connection, "XdndFinished")),
        move_(atom(connection, "XdndActionMove")),
        link_(atom(connection, "XdndActionLink")) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (client->type == status_) {
      ++answers;
      last = (client->data.data32[1] & 1) ? action(client->data.data32[4]) : Qt::IgnoreAction;
    } else if (client->type == finished_) {
      finished = true;
    }
    return false;
  }

  int answers = 0;                         // XdndStatus messages received
  Qt::DropAction last = Qt::IgnoreAction;  // what the last of them answered
  bool finished = false;                   // XdndFinished received

 private:
  // As the toolkit reads the action of an answer: no action named means a copy.
  Qt::DropAction action(xcb_atom_t named) const {
    if (named == move_) return Qt::MoveAction;
    if (named == link_) return Qt::LinkAction;
    return Qt::CopyAction;
  }

  xcb_atom_t status_, finished_, move_, link_;
};

// The window the drag starts from; a press of button 1 on it starts the drag.
class SourceWindow : public QRasterWindow {
 public:
  std::function<void()> on_press;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkMagenta); }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !on_press) return;
    std::function<void()> press = std::move(on_press);
    on_press = nullptr;
    press();
  }
};

// The drag source's run: shows its window, presses on it, drags to the drop point, lets go and
// waits until the target is done with the drop.
class DragRun {
 public:
  explicit DragRun(xcb_connection_t* connection) : connection_(connection), answers_(connection) {
    qGuiApp->installNativeEventFilter(&answers_);
    // The release ends the drag; should the toolkit miss it, the drag is called off.
    give_up_.setSingleShot(true);
    QObject::connect(&give_up_, &QTimer::timeout, [this] {
      if (ended_) return;
      failure_ = "the drag did not end when the button went up";
      QDrag::cancel();
    });
  }
  ~DragRun() { qGuiApp->removeNativeEventFilter(&answers_); }
  DragRun(const DragRun&) = delete;
  DragRun& operator=(const DragRun&) = delete;

  // The line the source reports: "finished <result> <shown>" or "failed <why>".
  std::string run(QMimeData* data, QPoint to, Qt::DropActions actions, Qt::DropAction preferred) {
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &xcb_test_id);
    if (!xtest || !xtest->present) {
      delete data;
      return "failed the X server has no XTEST extension";
    }
    const QPoint home = QCursor::pos();
    SourceWindow window;
    // It takes no focus, so that the program's windows keep theirs.
    window.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int corner = SOURCE_SIZE + SOURCE_MARGIN;
    window.setGeometry(screen.right() - corner, screen.bottom() - corner, SOURCE_SIZE, SOURCE_SIZE);
    window.show();
    if (!run_events_until([&] { return window.isExposed(); }, STEP_MS)) {
      delete data;
      return "failed the source's window did not show";
    }
    const QPoint grip = window.geometry().center();
    fake_input(connection_, XCB_MOTION_NOTIFY, 0, grip);
    if (!run_events_until([&] { return QCursor::pos() == grip; }, STEP_MS)) {
      delete data;
      return "failed the pointer did not come to the source's window";
    }

    bool started = false;
    Qt::DropAction result = Qt::IgnoreAction;
    window.on_press = [&] {
      started = true;
      auto* drag = new QDrag(&window);  // the toolkit deletes it once the drag is over
      drag->setMimeData(data);
      QPixmap icon(ICON_SIZE, ICON_SIZE);
      icon.fill(Qt::darkMagenta);
      drag->setPixmap(icon);
      drag->setHotSpot(QPoint(-ICON_OFFSET, -ICON_OFFSET));
      // The drag runs an event loop of its own until the button goes up; the pointer travels
      // from within it.
      QTimer::singleShot(0, &window, [&] { travel(grip, to); });
      result = drag->exec(actions, preferred);
      ended_ = true;
    };
    fake_input(connection_, XCB_BUTTON_PRESS, 1);
    // The press starts the drag, and this returns when it has ended.
    const bool pressed = run_events_until([&] { return started; }, STEP_MS);
    if (!pressed) {
      window.on_press = nullptr;
      delete data;
      fake_input(connection_, XCB_BUTTON_RELEASE, 1);
    }
    if (pressed && failure_.empty() && result != Qt::IgnoreAction &&
        !run_events_until([&] { return answers_.finished; }, STEP_MS))
      failure_ = "the target did not finish the drop";
    // The pointer goes back to where it was.
    fake_input(connection_, XCB_MOTION_NOTIFY, 0, home);
    run_events_until([&] { return QCursor::pos() == home; }, STEP_MS);
    if (!pressed) return "failed the press on the source's window started no drag";
    if (!failure_.empty()) return "failed " + failure_;
    return "finished " + std::to_string(static_cast<int>(result)) + " " +
           std::to_string(static_cast<int>(shown_));
  }

 private:
  // Moves the pointer from `from` to `to` in a few moves while the drag runs, then lets go of the
  // button. Over another client's window that takes drags, the toolkit sends the target the
  // position and sends no further one until the target has answered (a move meanwhile is
  // dropped); so each such move waits for the answer, and the last position the target saw is
  // the drop point.
  void travel(QPoint from, QPoint to) {
    for (const QPoint at : way(from, to)) {
      if (!failure_.empty()) break;
      const int answered = answers_.answers;
      fake_input(connection_, XCB_MOTION_NOTIFY, 0, at);
      if (target_at(at)) {
        if (!run_events_until([&] { return answers_.answers > answered; }, STEP_MS))
          failure_ = "the target at " + std::to_string(at.x()) + ", " + std::to_string(at.y()) + " did not answer";
      } else {
        answers_.last = Qt::IgnoreAction;
        run_events_until([] { return false; }, REST_MS);
      }
    }
    shown_ = answers_.last;
    fake_input(connection_, XCB_BUTTON_RELEASE, 1);
    give_up_.start(STEP_MS);
  }

  // True when the point lies over a window of another client that takes part in drags (it, or a
  // window inside it under the point, carries XdndAware), as the toolkit looks for the target.
  bool target_at(QPoint point) const {
    const xcb_window_t root = root_of(connection_);
    xcb_window_t from = root;
    xcb_window_t window = root;
    QPoint at = point;
    for (int depth = 0; depth < 8; ++depth) {
      std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
          xcb_translate_coordinates_reply(
              connection_,
              xcb_translate_coordinates(connection_, from, window, static_cast<int16_t>(at.x()),
                                        static_cast<int16_t>(at.y())),
              nullptr),
          &std::free);
      if (!reply || reply->child == XCB_NONE) return false;
      at = QPoint(reply->dst_x, reply->dst_y);
      from = window;
      window = reply->child;
      if (from == root && own(window)) return false;
      if (takes_drags(window)) return true;
    }
    return false;
  }

  bool takes_drags(xcb_window_t window) const {
    static const xcb_atom_t aware = atom(connection_, "XdndAware");
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, window, aware, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
                               nullptr),
        &std::free);
    return reply && reply->type != XCB_NONE;
  }

  // A window of the drag source itself: the toolkit answers a drag over it in this process, with
  // no message over the X server.
  static bool own(xcb_window_t window) {
    for (QWindow* mine : QGuiApplication::allWindows())
      if (mine->handle() && mine->winId() == window) return true;
    return false;
  }

  xcb_connection_t* connection_;
  TargetAnswers answers_;
  QTimer give_up_;
  bool ended_ = false;  // the drag has returned
  Qt::DropAction shown_ = Qt::IgnoreAction;
  std::string failure_;
};

// Ends a drag source that did not report, and lets go of the button it may have held down.
void end_drag_source(QProcess& source) {
  source.kill();
  source.waitForFinished(STEP_MS);
  if (xcb_connection_t* connection = x_connection()) fake_input(connection, XCB_BUTTON_RELEASE, 1);
}

}  // namespace

DragFormat png_picture(QSize size, Qt::GlobalColor colour) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(colour);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return {"image/png", png};
}

DragOutcome drag_and_drop(const std::vector<DragFormat>& formats, QPoint to, Qt::DropActions actions,
                          Qt::DropAction default_action) {
  DragOutcome outcome;
  QProcess source;
  source.setProgram(QCoreApplication::applicationFilePath());
  source.setArguments({DRAG_SOURCE_ARGUMENT, QString::number(to.x()), QString::number(to.y()),
                       QString::number(actions.toInt()), QString::number(static_cast<int>(default_action))});
  source.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // The source ends with this process, however it ends.
  source.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  source.start();
  if (!source.waitForStarted(START_MS)) {
    outcome.error = "the drag source did not start: " + source.errorString().toStdString();
    return outcome;
  }
  source.write(encoded(formats));
  source.closeWriteChannel();
  // The targets are this process's windows: its events run while the source drags.
  run_events_until([&] { return source.canReadLine() || source.state() != QProcess::Running; }, REPORT_MS);
  if (!source.canReadLine()) {
    outcome.error = source.state() == QProcess::Running ? "the drag source did not report"
                                                        : "the drag source ended without a report";
    end_drag_source(source);
    return outcome;
  }
  const QString line = QString::fromUtf8(source.readLine()).trimmed();
  const QStringList words = line.split(' ');
  if (words.size() == 3 && words[0] == "finished") {
    outcome.finished = true;
    outcome.result = static_cast<Qt::DropAction>(words[1].toInt());
    outcome.shown = static_cast<Qt::DropAction>(words[2].toInt());
  } else {
    outcome.error =
        line.startsWith("failed ") ? line.mid(7).toStdString() : "the drag source said: " + line.toStdString();
  }
  // It ends once it has reported.
  if (!run_events_until([&] { return source.state() == QProcess::NotRunning; }, STEP_MS)) {
    end_drag_source(source);
    outcome.finished = false;
    outcome.error = "the drag source did not end after its report";
  } else if (source.exitStatus() != QProcess::NormalExit || (outcome.finished && source.exitCode() != 0)) {
    outcome.finished = false;
    outcome.error = "the drag source ended with status " + std::to_string(source.exitCode());
  }
  return outcome;
}

int serve_drag(int argc, char** argv) {
  if (argc < 6) return 2;
  const QPoint to(std::atoi(argv[2]), std::atoi(argv[3]));
  const Qt::DropActions actions = Qt::DropActions::fromInt(std::atoi(argv[4]));
  const auto preferred = static_cast<Qt::DropAction>(std::atoi(argv[5]));
  QByteArray formats;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;)
    formats.append(buffer, static_cast<qsizetype>(n));
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  QGuiApplication application(qt_argc, qt_argv);
  std::string report = "failed the drag source is not on the X platform";
  if (xcb_connection_t* connection = x_connection())
    report = DragRun(connection).run(decoded(formats), to, actions, preferred);
  std::printf("%s\n", report.c_str());
  std::fflush(stdout);
  return report.rfind("finished ", 0) == 0 ? 0 : 1;
}

}  // namespace veskaro
