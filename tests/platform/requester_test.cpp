// The file requesters of the save commands with the toolkit's own dialog, answered as a person
// does: the file type picked by keyboard in the dialog's type list, the name typed, Return.
// What the program then writes shows which type it understood.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "app/model/model.h"
#include "app/settings.h"
#include "files/flowsheet_file.h"
#include "files/item_list.h"
#include "files/picture_export.h"
#include "platform/platform.h"
#include "test_support.h"
#include "timed_answers.h"

namespace veskaro {
namespace {

namespace fs = std::filesystem;

// What the dialog offered when it was answered.
struct DialogSeen {
  QStringList types;
  bool answered = false;
};

// The answer to the next file dialog, once it is shown: moves its type list from the first entry
// down to entry `type` with the arrow keys, selects what its name field holds, types `name` over
// it and presses Return.
std::function<bool()> dialog_answer(int type, const QString& name, DialogSeen& seen) {
  return [type, name, &seen] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return false;
    seen.types = dialog->nameFilters();
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!types || !field) {
      dialog->reject();
      return true;
    }
    QTest::keyClick(types, Qt::Key_Home);
    for (int i = 0; i < type; ++i) QTest::keyClick(types, Qt::Key_Down);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);  // a name already there is replaced
    QTest::keyClicks(field, name);
    QTest::keyClick(field, Qt::Key_Return);
    seen.answered = true;
    return true;
  };
}

class Requesters : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    script_end();  // the real dialogs, not scripted answers
    ui_language = "englisch";
    folder_ = make_test_folder("veskaro_requesters_");
    last_used_directory = folder_.string() + "/";
    program_directory = folder_.string() + "/";
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

TEST_F(Requesters, ThePictureIsWrittenInTheTypeChosenInTheDialog) {
  ASSERT_TRUE(image_create(PICTURE_EXPORT_IMAGE, 20, 10));
  const struct {
    int type;
    const char* typed;
    const char* written;
    std::string signature;
  } cases[] = {
      {0, "bmp-plan", "bmp-plan.bmp", "BM"},
      {1, "jpeg-plan", "jpeg-plan.jpg", "\xFF\xD8\xFF"},
      {2, "png-plan", "png-plan.png", "\x89PNG\r\n\x1A\n"},
      {2, "typed.png", "typed.png", "\x89PNG\r\n\x1A\n"},
      {1, "other.png", "other.png.jpg", "\xFF\xD8\xFF"},
  };
  for (const auto& c : cases) {
    DialogSeen seen;
    // The dialog starts in last_used_directory: the name alone is typed.
    {
      TimedAnswers answer("the picture requester", dialog_answer(c.type, QString::fromUtf8(c.typed), seen));
      save_flowsheet_picture();
    }
    ASSERT_TRUE(seen.answered) << c.written;
    EXPECT_EQ(seen.types, (QStringList{"BMP Format (*.bmp)", "JPEG Format (*.jpg)", "PNG Format (*.png)"}));
    EXPECT_EQ(requester_selected_pattern(), c.type) << c.written;
    ASSERT_TRUE(fs::exists(path(c.written))) << c.written;
    EXPECT_EQ(file_bytes(path(c.written)).substr(0, c.signature.size()), c.signature) << c.written;
  }
  EXPECT_FALSE(fs::exists(path("png-plan.png.bmp")));
  image_free(PICTURE_EXPORT_IMAGE);
}

TEST_F(Requesters, SaveAsReportsTheChosenTypeAndAddsTxtOnlyToANameWithoutExtension) {
  flow_sheet_grid[10][10] = 501;
  for (int type : {0, 1}) {
    const std::string name = std::string(type == 0 ? "first" : "second") + "-sheet";
    const std::string typed = path(name);
    DialogSeen seen;
    {
      TimedAnswers answer("the save-as requester", dialog_answer(type, QString::fromStdString(name), seen));
      save_flowsheet_as();
    }
    ASSERT_TRUE(seen.answered);
    EXPECT_EQ(seen.types, (QStringList{"Text (*.txt)", "Alle Dateien (*.*)"}));
    EXPECT_EQ(requester_selected_pattern(), type);
    EXPECT_EQ(flowsheet_path, typed + ".txt");
    EXPECT_NE(file_bytes(typed + ".txt").find("Item 501\r\n"), std::string::npos);
  }
}

TEST_F(Requesters, TheItemListIsWrittenUnderTheNameAsTyped) {
  item_list_text = "\r\n\r\n";
  DialogSeen seen;
  // The item list's requester starts at its default name in the program's folder.
  {
    TimedAnswers answer("the item-list requester", dialog_answer(0, "liste", seen));
    save_item_list();
  }
  ASSERT_TRUE(seen.answered);
  EXPECT_EQ(seen.types.size(), 1);
  EXPECT_NE(file_bytes(path("liste")).find("VESKARO 5.0 - Itemlist:"), std::string::npos);
}

}  // namespace
}  // namespace veskaro
