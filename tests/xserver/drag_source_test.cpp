// The drag source, another X client, drags onto a plain window of this process with a real drag:
// the window's answer comes back to the source (a copy, a move, or refused), and what was
// dropped arrives as the window's drop data (bytes as they were, a file's address as a URL, text,
// a picture).
#include <gtest/gtest.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "xserver/drag_source.h"

namespace veskaro {
namespace {

// Where the target window lies on the screen: away from the drag source's corner, so that the
// pointer crosses bare screen before it enters the window.
const QRect TARGET_AREA(700, 450, 320, 240);

// How the target answers the drag while it is over it, and on the drop.
enum class Answer {
  COPY,      // takes it as a copy
  MOVE,      // takes it as a move
  PROPOSED,  // takes it with the action the drag proposes
  REFUSE,    // does not take it
};

// A top-level window of this process that answers every drag event as told (taking `delay_ms`
// over each answer while the drag moves, as a program busy drawing does) and keeps what a drop
// brought.
class DropTarget : public QWidget {
 public:
  explicit DropTarget(Answer answer, int delay_ms = 0) : answer_(answer), delay_ms_(delay_ms) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAcceptDrops(true);
    setGeometry(TARGET_AREA);
  }

  // The centre of the window, in screen coordinates.
  QPoint centre() const { return mapToGlobal(rect().center()); }

  bool entered = false;
  bool dropped = false;
  QPoint dropped_at;                           // where, in screen coordinates
  Qt::DropAction proposed = Qt::IgnoreAction;  // the action the drop proposed
  std::map<QString, QByteArray> formats;       // each format of the drop with its bytes
  QList<QUrl> urls;
  QString text;
  QImage picture;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override {
    entered = true;
    answer(event);
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    QThread::msleep(delay_ms_);
    answer(event);
  }
  void dropEvent(QDropEvent* event) override {
    answer(event);
    if (!event->isAccepted()) return;
    dropped = true;
    dropped_at = mapToGlobal(event->position().toPoint());
    proposed = event->proposedAction();
    const QMimeData* data = event->mimeData();
    for (const QString& format : data->formats()) formats[format] = data->data(format);
    urls = data->urls();
    text = data->text();
    if (data->hasImage()) picture = qvariant_cast<QImage>(data->imageData());
  }

 private:
  void answer(QDropEvent* event) {
    switch (answer_) {
      case Answer::COPY:
        event->setDropAction(Qt::CopyAction);
        event->accept();
        break;
      case Answer::MOVE:
        event->setDropAction(Qt::MoveAction);
        event->accept();
        break;
      case Answer::PROPOSED: event->acceptProposedAction(); break;
      case Answer::REFUSE: event->ignore(); break;
    }
  }

  Answer answer_;
  int delay_ms_;
};

// Shows the target at its place and waits until the X server shows it there.
void show_target(DropTarget& target) {
  target.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
  ASSERT_EQ(target.geometry(), TARGET_AREA);
}

// Bytes of every value, as no text holds them.
QByteArray every_byte(int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  return bytes;
}

const char* const BYTES_FORMAT = "application/x-veskaro-test-bytes";

// --- the action the target takes, as the source learns it -------------------------------------

struct ActionCase {
  const char* name;
  Answer answer;
  Qt::DropActions offered;
  Qt::DropAction preferred;
  Qt::DropAction result;  // what the drag returns in the source
  Qt::DropAction shown;   // the target's last answer before the drop
  int delay_ms = 0;       // how long the target takes over each answer
};

void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.name; }

class DragActionTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(DragActionTest, TheSourceLearnsWhatTheTargetTook) {
  const ActionCase& c = GetParam();
  DropTarget target(c.answer, c.delay_ms);
  show_target(target);
  if (HasFatalFailure()) return;
  const QByteArray bytes = every_byte(64 * 1024);

  const DragOutcome outcome = drag_and_drop({{BYTES_FORMAT, bytes}}, target.centre(), c.offered, c.preferred);

