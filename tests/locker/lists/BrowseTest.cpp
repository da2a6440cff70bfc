// "Browse": an application chosen in the open dialog joins a list.
#include "ListsFixture.h"
#include "tests/desktop/InstalledEntry.h"

#include "platform/testing/UserClick.h"
#include "platform/ui/PushButton.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using liststest::ListsTest;
using liststest::Record;

const QString kChoice = "I can ignore or lock this application.";

class BrowseTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    folder_ = fs::temp_directory_path() / "browse";
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    ListsTest::TearDown();
  }

  // An executable file of that name in a private folder; its absolute path.
  std::string program(const std::string& name) {
    const fs::path path = folder_ / name;
    std::ofstream(path) << "#!/bin/true\n";
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
  }

  // Presses Browse, choosing `path` and then the list button `choice`.
  void browse(const std::string& path, const QString& choice) {
    dialogs.answerPath(QString::fromStdString(path));
    dialogs.answerButton(choice);
    platform::testing::clickLikeUser(*protect().browseButton);
  }

  fs::path folder_;
};

TEST_F(BrowseTest, AnInstalledEntryIsLockedByItsName) {
  InstalledEntry entry("vorsel-test-quillpad.desktop", {"Name=Quill Pad", "Exec=true"});
  ASSERT_TRUE(entry.seen());
  browse(entry.path(), "Locked");

  ASSERT_EQ(dialogs.requests().size(), 2u);
  const platform::DialogRequest& open = dialogs.requests()[0];
  EXPECT_EQ(open.kind, platform::DialogKind::OpenFile);
  EXPECT_EQ(open.fileTypes, "Special/Application;Special/Datafile");
  const platform::DialogRequest& choice = dialogs.requests()[1];
  EXPECT_EQ(choice.text, kChoice);
  EXPECT_EQ(choice.explanation, "Please select the list you would like to add it to.");
  EXPECT_EQ(choice.icon, platform::DialogIcon::Caution);
  EXPECT_EQ(choice.buttons, QStringList({"Locked", "Cancel", "Ignored"}));
  EXPECT_EQ(choice.buttons.value(choice.cancelButton), "Ignored") << "the cancel role";

  EXPECT_EQ(rows(*protect().lockListBox), QStringList({"Quill Pad"}));
  EXPECT_EQ(stored().lockList, "Quill Pad\t");
  EXPECT_EQ(records(), (std::vector<Record>{{"Quill Pad", "Browse", "Locked"}}));
}

// A program is named as the launch guard will name its process: by the entry
// that runs it, else by its own file name.
TEST_F(BrowseTest, AProgramIsNamedByTheEntryThatRunsIt) {
  const std::string named = program("inkwell-bin");
  InstalledEntry entry("vorsel-test-inkwell.desktop", {"Name=Inkwell", "Exec=" + named + " %f"});
  ASSERT_TRUE(entry.seen());
  browse(named, "Ignored");
  browse(program("plain-tool"), "Ignored");

  EXPECT_EQ(rows(*protect().ignoreListBox), QStringList({"Inkwell", "plain-tool"}));
  EXPECT_EQ(stored().ignoreList, "Inkwell\tplain-tool\t");
  EXPECT_EQ(records(), (std::vector<Record>{{"Inkwell", "Browse", "Ignore on"},
                                            {"plain-tool", "Browse", "Ignore on"}}));
}

struct DuplicateCase {
  const char* choice;
  QStringList locked;
  QStringList ignored;
  QString message;
  bool writtenBack;
};

TEST_F(BrowseTest, AListedNameIsRefusedWithItsReason) {
  const DuplicateCase cases[] = {
      {"Locked",
       {},
       {"TOOL"},
       "You have already 'Ignored' this application so it cannot be locked.",
       false},
      {"Locked",
       {"tool"},
       {},
       "You have already 'Locked' this application so it cannot be locked again.",
       true},
      {"Ignored",
       {},
       {"Tool"},
       "You have already 'Ignored' this application so it cannot be ignored again.",
       false},
      {"Ignored",
       {"Tool"},
       {},
       "You have already 'Locked' this application so it cannot be ignored.",
       true},
      {"Locked",
       {"Tool"},
       {"Tool"},
       "You have already 'Ignored' this application so it cannot be locked.",
       false},
  };
  const std::string path = program("Tool");
  for (const DuplicateCase& c : cases) {
    SCOPED_TRACE(c.message.toStdString() + " / " + c.choice);
    fill(*protect().lockListBox, c.locked);
    fill(*protect().ignoreListBox, c.ignored);
    app.eventLog().clear();
    app.settings().forgetUnsaved();
    const size_t before = dialogs.requests().size();

    browse(path, c.choice);

    ASSERT_EQ(dialogs.requests().size(), before + 3);
    EXPECT_EQ(dialogs.requests().back().text, c.message);
    EXPECT_EQ(protect().lockListBox->ListCount(), c.locked.size());
    EXPECT_EQ(protect().ignoreListBox->ListCount(), c.ignored.size());
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(app.settings().unsaved(), c.writtenBack);
  }
}

TEST_F(BrowseTest, CancelInEitherDialogLeavesNoTrace) {
  const std::string path = program("Tool");
  dialogs.answerCancel();
  platform::testing::clickLikeUser(*protect().browseButton);
  EXPECT_EQ(dialogs.requests().size(), 1u) << "no choice without a file";

  dialogs.answerPath(QString::fromStdString(path));
  dialogs.answerButton("Cancel");
  platform::testing::clickLikeUser(*protect().browseButton);

  EXPECT_EQ(dialogs.requests().size(), 3u);
  EXPECT_EQ(protect().lockListBox->ListCount(), 0);
  EXPECT_EQ(protect().ignoreListBox->ListCount(), 0);
  EXPECT_TRUE(records().empty());
  EXPECT_FALSE(app.settings().unsaved());
}

// Escape answers the choice's cancel button, "Ignored".
TEST_F(BrowseTest, EscapeInTheChoiceIgnoresTheApplication) {
  const std::string path = program("Tool");
  dialogs.answerPath(QString::fromStdString(path));
  dialogs.answerCancel();  // Escape
  platform::testing::clickLikeUser(*protect().browseButton);
  EXPECT_EQ(rows(*protect().ignoreListBox), QStringList({"Tool"}));
  EXPECT_EQ(protect().lockListBox->ListCount(), 0);
}

TEST_F(BrowseTest, ANameNoListMayHoldIsRefused) {
  dialogs.answerPath(QString::fromStdString(program("two\tcells")));
  platform::testing::clickLikeUser(*protect().browseButton);
  EXPECT_EQ(dialogs.texts().value(1), "The name of this application cannot be put on a list.");
  EXPECT_EQ(dialogs.requests().size(), 2u) << "no choice is offered";
  EXPECT_EQ(protect().lockListBox->ListCount(), 0);
  EXPECT_EQ(protect().ignoreListBox->ListCount(), 0);
}

}  // namespace
