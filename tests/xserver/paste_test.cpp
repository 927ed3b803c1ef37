// Pasting, on a real X server, whatever another program left on the clipboard or the primary
// selection: nothing at all (nobody owns it, as after a fresh login or once the program that
// copied has ended), only a picture, text, bytes that are no text offered as text, and a very
// large text. The program goes on every time; the item list's editor takes text and nothing
// else, and Insert parts changes the sheet only by the components of a record text.
#include <QPlainTextEdit>
#include <QTextDocumentFragment>

#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "files/clipboard_records.h"
#include "files/flowsheet_file.h"
#include "realinput/real_input_fixture.h"
#include "xserver/x_server.h"

namespace veskaro {
namespace {

enum class Where { LIST_POPUP_PASTE, LIST_CTRL_V, LIST_SHIFT_INSERT, LIST_MIDDLE_BUTTON, MAIN_INSERT_PARTS };
enum class Content { EMPTY, PICTURE, TEXT, BYTES_AS_TEXT, LARGE_TEXT };

// A component's record, as Copy writes it (with LF line ends): a pipe at (100, 100) with an item
// number outside ASCII.
constexpr int RECORD_X = 100;
constexpr int RECORD_Y = 100;
constexpr int RECORD_CODE = 501;
const std::string RECORD_ITEM_NUMBER = "Ölleitung 7";
const std::string RECORD_TEXT =
    "Fitting\nPosition x 100\nPosition y 100\nItem 501\nData\nType00\n" + RECORD_ITEM_NUMBER + "\n";

// Four mebibytes of lines that are no records.
QByteArray large_text() {
  QByteArray text;
  const QByteArray line = QString("Zeile mit Umlauten äöü und Grad °C, die kein Datensatz ist\n").toUtf8();
  while (text.size() < 4 * 1024 * 1024) text += line;
  return text;
}

// Bytes of every value, NUL and invalid UTF-8 among them, but no line end (so that the text
// the editor makes of them is the toolkit's reading of them, character for character).
QByteArray bytes_that_are_no_text() {
  std::mt19937 random(37);
  QByteArray bytes;
  for (int i = 0; i < 64 * 1024; ++i) {
    char byte = static_cast<char>(random() & 0xFF);
    if (byte == '\n' || byte == '\r') byte = 0;
    bytes += byte;
  }
  return bytes;
}

const char* where_name(Where where) {
  switch (where) {
    case Where::LIST_POPUP_PASTE: return "ItemListPopupPaste";
    case Where::LIST_CTRL_V: return "ItemListCtrlV";
    case Where::LIST_SHIFT_INSERT: return "ItemListShiftInsert";
    case Where::LIST_MIDDLE_BUTTON: return "ItemListMiddleButton";
    case Where::MAIN_INSERT_PARTS: return "MainWindowInsertParts";
  }
  return "";
}

const char* content_name(Content content) {
  switch (content) {
    case Content::EMPTY: return "Empty";
    case Content::PICTURE: return "PictureOnly";
    case Content::TEXT: return "Text";
    case Content::BYTES_AS_TEXT: return "BytesOfferedAsText";
    case Content::LARGE_TEXT: return "LargeText";
  }
  return "";
}

void PrintTo(Where where, std::ostream* out) { *out << where_name(where); }
void PrintTo(Content content, std::ostream* out) { *out << content_name(content); }

class XPasteTest : public RealInputTest, public ::testing::WithParamInterface<std::tuple<Where, Content>> {
 protected:
  // Puts the content on the clipboard (the primary selection for the middle button) as another
  // program does, or makes sure that nobody owns it.
  void offer(QClipboard::Mode mode, Content content) {
    if (content == Content::EMPTY) {
      ASSERT_TRUE(wait_until_selection_empty(mode)) << "somebody owns the clipboard";
      return;
    }
    Offer how = Offer::TEXT;
    if (content == Content::PICTURE) how = Offer::PICTURE;
    if (content == Content::TEXT) payload_ = QByteArray::fromStdString(RECORD_TEXT);
    if (content == Content::LARGE_TEXT) payload_ = large_text();
    if (content == Content::BYTES_AS_TEXT) {
      how = Offer::BYTES_AS_TEXT;
      payload_ = bytes_that_are_no_text();
    }
    owner_ = std::make_unique<SelectionOwner>(mode, how, payload_);
    ASSERT_TRUE(owner_->ready()) << owner_->error();
  }

  // What the editor holds after a paste at `caret` into `before` of what was offered: `before`
  // unchanged, or with the text inserted at the caret as the toolkit inserts plain text (bytes
  // offered as text as the toolkit reads them), as far as Windows-1252 holds it ('?' for the
  // rest), since the list is saved in it.
  QString expected_editor_text(const QString& before, int caret, Content content, QClipboard::Mode mode) const {
    QString inserted;
    if (content == Content::TEXT || content == Content::LARGE_TEXT) inserted = QString::fromUtf8(payload_);
    if (content == Content::BYTES_AS_TEXT) {
      const QByteArray read =
          QTextDocumentFragment::fromPlainText(QGuiApplication::clipboard()->text(mode)).toPlainText().toUtf8();
      const std::string kept = cp1252_to_utf8(utf8_to_cp1252(std::string(read.constData(), read.size())));
      inserted = QString::fromUtf8(kept.data(), static_cast<qsizetype>(kept.size()));
      EXPECT_TRUE(inserted.contains(u'?'));
    }
    return before.left(caret) + inserted + before.mid(caret);
  }