  ASSERT_TRUE(outcome.finished) << outcome.error;
  EXPECT_TRUE(target.entered) << "the drag never reached the target";
  EXPECT_EQ(outcome.result, c.result);
  EXPECT_EQ(outcome.shown, c.shown);
  EXPECT_EQ(target.dropped, c.result != Qt::IgnoreAction);
  if (c.result == Qt::IgnoreAction) return;
  EXPECT_EQ(target.dropped_at, target.centre()) << "the drop landed elsewhere than where the pointer let go";
  ASSERT_EQ(target.formats.count(BYTES_FORMAT), 1U);
  EXPECT_TRUE(target.formats[BYTES_FORMAT] == bytes) << "the target got other bytes";
  if (c.answer == Answer::PROPOSED) {
    EXPECT_EQ(target.proposed, c.preferred);
  }
}

INSTANTIATE_TEST_SUITE_P(
    TargetAnswers, DragActionTest,
    ::testing::Values(
        // A target that copies what the source would rather have moved: the source must not
        // delete its data.
        ActionCase{"CopyOfAPreferredMove", Answer::COPY, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction,
                   Qt::CopyAction, Qt::CopyAction},
        // A target that answers slowly still gets the drop where the pointer let go.
        ActionCase{"CopyBySlowTarget", Answer::COPY, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction,
                   Qt::CopyAction, Qt::CopyAction, 80},
        ActionCase{"Refused", Answer::REFUSE, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction, Qt::IgnoreAction,
                   Qt::IgnoreAction},
        ActionCase{"MoveOfAPreferredCopy", Answer::MOVE, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction,
                   Qt::MoveAction, Qt::MoveAction},
        // The action the source prefers reaches the target as the one proposed.
        ActionCase{"ProposedMove", Answer::PROPOSED, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction,
                   Qt::MoveAction, Qt::MoveAction},
        ActionCase{"ProposedCopy", Answer::PROPOSED, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction,
                   Qt::CopyAction, Qt::CopyAction}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// --- what arrives ---------------------------------------------------------------------------------

struct ContentCase {
  const char* name;
  std::function<std::vector<DragFormat>(const QString& folder)> formats;
  std::function<void(const DropTarget& target, const QString& folder)> check;
};

void PrintTo(const ContentCase& c, std::ostream* out) { *out << c.name; }

class DragContentTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(DragContentTest, ArrivesAsTheDropsData) {
  const ContentCase& c = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  DropTarget target(Answer::COPY);
  show_target(target);
  if (HasFatalFailure()) return;

  const DragOutcome outcome = drag_and_drop(c.formats(folder.path()), target.centre(), Qt::CopyAction, Qt::CopyAction);

  ASSERT_TRUE(outcome.finished) << outcome.error;
  EXPECT_EQ(outcome.result, Qt::CopyAction);
  ASSERT_TRUE(target.dropped);
  c.check(target, folder.path());
}

// A sheet file with a name outside ASCII, as a file manager offers it: its address and its path
// as text.
const QString SHEET_NAME = "Anlage Süd.txt";

std::vector<DragFormat> sheet_file(const QString& folder) {
  const QString path = QDir(folder).filePath(SHEET_NAME);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Fitting\n");
  file.close();
  return {{"text/uri-list", QUrl::fromLocalFile(path).toEncoded() + "\r\n"}, {"text/plain", path.toUtf8()}};
}

void check_sheet_file(const DropTarget& target, const QString& folder) {
  const QString path = QDir(folder).filePath(SHEET_NAME);
  ASSERT_EQ(target.urls.size(), 1);
  EXPECT_TRUE(target.urls[0].isLocalFile());
  EXPECT_EQ(target.urls[0].toLocalFile(), path);
  EXPECT_EQ(target.text, path);
}

// A picture as a drawing program offers it.
std::vector<DragFormat> picture(const QString&) { return {png_picture(QSize(90, 60), Qt::darkCyan)}; }

void check_picture(const DropTarget& target, const QString&) {
  ASSERT_FALSE(target.picture.isNull());
  EXPECT_EQ(target.picture.size(), QSize(90, 60));
  EXPECT_EQ(target.picture.pixel(45, 30), QColor(Qt::darkCyan).rgb());
}

INSTANTIATE_TEST_SUITE_P(
    Contents, DragContentTest,
    ::testing::Values(ContentCase{"FileAddressAndPathAsText", sheet_file, check_sheet_file},
                      ContentCase{"Picture", picture, check_picture}),
    [](const ::testing::TestParamInfo<ContentCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veskaro
