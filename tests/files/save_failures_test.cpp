// Saving that fails: every command that writes a file tells the user why, in the interface
// language, and leaves what was on disk as it was; the sheet stays unsaved.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/messages.h"
#include "files/files_fixture.h"
#include "files/flowsheet_file.h"
#include "files/item_list.h"
#include "files/picture_export.h"
#include "platform/platform_testing.h"

namespace veskaro {
namespace {

class SaveFailuresTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    // Where a copy of the old content goes when the file's folder takes none.
    config_home_ = make_test_folder("veskaro-files-config-");
    use_config_home(config_home_);
    put_component(10, 10, 501);
    component_data.set(10, 10, FIELD_ITEM_NUMBER, "P-1");
    sheet_unsaved = KEY_SHEET_UNSAVED;
    item_list_text = "\r\n\r\n";
    // A picture of varied colours, some kilobytes in every format.
    ASSERT_TRUE(image_create(PICTURE_EXPORT_IMAGE, 40, 30));
    draw_varied_picture(PICTURE_EXPORT_IMAGE, 40, 30);
    reset_shown_messages();
  }
  void TearDown() override {
    unmount_small_disk(folder_ / "small-disk");  // when a failed assertion left it mounted
    use_config_home({});
    std::filesystem::remove_all(config_home_);
    image_free(PICTURE_EXPORT_IMAGE);
    FilesTest::TearDown();
  }

  std::set<std::string> entries() const { return folder_entries(folder_); }

  std::filesystem::path config_home_;
};

// One command that writes a file: it is given the path to write (through its requester or the
// sheet's file) and run.
struct SavingCommand {
  const char* name;
  const char* extension;  // what the path needs so that the command adds nothing to it
  std::function<void(const std::string&)> run;
  bool marks_sheet_saved;
};

const SavingCommand SAVING_COMMANDS[] = {
    {"save as", ".txt",
     [](const std::string& path) {
       script_push_requester_answer(path, 0);
       save_flowsheet_as();
     },
     true},
    {"save", ".txt",
     [](const std::string& path) {
       flowsheet_path = path;
       last_used_directory = folder_of_path(path);
       save_flowsheet();
     },
     true},
    {"item list", ".txt",
     [](const std::string& path) {
       script_push_requester_answer(path, 0);
       save_item_list();
     },
     false},
    {"picture", ".png",
     [](const std::string& path) {
       script_push_requester_answer(path, 2);
       save_flowsheet_picture();
     },
     false},
};

TEST_F(SaveFailuresTest, EveryCommandTellsWhyItCouldNotWriteAndChangesNothingOnDisk) {
  write_file_bytes(path_in_folder("plain"), "a regular file");
  std::filesystem::create_directories(folder_ / "taken");
  const struct {
    const char* what;
    std::string path;  // without the extension
    int error;
  } failures[] = {
      {"a folder at the path", path_in_folder("taken/sheet"), EISDIR},
      {"a folder that does not exist", path_in_folder("missing/sheet"), ENOENT},
      {"a path below a regular file", path_in_folder("plain/sheet"), ENOTDIR},
  };
  for (const SavingCommand& command : SAVING_COMMANDS) {
    for (const auto& failure : failures) {
      const std::string path = failure.path + command.extension;
      if (failure.error == EISDIR) std::filesystem::create_directories(path);
      const std::set<std::string> before = entries();
      sheet_unsaved = KEY_SHEET_UNSAVED;
      reset_shown_messages();
      answer_messages(1);
      command.run(path);
      const std::string context = std::string(command.name) + ", " + failure.what;
      EXPECT_EQ(script_remaining(), 0) << context;
      EXPECT_EQ(shown_message_count, 1) << context;
      EXPECT_EQ(last_shown_message_number, MESSAGE_FILE_NOT_SAVED) << context;
      EXPECT_EQ(last_shown_message_text, "The file \"sheet" + std::string(command.extension) +
                                             "\" could not be saved: " + std::strerror(failure.error))
          << context;
      EXPECT_FALSE(window_exists(WIN_MESSAGE)) << context;
      EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED) << context;
      EXPECT_EQ(entries(), before) << context;
    }
  }
  EXPECT_EQ(file_bytes(path_in_folder("plain")), "a regular file");
}

