// Drops from another program, on a real X server: another X client drags files, text or a picture
// with a real drag onto the main window (with nothing else open, while a data window is open,
// while a component is carried) or onto the item list's editor. The program tells the source
// "copied" or "refused", never "moved" and never "copied" for a drop it forgets; it opens the
// file that was dropped, by its name on disk, and reads it as the unsaved-changes question left
// it; it reads no web address as a path; and it goes on every time.
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "files/clipboard_records.h"
#include "files/flowsheet_file.h"
#include "realinput/real_input_fixture.h"
#include "timed_answers.h"
#include "xserver/drag_source.h"

namespace veskaro {
namespace {

enum class Where { SHEET, DATA_WINDOW_OPEN, CARRYING, ITEM_LIST_EDITOR };
enum class What {
  SHEET_FILE,           // another flow-sheet file
  OWN_FILE_SAVED_OVER,  // the sheet's own file, with an unsaved edit that the question's Save writes over it
  ODD_NAME,             // a flow sheet named with letters Windows-1252 lacks ("Łódź.txt")
  WEB_ADDRESS,          // http://example.com/sheet.txt
  FILE_MOVE_PROPOSED,   // another flow-sheet file, the source proposing Move
  RECORDS_TEXT,         // component records as text, the source proposing Move
  TEXT_WITH_LINE_BREAKS,
  PICTURE_ONLY,
};

const char* where_name(Where where) {
  switch (where) {
    case Where::SHEET: return "OnTheSheet";
    case Where::DATA_WINDOW_OPEN: return "WhileADataWindowIsOpen";
    case Where::CARRYING: return "WhileAComponentIsCarried";
    case Where::ITEM_LIST_EDITOR: return "OnTheItemListEditor";
  }
  return "";
}

const char* what_name(What what) {
  switch (what) {
    case What::SHEET_FILE: return "ASheetFile";
    case What::OWN_FILE_SAVED_OVER: return "ItsOwnFileSavedOverByTheQuestion";
    case What::ODD_NAME: return "AFileNamedLodz";
    case What::WEB_ADDRESS: return "AWebAddress";
    case What::FILE_MOVE_PROPOSED: return "AFileWithMoveProposed";
    case What::RECORDS_TEXT: return "RecordsAsText";
    case What::TEXT_WITH_LINE_BREAKS: return "TextWithLineBreaks";
    case What::PICTURE_ONLY: return "OnlyAPicture";
  }
  return "";
}

void PrintTo(Where where, std::ostream* out) { *out << where_name(where); }
void PrintTo(What what, std::ostream* out) { *out << what_name(what); }

// The sheet's own pipe, the other file's valve, the component of the record text, and the pipe
// of the files that must not be opened. The start view shows cells 39 to 55 across and 42 to 54
// down; a data window covers the rows from about 50 down.
constexpr int OWN_X = 42, OWN_Y = 43;
constexpr int OTHER_X = 60, OTHER_Y = 20;
constexpr int RECORD_X = 100, RECORD_Y = 100;
constexpr int WRONG_X = 70, WRONG_Y = 30;
// Where things are dropped, and where a carried pipe is put afterwards.
constexpr int DROP_X = 52, DROP_Y = 44;
constexpr int FREE_X = 48, FREE_Y = 46;
const std::string RECORD_TEXT =
    "Fitting\nPosition x 100\nPosition y 100\nItem 401\nData\nType00\nV-\xC3\x96l\n";  // V-Öl
const std::string LINES_TEXT = "Pump P-101\nfeed line 2\n\xC5\x81\xC3\xB3" "d\xC5\xBA\n";  // ...Łódź

class XDropTest : public RealInputTest, public ::testing::WithParamInterface<std::tuple<Where, What>> {
 protected:
  void SetUp() override {
    RealInputTest::SetUp();
    if (HasFatalFailure()) return;
    // The files beside each other: another sheet (a valve), the same under an odd name, and the
    // files that a wrong reading of a name would open (a pipe tagged WRONG).
    sheet_with(OTHER_X, OTHER_Y, 401, "V-9");
    other_lines_ = flowsheet_file_lines();
    other_path_ = file("other.txt");
    odd_path_ = file("\xC5\x81\xC3\xB3" "d\xC5\xBA.txt");  // Łódź.txt
    sheet_with(WRONG_X, WRONG_Y, 501, "WRONG");
    file("?\xC3\xB3" "d?.txt");  // ?ód?.txt, what Windows-1252 makes of the name
    std::filesystem::create_directories(folder_ / "http:" / "example.com");
    file("http:/example.com/sheet.txt");
    // The sheet: its own pipe, saved in its own file, named in the title.
    sheet_with(OWN_X, OWN_Y, 501, "P-1");
    own_path_ = file("own.txt");
    flowsheet_path = own_path_;
    window_set_title(WIN_MAIN, main_window_title + " - " + own_path_);
    sheet_unsaved.clear();
    // A program that names a web address as a relative path finds a file there.
    previous_folder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }

