// Text that comes into a one-line field of the data window, by every way a person has (typing,
// Ctrl+V, Shift+Insert, the field's edit menu, a drop from another program), and into the item
// list's editor: a field holds one line, and only what the flow-sheet file can hold, so that what
// the user sees is what is saved and read back.
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>

#include <filesystem>

#include "files/flowsheet_file.h"
#include "real_input_fixture.h"

namespace veskaro {
namespace {

using T = RealInputTest;

constexpr int PIPE_X = 43, PIPE_Y = 46;
constexpr int ITEM_FIELD = DATA_VALUE_BASE + FIELD_ITEM_NUMBER;
const QString ITEM_BEFORE = "P-1";

enum class Entry { TYPING, CTRL_V, SHIFT_INSERT, EDIT_MENU_PASTE, DROP };

const char* entry_name(Entry entry) {
  switch (entry) {
    case Entry::TYPING: return "Typed";
    case Entry::CTRL_V: return "CtrlV";
    case Entry::SHIFT_INSERT: return "ShiftInsert";
    case Entry::EDIT_MENU_PASTE: return "EditMenuPaste";
    case Entry::DROP: return "Dropped";
  }
  return "";
}

struct Arrival {
  const char* name;
  QString text;  // what comes in
  QString kept;  // what the field takes of it
};

void PrintTo(Entry entry, std::ostream* out) { *out << entry_name(entry); }
void PrintTo(const Arrival& arrival, std::ostream* out) { *out << arrival.name; }

// The line breaks of a record text, a harmless two-line text, a trailing line break, a NUL, and
// characters that Windows-1252 has or lacks.
const Arrival ARRIVALS[] = {
    {"RecordsAfterALineBreak", "EVIL\nFitting\nPosition x 010\nPosition y 010\nItem 501\n", "EVIL"},
    {"TwoLinesWithCrLf", "Pump P-101\r\nfeed line 2", "Pump P-101"},
    {"CarriageReturnAlone", "Tank\rB-2", "Tank"},
    {"TrailingLineBreak", "Ventil V-2\n", "Ventil V-2"},
    {"Nul", QString("A") + QChar(0) + "B", "A"},
    {"CharactersWindows1252Lacks", QString::fromUtf8("\u0141\u20AC\u65E5-7"), QString::fromUtf8("?\u20AC?-7")},
    {"CharactersWindows1252Has", QString::fromUtf8("\u00D6lpumpe \u00C4\u00DC\u00DF \u00B0C \u20AC"),
     QString::fromUtf8("\u00D6lpumpe \u00C4\u00DC\u00DF \u00B0C \u20AC")},
};

// Types every character of a text into the window with the keyboard focus, as a keyboard whose
// keys give those characters does.
void type_text(QWindow* window, const QString& text) {
  for (QChar c : text) QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Another program drags the text onto the widget (proposing Move, allowing Copy too) and drops it
// at `at`. Returns the action the program was told at the drop (IgnoreAction: refused).
Qt::DropAction drop_text_on(QWidget* widget, QPoint at, const QString& text) {
  QMimeData data;
  data.setText(text);
  const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(at, allowed, &data, Qt::LeftButton, Qt::NoModifier);
  enter.setDropAction(Qt::MoveAction);
  QApplication::sendEvent(widget, &enter);
  if (!enter.isAccepted()) return Qt::IgnoreAction;
  QDropEvent drop(QPointF(at), allowed, &data, Qt::LeftButton, Qt::NoModifier);
  drop.setDropAction(Qt::MoveAction);
  QApplication::sendEvent(widget, &drop);
  return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// The text comes into the widget, which has the keyboard focus, the way `entry` says.
Burst enter_text(Entry entry, QWidget* widget, const QString& text, Qt::DropAction* told) {
  return [=] {
    QWindow* window = widget->window()->windowHandle();
    if (entry != Entry::TYPING && entry != Entry::DROP) QGuiApplication::clipboard()->setText(text);
    switch (entry) {
      case Entry::TYPING: type_text(window, text); break;
      case Entry::CTRL_V: QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier); break;
      case Entry::SHIFT_INSERT: QTest::keyClick(window, Qt::Key_Insert, Qt::ShiftModifier); break;
      case Entry::EDIT_MENU_PASTE: {
        QTest::mouseClick(window, Qt::RightButton, {}, T::centre_of(widget));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "the field's edit menu";
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
          if (action->text().remove('&').startsWith("Paste")) paste = action;
        ASSERT_NE(paste, nullptr);
        ASSERT_TRUE(paste->isEnabled());
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        break;
      }
      case Entry::DROP:
        *told = drop_text_on(widget, QPoint(widget->width() - 3, widget->height() / 2), text);
        break;
    }
  };
}

class FieldEntry : public RealInputTest, public ::testing::WithParamInterface<std::tuple<Entry, Arrival>> {};

// The item number field of a pipe's data window holds "P-1" with the caret before the "1" (at
// the end for a drop, which puts the text where it is dropped). The text comes in; the field
// shows what it keeps, in place of the text that came; Escape writes it back, and the file that
// Save writes reads back as that same item number, with no other record.
TEST_P(FieldEntry, AOneLineFieldHoldsOneLineOfWhatTheFileCanHold) {
  const auto [entry, arrival] = GetParam();
  ASSERT_TRUE(write_component_footprint(PIPE_X, PIPE_Y, 501));
  component_data.set(PIPE_X, PIPE_Y, FIELD_ITEM_NUMBER, ITEM_BEFORE.toStdString());
  update_data_state(PIPE_X, PIPE_Y);
  redraw_flowsheet();
  QLineEdit* field = nullptr;
  Qt::DropAction told = Qt::IgnoreAction;
  QString shown;
  run({T::click_at(T::in_cell(PIPE_X, PIPE_Y), Qt::RightButton),
       [&] {
         field = qobject_cast<QLineEdit*>(platform_testing::control_widget(ITEM_FIELD));
         ASSERT_NE(field, nullptr);
         T::press_widget(field);
         T::release_widget(field);
         QTest::keyClick(field->window()->windowHandle(), Qt::Key_End);
         if (entry != Entry::DROP) QTest::keyClick(field->window()->windowHandle(), Qt::Key_Left);
       },
       [&] { enter_text(entry, field, arrival.text, &told)(); },
       [&] {
         shown = field->text();
         T::key_click(WIN_DATA, Qt::Key_Escape)();
       }});
  const int caret = entry == Entry::DROP ? 3 : 2;
  const QString expected = ITEM_BEFORE.left(caret) + arrival.kept + ITEM_BEFORE.mid(caret);
  EXPECT_EQ(shown, expected) << "what the field shows";
  if (entry == Entry::DROP) EXPECT_EQ(told, Qt::CopyAction) << "a drop from another program is a copy";
  ASSERT_FALSE(window_exists(WIN_DATA));
  EXPECT_EQ(component_data.get(PIPE_X, PIPE_Y, FIELD_ITEM_NUMBER), expected.toStdString());

  const std::string path = (folder_ / "entered.txt").string();
  ASSERT_TRUE(write_flowsheet_file(path));
  std::vector<std::string> lines;
  ASSERT_TRUE(text_file_read_lines(path, lines));
  create_model();
  read_flowsheet_records(lines, false);
  EXPECT_EQ(component_data.get(PIPE_X, PIPE_Y, FIELD_ITEM_NUMBER), expected.toStdString()) << "read back";
  int components = 0;
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) components += flow_sheet_grid[x][y] != 0;
  EXPECT_EQ(components, 1) << "the file holds the pipe and nothing else";
}

// Typing gives no line break (Return is the window's key), so typed texts are those without one.
std::vector<std::tuple<Entry, Arrival>> field_cases() {
  std::vector<std::tuple<Entry, Arrival>> cases;
  for (Entry entry : {Entry::TYPING, Entry::CTRL_V, Entry::SHIFT_INSERT, Entry::EDIT_MENU_PASTE, Entry::DROP})
    for (const Arrival& arrival : ARRIVALS) {
      const bool has_break = arrival.text.contains('\n') || arrival.text.contains('\r') || arrival.text.contains(QChar(0));
      if (entry == Entry::TYPING && has_break) continue;
      cases.emplace_back(entry, arrival);
    }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWayIn, FieldEntry, ::testing::ValuesIn(field_cases()),
                         [](const ::testing::TestParamInfo<FieldEntry::ParamType>& info) {
                           return std::string(entry_name(std::get<0>(info.param))) + "_" +
                                  std::get<1>(info.param).name;
                         });

class ItemListEntry : public RealInputTest, public ::testing::WithParamInterface<Entry> {};

// The item list's editor keeps line breaks (it holds many lines), but what Windows-1252 lacks
// becomes '?' as it enters, typed, pasted or dropped; a drop from another program is a copy.
TEST_P(ItemListEntry, TheItemListEditorTakesWhatItsFileCanHold) {
  const Entry entry = GetParam();
  // Typed without the line break (Return types one in the editor, but no character).
  const QString came = QString::fromUtf8(entry == Entry::TYPING ? "\u0141\u20AC\u65E5\u00E4" : "\u0141\u20AC\n\u65E5\u00E4");
  const QString kept = QString::fromUtf8(entry == Entry::TYPING ? "?\u20AC?\u00E4" : "?\u20AC\n?\u00E4");
  QPlainTextEdit* editor = nullptr;
  QString before, after;
  Qt::DropAction told = Qt::IgnoreAction;
  run({T::menu(MENU_ITEM_LIST),
       [&] {
         editor = qobject_cast<QPlainTextEdit*>(platform_testing::control_widget(ITEM_LIST_EDITOR));
         ASSERT_NE(editor, nullptr);
         editor->setFocus();
         before = editor->toPlainText();
       },
       [&] {
         if (entry == Entry::DROP) {
           QWidget* viewport = editor->viewport();
           told = drop_text_on(viewport, QPoint(40, viewport->height() / 2), came);
         } else {
           enter_text(entry, editor, came, &told)();
         }
       },
       [&] { after = editor->toPlainText(); }});
  ASSERT_TRUE(window_exists(WIN_ITEM_LIST));
  // The list with the kept text at one place in it.
  qsizetype at = 0;
  while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
  EXPECT_EQ(after.mid(at, kept.size()), kept);
  EXPECT_EQ(after.left(at) + after.mid(at + kept.size()), before);
  if (entry == Entry::DROP) EXPECT_EQ(told, Qt::CopyAction);
}

INSTANTIATE_TEST_SUITE_P(EveryWayIn, ItemListEntry, ::testing::Values(Entry::TYPING, Entry::CTRL_V, Entry::DROP),
                         [](const ::testing::TestParamInfo<Entry>& info) { return entry_name(info.param); });

}  // namespace
}  // namespace veskaro