TEST_F(SaveFailuresTest, AWriteThatFailsHalfWayLeavesTheOldFileAndTellsTheUser) {
  // Each command runs in a child process that may write no more than 256 bytes into a file; the
  // child reports through its exit status whether the user was told and the sheet stays unsaved.
  // In a folder the ordinary user may not write, the file is written over in place, and the old
  // content must come back.
  component_data.set(10, 10, FIELD_ITEM_NUMBER, std::string(2000, 'x'));
  item_list_text = std::string(2000, 'x');
  const std::filesystem::path locked = folder_ / "locked";
  std::filesystem::create_directories(locked);
  for (const bool in_locked_folder : {false, true}) {
    for (const SavingCommand& command : SAVING_COMMANDS) {
      const std::string name = std::string("old-") + command.name + command.extension;
      const std::string path = in_locked_folder ? (locked / name).string() : path_in_folder(name);
      write_file_bytes(path, "the old file");
      give_to_ordinary_user(path);
      ASSERT_EQ(::chmod(locked.c_str(), in_locked_folder ? 0555 : 0755), 0);
      answer_messages(1);
      const auto save = [&] {
        return run_in_child_under_file_limit(256, [&] {
          command.run(path);
          const bool told = last_shown_message_number == MESSAGE_FILE_NOT_SAVED &&
                            message_file_reason == std::strerror(EFBIG) && script_remaining() == 0;
          return told && sheet_unsaved == KEY_SHEET_UNSAVED ? 0 : 1;
        });
      };
      const int status = in_locked_folder ? run_in_child_as_ordinary_user(save) : save();
      script_begin();  // the child took the answer
      const std::string context = std::string(command.name) + (in_locked_folder ? ", in place" : "");
      ASSERT_NE(status, -1) << context;
      EXPECT_EQ(status, 0) << context << ": the user was not told, or the sheet marked saved";
      EXPECT_EQ(file_bytes(path), "the old file") << context;
    }
  }
  ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
  EXPECT_EQ(folder_entries(locked).size(), std::size(SAVING_COMMANDS)) << "no temporary file is left";
  EXPECT_EQ(entries().size(), 2 * std::size(SAVING_COMMANDS) + 1) << "no temporary file is left";
}

TEST_F(SaveFailuresTest, ASharedFileAndAFileInAFolderTheUserMayNotWriteAreSaved) {
  // Saved by an ordinary user: a writable file of the user's own in a folder that takes no new
  // file, and (where the test can give a file away) a file of another owner that the user's group
  // may write. Both are written over in place and keep their owner, group and permission bits.
  constexpr uid_t OTHER_USER = UNPRIVILEGED_ID - 1;
  const std::filesystem::path locked = folder_ / "locked", shared = folder_ / "shared";
  std::filesystem::create_directories(locked);
  std::filesystem::create_directories(shared);
  give_to_ordinary_user(shared);
  const struct {
    const char* what;
    std::filesystem::path folder;
    bool other_owner;
    mode_t mode;
  } places[] = {
      {"in a folder the user may not write", locked, false, 0644},
      {"of another owner, writable for the group", shared, true, 0664},
  };
  for (const auto& place : places) {
    if (place.other_owner && !running_as_root()) continue;  // only root can give a file away
    for (const SavingCommand& command : SAVING_COMMANDS) {
      const std::string path = (place.folder / (std::string(command.name) + command.extension)).string();
      write_file_bytes(path, "the old file");
      give_to_ordinary_user(path);
      if (place.other_owner) {
        ASSERT_EQ(::chown(path.c_str(), OTHER_USER, UNPRIVILEGED_ID), 0);
      }
      ASSERT_EQ(::chmod(path.c_str(), place.mode), 0);
      ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
      struct stat before {};
      ASSERT_EQ(::stat(path.c_str(), &before), 0);
      sheet_unsaved = KEY_SHEET_UNSAVED;
      const int status = run_in_child_as_ordinary_user([&] {
        reset_shown_messages();
        command.run(path);
        if (shown_message_count != 0) return 1;
        return command.marks_sheet_saved && sheet_unsaved != "" ? 2 : 0;
      });
      ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
      const std::string context = std::string(command.name) + ", a file " + place.what;
      EXPECT_EQ(status, 0) << context << ": a message was shown, or the sheet not marked saved";
      struct stat after {};
      ASSERT_EQ(::stat(path.c_str(), &after), 0);
      EXPECT_EQ(after.st_uid, before.st_uid) << context;
      EXPECT_EQ(after.st_gid, before.st_gid) << context;
      EXPECT_EQ(after.st_mode & 07777, place.mode) << context;
      EXPECT_NE(file_bytes(path), "the old file") << context;
      if (command.marks_sheet_saved) {
        EXPECT_NE(file_bytes(path).find("Item 501\r\n"), std::string::npos) << context;
      }
    }
    EXPECT_EQ(folder_entries(place.folder).size(), std::size(SAVING_COMMANDS)) << "no temporary file is left";
  }
}