  void TearDown() override {
    std::filesystem::current_path(previous_folder_);
    answers_.reset();
    RealInputTest::TearDown();
  }

  // The sheet becomes the one component, with its tag, and is drawn.
  static void sheet_with(int x, int y, int code, const std::string& tag) {
    clear_grid_and_history();
    component_data.clear();
    put(x, y, code);
    component_data.set(x, y, FIELD_ITEM_NUMBER, tag);
    update_data_state(x, y);
    redraw_flowsheet();
  }
  // Saves the sheet as `name` in the test's folder; returns its path.
  std::string file(const std::string& name) {
    const std::string path = (folder_ / name).string();
    EXPECT_TRUE(write_flowsheet_file(path)) << path;
    return path;
  }

  static std::string file_address(const std::string& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path)).toEncoded().toStdString() + "\r\n";
  }

  // The file an offer of a file names.
  const std::string& dropped_file(What what) const {
    return what == What::ODD_NAME ? odd_path_ : what == What::OWN_FILE_SAVED_OVER ? own_path_ : other_path_;
  }

  // What the other program offers, and which actions.
  static constexpr Qt::DropActions COPY_OR_MOVE = Qt::CopyAction | Qt::MoveAction;
  struct Offer {
    std::vector<DragFormat> formats;
    Qt::DropActions actions = COPY_OR_MOVE;
    Qt::DropAction preferred = Qt::CopyAction;
  };
  Offer offer(What what) const {
    auto uri_list = [](const std::string& list) { return DragFormat{"text/uri-list", QByteArray::fromStdString(list)}; };
    auto text = [](const std::string& utf8) { return DragFormat{"text/plain", QByteArray::fromStdString(utf8)}; };
    switch (what) {
      case What::SHEET_FILE:
      case What::OWN_FILE_SAVED_OVER:
      case What::ODD_NAME: return {{uri_list(file_address(dropped_file(what)))}};
      case What::WEB_ADDRESS:
        return {{uri_list("http://example.com/sheet.txt\r\n"), text("http://example.com/sheet.txt")}};
      case What::FILE_MOVE_PROPOSED: return {{uri_list(file_address(dropped_file(what)))}, COPY_OR_MOVE, Qt::MoveAction};
      case What::RECORDS_TEXT: return {{text(RECORD_TEXT)}, COPY_OR_MOVE, Qt::MoveAction};
      case What::TEXT_WITH_LINE_BREAKS: return {{text(LINES_TEXT)}, COPY_OR_MOVE, Qt::MoveAction};
      case What::PICTURE_ONLY: return {{png_picture(QSize(60, 40), Qt::darkCyan)}};
    }
    return {};
  }

  // The question's Save, and the save-as requester answered with the sheet's own file, whose
  // replacement is confirmed.
  Burst save_over_own_file() {
    return [this] {
      answers_ = std::make_unique<TimedAnswers>(
          "the save-as requester",
          std::vector<std::function<bool()>>{
              [this] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
                if (!name || !dialog->isVisible()) return false;
                name->setText(QString::fromStdString(own_path_));
                // Return, once this step is over: the dialog then asks whether to replace the file
                // in a loop of its own, which the next step answers.
                QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
                return true;
              },
              [] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->isVisible()) return false;
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                if (!yes) return false;
                yes->click();
                return true;
              }});
      click_control(SAVEQ_SAVE)();
    };
  }

  std::string own_path_, other_path_, odd_path_;
  std::vector<std::string> other_lines_;
  std::filesystem::path previous_folder_;
  std::unique_ptr<TimedAnswers> answers_;
};