  void TearDown() override {
    RealInputTest::TearDown();
    owner_.reset();
  }

  QByteArray payload_;  // the bytes offered (none for a picture or an empty clipboard)
  std::unique_ptr<SelectionOwner> owner_;
};

TEST_P(XPasteTest, TheProgramGoesOnAndTakesOnlyText) {
  const auto [where, content] = GetParam();
  const QClipboard::Mode mode = where == Where::LIST_MIDDLE_BUTTON ? QClipboard::Selection : QClipboard::Clipboard;
  put(40, 10, RECORD_CODE);
  component_data.set(40, 10, FIELD_ITEM_NUMBER, "P-1");
  update_data_state(40, 10);
  offer(mode, content);
  if (HasFatalFailure()) return;
  const std::vector<std::string> sheet_before = flowsheet_file_lines();

  if (where == Where::MAIN_INSERT_PARTS) {
    // The item stays as the menus were last set: enabled while the clipboard held text, also
    // once the program that copied has ended since.
    menu_set_item_disabled(MENU_PASTE, false);
    run({menu(MENU_PASTE)});
    ASSERT_TRUE(window_exists(WIN_MAIN));
    EXPECT_FALSE(program_ended);
    if (content == Content::TEXT) {
      EXPECT_EQ(code_at(RECORD_X, RECORD_Y), RECORD_CODE);
      EXPECT_EQ(component_data.get(RECORD_X, RECORD_Y, FIELD_ITEM_NUMBER), RECORD_ITEM_NUMBER);
    } else {
      EXPECT_EQ(flowsheet_file_lines(), sheet_before) << "the sheet changed";
    }
    return;
  }

  QPlainTextEdit* editor = nullptr;
  QPoint at;  // where the caret is put, in the editor's window
  QString before;
  int caret = -1;
  QString after;
  std::vector<Burst> bursts = {
      menu(MENU_ITEM_LIST),
      [&] {
        editor = qobject_cast<QPlainTextEdit*>(platform_testing::control_widget(ITEM_LIST_EDITOR));
        ASSERT_NE(editor, nullptr);
        // Into the third line of the list, a few characters in.
        at = editor->viewport()->mapTo(editor->window(), QPoint(40, editor->fontMetrics().height() * 5 / 2));
        QTest::mouseClick(editor->window()->windowHandle(), Qt::LeftButton, {}, at);
      },
      [&] {
        before = editor->toPlainText();
        caret = editor->textCursor().position();
      }};
  switch (where) {
    case Where::LIST_POPUP_PASTE:
      bursts.push_back([&] { QTest::mouseClick(editor->window()->windowHandle(), Qt::RightButton, {}, at); });
      bursts.push_back([] {
        QMenu* popup = platform_testing::popup_menu(ITEM_LIST_POPUP);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        QAction* paste = platform_testing::menu_item_action(LIST_POPUP_PASTE);
        ASSERT_NE(paste, nullptr);
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, popup->actionGeometry(paste).center());
      });
      break;
    case Where::LIST_CTRL_V:
      bursts.push_back([] { QTest::keyClick(handle(WIN_ITEM_LIST), Qt::Key_V, Qt::ControlModifier); });
      break;
    case Where::LIST_SHIFT_INSERT:
      bursts.push_back([] { QTest::keyClick(handle(WIN_ITEM_LIST), Qt::Key_Insert, Qt::ShiftModifier); });
      break;
    case Where::LIST_MIDDLE_BUTTON:
      bursts.push_back([&] { QTest::mouseClick(editor->window()->windowHandle(), Qt::MiddleButton, {}, at); });
      break;
    case Where::MAIN_INSERT_PARTS: break;
  }
  bursts.push_back([&] { after = editor->toPlainText(); });
  run(bursts);

  ASSERT_TRUE(window_exists(WIN_ITEM_LIST)) << "the item list ended";
  EXPECT_FALSE(program_ended);
  ASSERT_GE(caret, 0);
  ASSERT_FALSE(before.isEmpty());
  const QString expected = expected_editor_text(before, caret, content, mode);
  EXPECT_EQ(after.size(), expected.size());
  EXPECT_TRUE(after == expected) << "the editor holds something else than the list with what was pasted";
  EXPECT_EQ(flowsheet_file_lines(), sheet_before) << "the sheet changed";
}

INSTANTIATE_TEST_SUITE_P(
    EveryPlaceAndContent, XPasteTest,
    ::testing::Combine(::testing::Values(Where::LIST_POPUP_PASTE, Where::LIST_CTRL_V, Where::LIST_SHIFT_INSERT,
                                         Where::LIST_MIDDLE_BUTTON, Where::MAIN_INSERT_PARTS),
                       ::testing::Values(Content::EMPTY, Content::PICTURE, Content::TEXT, Content::BYTES_AS_TEXT,
                                         Content::LARGE_TEXT)),
    [](const ::testing::TestParamInfo<XPasteTest::ParamType>& info) {
      return std::string(where_name(std::get<0>(info.param))) + "_" + content_name(std::get<1>(info.param));
    });

}  // namespace
}  // namespace veskaro