TEST_F(SaveFailuresTest, AnInPlaceSaveThatFailsOrIsCutOffNeverLeavesTheUserWithoutTheOldSheet) {
  // Saved by an ordinary user, a member of a project group, over a sheet of 2000 bytes (one page
  // of the small disk), which grows to some 10 000 (three pages). Where the sheet is written over
  // in place: the user's sheet in a folder of the group that the user may not write (its copy of
  // the old content goes to the configuration folder), and a sheet of another member that the
  // group may read and write, in a folder of the group (its copy goes beside it). Where the tests
  // run as root, a bystander outside the group, who cannot read either sheet, tries to read the
  // copy that a failed save leaves.
  component_data.set(10, 10, FIELD_ITEM_NUMBER, std::string(10000, 'x'));
  const std::string old_sheet = "the old sheet" + std::string(1987, '.');
  enum Place { LOCKED_FOLDER, SHARED_SHEET, SHARED_SHEET_ON_SMALL_DISK };
  enum Copy { NO_COPY, COPY_BESIDE, COPY_IN_CONFIGURATION };
  using platform_testing::InPlaceStep;
  using Stop = std::function<void()>;
  const auto at = [](InPlaceStep when, const std::function<void(const Stop&)>& act) {
    return [when, act](const Stop& stop_here) {
      platform_testing::set_in_place_write_hook([=](InPlaceStep step) {
        if (step == when) act(stop_here);
      });
    };
  };
  const auto file_size_limit = [](long bytes) {
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
  const std::filesystem::path small_disk = folder_ / "small-disk";
  // Of the case's folder: the file that fills the small disk, and the copy's name beside the sheet.
  std::filesystem::path filler, copy_beside;
  const std::string not_ours = "a file of the same name, not the copy";
  // Takes the first `count` names of a copy of the sheet's old content in the configuration folder.
  const auto take_copy_names = [&](int count) {
    std::filesystem::create_directories(platform_config_folder());
    for (int number = 0; number < count; ++number)
      write_file_bytes(platform_config_folder() + "sheet.txt~" + (number == 0 ? "" : std::to_string(number)), not_ours);
  };
  const struct {
    const char* what;
    Place place;
    int pages_left;  // of the small disk before the save; -1: not filled
    std::function<void(const Stop&)> during;  // what the saving child does first
    bool killed;
    int error;  // what the user is told
    Copy copy;  // where the old content is kept when the sheet itself does not hold it
    int names_not_ours = 0;  // copy names, where the case's copy goes, that hold another file
  } cases[] = {
      {"a file-size limit below the old size", LOCKED_FOLDER, -1, [&](const Stop&) { file_size_limit(1000); },
       false, EFBIG, NO_COPY},
      {"a full disk with room for the copy but not for the longer sheet", SHARED_SHEET_ON_SMALL_DISK, 1,
       [](const Stop&) {}, false, ENOSPC, NO_COPY},
      {"a disk that fills up once the copy is made", SHARED_SHEET_ON_SMALL_DISK, -1,
       at(InPlaceStep::OLD_CONTENT_COPIED, [&](const Stop&) { fill_disk(filler, 0); }), false, ENOSPC,
       NO_COPY},
      {"a limit reached half-way that keeps the old content from going back", LOCKED_FOLDER, -1,
       at(InPlaceStep::NEW_CONTENT_HALF_WRITTEN, [&](const Stop&) { file_size_limit(1024); }), false, EFBIG,
       COPY_IN_CONFIGURATION},
      {"a kill half-way, in a folder the user may not write", LOCKED_FOLDER, -1,
       at(InPlaceStep::NEW_CONTENT_HALF_WRITTEN, [](const Stop& stop_here) { stop_here(); }), true, 0,
       COPY_IN_CONFIGURATION},
      {"a kill half-way, of a shared sheet in a writable folder", SHARED_SHEET, -1,
       at(InPlaceStep::NEW_CONTENT_HALF_WRITTEN, [](const Stop& stop_here) { stop_here(); }), true, 0,
       COPY_BESIDE},
      // The old content goes back from the copy that was written, not from whatever file has its
      // name by then; a file put under that name is no copy to remove.
      {"a copy replaced by another file under its name, then a failure", SHARED_SHEET, -1,
       at(InPlaceStep::OLD_CONTENT_COPIED,
          [&](const Stop&) {
            const std::filesystem::path other = copy_beside.parent_path() / "other";
            write_file_bytes(other, not_ours);
            std::filesystem::rename(other, copy_beside);
            file_size_limit(4096);
          }),
       false, EFBIG, NO_COPY, 1},
      // Where the copy finds no place, the sheet is not touched; the user is told why it could not
      // be saved: the folder takes no new file.
      {"no place for the copy: a configuration folder that cannot be made", LOCKED_FOLDER, -1,
       [&](const Stop&) { ::setenv("XDG_CONFIG_HOME", (copy_beside.parent_path() / "config").c_str(), 1); }, false,
       EACCES, NO_COPY},
      {"no place for the copy: every name taken", LOCKED_FOLDER, -1, [&](const Stop&) { take_copy_names(100); },
       false, EACCES, NO_COPY, 100},
  };
  // The saver's groups beside its own, and the project group's folders and sheets (root only).
  const std::vector<unsigned> groups =
      running_as_root() ? std::vector<unsigned>{PROJECT_GROUP_ID} : std::vector<unsigned>{};
  const auto give = [](const std::filesystem::path& path, unsigned user, mode_t mode) {
    ASSERT_EQ(::chown(path.c_str(), user, PROJECT_GROUP_ID), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
  };
  bool small_disk_mounted = false;
  if (running_as_root()) {
    small_disk_mounted = mount_small_disk(small_disk, 64);
    ASSERT_TRUE(small_disk_mounted) << "root could not mount a small disk: " << std::strerror(errno);
  }
  int number = 0;
  for (const auto& c : cases) {
    if ((c.place != LOCKED_FOLDER) && !running_as_root()) {
      std::cout << "left out, only root can give a file away and mount a disk: " << c.what << "\n";
      continue;
    }
    const std::filesystem::path folder =
        (c.place == SHARED_SHEET_ON_SMALL_DISK ? small_disk : folder_) / ("case-" + std::to_string(++number));
    filler = folder / "filler";
    copy_beside = folder / "sheet.txt~";
    const std::filesystem::path sheet = folder / "sheet.txt";
    std::filesystem::create_directories(folder);
    write_file_bytes(sheet, old_sheet);
    give_to_ordinary_user(sheet);
    if (c.place == LOCKED_FOLDER && !running_as_root()) {
      ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    } else if (c.place == LOCKED_FOLDER) {
      give(folder, 0, 0750);
      give(sheet, UNPRIVILEGED_ID, 0664);
    } else {
      give(folder, 0, 0775);
      give(sheet, UNPRIVILEGED_ID - 1, 0660);
    }
    if (c.pages_left >= 0) fill_disk(filler, c.pages_left);
    struct stat before {};
    ASSERT_EQ(::stat(sheet.c_str(), &before), 0);
    const std::filesystem::path copy_in_configuration = platform_config_folder() + "sheet.txt~";
    const std::filesystem::path kept = c.copy == COPY_BESIDE ? copy_beside : copy_in_configuration;
    const std::filesystem::path copy_place = c.place == LOCKED_FOLDER ? copy_in_configuration : copy_beside;
    std::string told = "The file \"sheet.txt\" could not be saved: " + std::string(std::strerror(c.error));
    if (c.copy != NO_COPY) told += ". The file is damaged; its old content is kept in \"" + kept.string() + "\".";
    sheet_unsaved = KEY_SHEET_UNSAVED;
    const auto save = [&](const Stop& stop_here) {
      c.during(stop_here);
      reset_shown_messages();
      answer_messages(1);
      flowsheet_path = sheet.string();
      last_used_directory = folder.string() + "/";
      save_flowsheet();
      platform_testing::set_in_place_write_hook({});
    };
    const std::string context = c.what;
    if (c.killed) {
      EXPECT_TRUE(run_in_child_as_ordinary_user_and_kill(save, groups)) << context << ": the save was not cut off";
    } else {
      const int status = run_in_child_as_ordinary_user(
          [&] {
            save([] {});
            if (shown_message_count != 1 || script_remaining() != 0) return 1;
            if (last_shown_message_number != MESSAGE_FILE_NOT_SAVED || last_shown_message_text != told) return 2;
            return sheet_unsaved == KEY_SHEET_UNSAVED ? 0 : 3;
          },
          groups);
      script_begin();  // the child took the answer
      EXPECT_EQ(status, 0) << context << ": 1 = not one message, 2 = not told \"" << told
                           << "\", 3 = the sheet counts as saved";
    }
    // The old content is the sheet itself, or its copy.
    if (c.copy == NO_COPY) {
      EXPECT_EQ(file_bytes(sheet), old_sheet) << context;
    } else {
      EXPECT_EQ(file_bytes(kept), old_sheet) << context << ": no copy at " << kept;
    }
    for (const auto& copy : {copy_beside, copy_in_configuration}) {
      const bool expected = (c.copy != NO_COPY && copy == kept) || (c.names_not_ours > 0 && copy == copy_place);
      EXPECT_EQ(std::filesystem::exists(copy), expected) << context << ": " << copy;
    }
    for (int number = 0; number < c.names_not_ours; ++number) {
      const std::string name = copy_place.string() + (number == 0 ? "" : std::to_string(number));
      EXPECT_EQ(file_bytes(name), not_ours) << context << ": " << name;
    }
    if (c.copy != NO_COPY && running_as_root()) {
      // The copy is as private as the sheet: whoever cannot read the sheet cannot read its copy,
      // the saver can.
      const auto readable = [](const std::filesystem::path& file) {
        const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor >= 0) ::close(descriptor);
        return descriptor >= 0;
      };
      const int bystander = run_in_child_as_bystander([&] {
        if (readable(sheet)) return 1;
        return readable(kept) ? 2 : 0;
      });
      EXPECT_EQ(bystander, 0) << context << ": 1 = the bystander may read the sheet, 2 = it may read the copy";
      const int saver = run_in_child_as_ordinary_user([&] { return file_bytes(kept) == old_sheet ? 0 : 1; }, groups);
      EXPECT_EQ(saver, 0) << context << ": the saver cannot read the copy";
    }
    struct stat after {};
    ASSERT_EQ(::stat(sheet.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << context;
    EXPECT_EQ(after.st_uid, before.st_uid) << context;
    EXPECT_EQ(after.st_gid, before.st_gid) << context;
    EXPECT_EQ(after.st_mode, before.st_mode) << context;
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(platform_config_folder());
  }
  if (small_disk_mounted) EXPECT_TRUE(unmount_small_disk(small_disk));
}

TEST_F(SaveFailuresTest, TheMessageSpeaksTheInterfaceLanguage) {
  const std::string path = path_in_folder("missing/plan.txt");
  const std::pair<const char*, std::string> languages[] = {
      {"deutsch", "Die Datei \"plan.txt\" konnte nicht gespeichert werden: "},
      {"spanisch", "No se pudo guardar el archivo \"plan.txt\": "},
      {"englisch", "The file \"plan.txt\" could not be saved: "},
  };
  for (const auto& [language, text] : languages) {
    ui_language = language;
    answer_messages(1);
    script_push_requester_answer(path, 0);
    save_flowsheet_as();
    EXPECT_EQ(last_shown_message_text, text + std::strerror(ENOENT)) << language;
  }
}

TEST_F(SaveFailuresTest, SaveKeepsALinkToTheSheetAndTheSheetsPermissions) {
  std::filesystem::create_directories(folder_ / "real");
  const std::string real = path_in_folder("real/sheet.txt");
  write_file_bytes(real, "old");
  ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
  std::filesystem::create_symlink("real/sheet.txt", folder_ / "link.txt");
  flowsheet_path = path_in_folder("link.txt");
  last_used_directory = folder_.string() + "/";
  save_flowsheet();
  EXPECT_EQ(sheet_unsaved, "");
  EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "link.txt"));
  EXPECT_NE(file_bytes(real).find("Item 501\r\n"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::stat(real.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, mode_t{0600});
  EXPECT_EQ(entries(), (std::set<std::string>{"real", "real/sheet.txt", "link.txt"}));
  EXPECT_EQ(shown_message_count, 0);
}

}  // namespace
}  // namespace veskaro
