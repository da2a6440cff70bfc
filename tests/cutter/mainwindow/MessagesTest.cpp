#include "WindowFixture.h"
#include "cutter/naming/OutputNames.h"
#include "platform/files/SpecialFolders.h"
#include "tests/cutter/support/ChangeSettings.h"

#include <functional>

namespace cutter_test {

using cutter_test_support::changeSettings;

namespace {

class MessagesTest;

// A situation and the messages it brings up, in order.
struct Scenario {
  const char* name;
  std::function<void(MessagesTest&)> act;
  std::function<QStringList(MessagesTest&)> expected;
};

class MessagesTest : public WindowTest, public ::testing::WithParamInterface<Scenario> {
 public:
  void loadTwoSeconds() {
    writeSound(scratch / "Lecture.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 2});
    openViaDialog(scratch / "Lecture.wav");
  }
  void useChosenFolder(const std::filesystem::path& folder) {
    changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
      s.folderChoice = cutter::FolderChoice::Selected;
      s.folderName = folder.string();
    });
  }
  static std::filesystem::path temporaryFolder() {
    return platform::TemporaryFolder().NativePath();
  }
  using WindowTest::app;
  using WindowTest::dropFiles;
  using WindowTest::makeAndWait;
  using WindowTest::openViaDialog;
  using WindowTest::scratch;
  using WindowTest::win;
};

std::function<QStringList(MessagesTest&)> just(QStringList texts) {
  return [texts](MessagesTest&) { return texts; };
}

const std::string kLongName(250, 'n');

const Scenario kScenarios[] = {
    {"OpenOfAFileThatIsNoSound",
     [](MessagesTest& t) {
       writeBytes(t.scratch / "broken.wav", std::string("RIFF\x10\0\0\0WAVEjunk", 16));
       t.openViaDialog(t.scratch / "broken.wav");
     },
     just({"Error opening file"})},
    {"DropThatNoConversionOpens",
     [](MessagesTest& t) {
       writeBytes(t.scratch / "junk.wav", std::string(4000, 'x'));
       t.dropFiles({t.scratch / "junk.wav"});
     },
     just({"Could not convert file!"})},
    {"SplitThatEnds",
     [](MessagesTest& t) {
       t.loadTwoSeconds();
       t.makeAndWait();
     },
     just({".AIFF file split complete."})},
    {"ChosenFolderIsGone",
     [](MessagesTest& t) {
       t.useChosenFolder(t.scratch / "gone");
       t.loadTwoSeconds();
       t.makeAndWait();
     },
     just({"Your selected folder has been moved, changed or deleted, you need to update your "
           "settings."})},
    {"PartFileOfTheSameNameExists",
     [](MessagesTest& t) {
       std::filesystem::create_directory(t.scratch / "Chosen");
       writeBytes(t.scratch / "Chosen" / "Lecture_01.WAV", "keep");
       t.useChosenFolder(t.scratch / "Chosen");
       t.win().TypeMenu->SetListIndex(1);
       t.loadTwoSeconds();
       t.makeAndWait();
     },
     // Its only part was not written: the split is not complete.
     just({"Error on converting file: -48", "No part file was written."})},
    {"TemporaryPartMovieCannotBeMade",
     [](MessagesTest& t) {
       const auto taken = MessagesTest::temporaryFolder() / cutter::TempMovieName("Lecture", 1);
       writeBytes(taken, "not a movie");
       t.loadTwoSeconds();
       t.makeAndWait();
       std::filesystem::remove(taken);
     },
     just({"Sorry, a Nil object exception occurred."})},
    {"OutputFolderCannotBeCreated",
     [](MessagesTest& t) {
       // Its name would be longer than the file system allows; the parts'
       // names (numbers only) would fit.
       changeSettings(t.app().settings(), [&](cutter::SplitSettings& s) {
         s.fileNaming = cutter::FileNaming::NumbersOnly;
       });
       writeSound(t.scratch / (kLongName + ".wav"), {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 1});
       t.openViaDialog(t.scratch / (kLongName + ".wav"));
       t.makeAndWait();
     },
     [](MessagesTest& t) {
       const std::string folder = (t.scratch / (kLongName + "_Split_1")).string();
       return QStringList{QStringLiteral("The output folder \"%1\" could not be created. Its "
                                         "name is longer than a file name may be; please choose "
                                         "a shorter folder name in your settings.")
                              .arg(QString::fromStdString(folder))};
     }},
    {"PartFileNameIsTooLong",
     [](MessagesTest& t) {
       changeSettings(t.app().settings(), [&](cutter::SplitSettings& s) {
         s.fileNaming = cutter::FileNaming::CustomPrefix;
         s.filePrefix = std::string(300, 'p');
       });
       t.loadTwoSeconds();
       t.makeAndWait();
     },
     just({QStringLiteral("The part file name \"%1_01.AIFF\" is longer than a file name may be "
                          "(255 bytes), please choose a shorter prefix in your settings or give "
                          "the source a shorter name.")
               .arg(QString(300, 'p'))})},
    {"CustomFolderNameIsAFolderStep",
     [](MessagesTest& t) {
       changeSettings(t.app().settings(), [&](cutter::SplitSettings& s) {
         s.folderChoice = cutter::FolderChoice::CustomName;
         s.folderName = "..";
       });
       t.loadTwoSeconds();
       t.makeAndWait();
     },
     just({"The name \"..\" cannot be used for files or folders, please change it in your "
           "settings."})},
    {"CustomPrefixIsAFolderStep",
     [](MessagesTest& t) {
       changeSettings(t.app().settings(), [&](cutter::SplitSettings& s) {
         s.fileNaming = cutter::FileNaming::CustomPrefix;
         s.filePrefix = ".";
       });
       t.loadTwoSeconds();
       t.makeAndWait();
     },
     just({"The name \".\" cannot be used for files or folders, please change it in your "
           "settings."})},
};

TEST_P(MessagesTest, ShowsExactly) {
  GetParam().act(*this);
  EXPECT_EQ(messages(), GetParam().expected(*this));
}

INSTANTIATE_TEST_SUITE_P(Situations, MessagesTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace cutter_test