TEST_P(XDropTest, TheSourceIsToldTheTruthAndTheRightFileIsOpened) {
  const auto [where, what] = GetParam();
  if (what == What::OWN_FILE_SAVED_OVER) {
    component_data.set(OWN_X, OWN_Y, FIELD_ITEM_NUMBER, "P-1 edited");
    sheet_unsaved = std::string(KEY_SHEET_UNSAVED);
  }
  const std::vector<std::string> sheet_before = flowsheet_file_lines();
  const std::string unsaved_before = sheet_unsaved;
  const std::string title_before = window_get_title(WIN_MAIN);

  // What the program does when it takes the drop.
  const bool on_main_window = where != Where::ITEM_LIST_EDITOR;
  const bool opens_file = what == What::SHEET_FILE || what == What::OWN_FILE_SAVED_OVER ||
                          what == What::ODD_NAME || what == What::FILE_MOVE_PROPOSED;
  const bool is_text = what == What::RECORDS_TEXT || what == What::TEXT_WITH_LINE_BREAKS;
  // The editor, a text editor, takes whatever comes as text: the toolkit gives file addresses as
  // text too.
  const bool taken = (where == Where::SHEET && (opens_file || is_text)) ||
                     (where == Where::ITEM_LIST_EDITOR && what != What::PICTURE_ONLY);

  const Offer offered = offer(what);
  DragOutcome outcome;
  QPlainTextEdit* editor = nullptr;
  QString editor_before;
  std::vector<Burst> bursts;
  switch (where) {
    case Where::SHEET: break;
    case Where::DATA_WINDOW_OPEN: bursts.push_back(click_at(in_cell(OWN_X, OWN_Y), Qt::RightButton)); break;
    case Where::CARRYING: bursts.push_back(click_control(501)); break;
    case Where::ITEM_LIST_EDITOR:
      bursts.push_back(menu(MENU_ITEM_LIST));
      bursts.push_back([&] {
        editor = qobject_cast<QPlainTextEdit*>(platform_testing::control_widget(ITEM_LIST_EDITOR));
        ASSERT_NE(editor, nullptr);
        editor_before = editor->toPlainText();
      });
      break;
  }
  bursts.push_back([&] {
    QPoint to;
    if (on_main_window) {
      ASSERT_TRUE(where != Where::DATA_WINDOW_OPEN || window_exists(WIN_DATA));
      to = top(WIN_MAIN)->mapToGlobal(in_window(WIN_MAIN, in_cell(DROP_X, DROP_Y)));
    } else {
      ASSERT_NE(editor, nullptr);
      to = editor->viewport()->mapToGlobal(editor->viewport()->rect().center());
    }
    outcome = drag_and_drop(offered.formats, to, offered.actions, offered.preferred);
  });
  if (where == Where::SHEET && what == What::OWN_FILE_SAVED_OVER) bursts.push_back(save_over_own_file());
  // Carrying goes on after the drag: the pipe is put down where the mouse then clicks.
  if (where == Where::CARRYING) {
    bursts.push_back(move_to(in_cell(FREE_X, FREE_Y)));
    bursts.push_back(click_at(in_cell(FREE_X, FREE_Y)));
  }
  run(bursts);

  ASSERT_TRUE(outcome.finished) << outcome.error;
  EXPECT_EQ(outcome.result, taken ? Qt::CopyAction : Qt::IgnoreAction) << "what the source was told at the drop";
  EXPECT_EQ(outcome.shown, taken ? Qt::CopyAction : Qt::IgnoreAction) << "what the pointer showed before the drop";
  ASSERT_TRUE(window_exists(WIN_MAIN));
  EXPECT_FALSE(program_ended);
  if (answers_) EXPECT_TRUE(answers_->done());

  // The sheet and the title afterwards.
  std::vector<std::string> sheet_expected = sheet_before;
  std::string title_expected = title_before;
  std::string unsaved_expected = unsaved_before;
  if (taken && on_main_window && opens_file) {
    const std::string path = dropped_file(what);
    if (what != What::OWN_FILE_SAVED_OVER) sheet_expected = other_lines_;
    title_expected = main_window_title + " - " + path;
    unsaved_expected.clear();
    EXPECT_EQ(flowsheet_path, path);
  }
  if (taken && on_main_window && what == What::RECORDS_TEXT) {
    // The records' valve joins the sheet.
    EXPECT_EQ(code_at(RECORD_X, RECORD_Y), 401);
    EXPECT_EQ(component_data.get(RECORD_X, RECORD_Y, FIELD_ITEM_NUMBER), "V-\xC3\x96l");
    flow_sheet_grid[RECORD_X][RECORD_Y] = 0;
    component_data.clear_cell(RECORD_X, RECORD_Y);
    unsaved_expected = std::string(KEY_SHEET_UNSAVED);
  }
  if (where == Where::CARRYING) {
    // The carried pipe went down at the click (the cell its picture then covered, next to it).
    int placed = 0;
    for (int x = FREE_X - 1; x <= FREE_X + 1; ++x)
      for (int y = FREE_Y - 1; y <= FREE_Y + 1; ++y)
        if (code_at(x, y) == 501) {
          ++placed;
          flow_sheet_grid[x][y] = 0;
          component_data.clear_cell(x, y);
        }
    EXPECT_EQ(placed, 1) << "carrying went on";
    unsaved_expected = std::string(KEY_SHEET_UNSAVED);
  }
  EXPECT_EQ(flowsheet_file_lines(), sheet_expected) << "what the sheet holds";
  EXPECT_EQ(window_get_title(WIN_MAIN), title_expected);
  EXPECT_EQ(sheet_unsaved, unsaved_expected);
  if (what == What::OWN_FILE_SAVED_OVER && taken && on_main_window) {
    std::vector<std::string> on_disk;
    ASSERT_TRUE(text_file_read_lines(own_path_, on_disk));
    EXPECT_EQ(on_disk, sheet_expected) << "the file holds the edit";
  }
  if (where == Where::DATA_WINDOW_OPEN) EXPECT_TRUE(window_exists(WIN_DATA)) << "the data window stays open";
  if (where == Where::ITEM_LIST_EDITOR) {
    ASSERT_TRUE(window_exists(WIN_ITEM_LIST));
    // Text goes in where it was dropped, line breaks and all, as far as Windows-1252 holds it; a
    // file as its address.
    QString inserted;
    auto as_windows_1252 = [](const QString& text) {
      return QString::fromStdString(cp1252_to_utf8(utf8_to_cp1252(text.toStdString())));
    };
    if (opens_file) {
      const std::string path = dropped_file(what);
      inserted = as_windows_1252(QUrl::fromLocalFile(QString::fromStdString(path)).toString());
    }
    if (what == What::WEB_ADDRESS) inserted = "http://example.com/sheet.txt";
    if (what == What::RECORDS_TEXT) inserted = QString::fromStdString(RECORD_TEXT);
    if (what == What::TEXT_WITH_LINE_BREAKS) inserted = QString::fromUtf8("Pump P-101\nfeed line 2\n?\u00F3d?\n");
    const QString after = editor->toPlainText();
    qsizetype at = 0;
    while (at < editor_before.size() && at < after.size() && editor_before[at] == after[at]) ++at;
    EXPECT_EQ(after.mid(at, inserted.size()), inserted);
    EXPECT_EQ(after.left(at) + after.mid(at + inserted.size()), editor_before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPlaceAndOffer, XDropTest,
    ::testing::Combine(::testing::Values(Where::SHEET, Where::DATA_WINDOW_OPEN, Where::CARRYING, Where::ITEM_LIST_EDITOR),
                       ::testing::Values(What::SHEET_FILE, What::OWN_FILE_SAVED_OVER, What::ODD_NAME, What::WEB_ADDRESS,
                                         What::FILE_MOVE_PROPOSED, What::RECORDS_TEXT, What::TEXT_WITH_LINE_BREAKS,
                                         What::PICTURE_ONLY)),
    [](const ::testing::TestParamInfo<XDropTest::ParamType>& info) {
      return std::string(where_name(std::get<0>(info.param))) + "_" + what_name(std::get<1>(info.param));
    });

}  // namespace
}  // namespace veskaro
