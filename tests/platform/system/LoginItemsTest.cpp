// GIO first: Qt's `signals` keyword would break its headers.
#include <gio/gdesktopappinfo.h>
#include <glib.h>

#include "platform/system/LoginItems.h"

#include "platform/testing/EventPump.h"

#include "Patience.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace platform;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> splitAtNul(const std::string& bytes) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (auto end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
    parts.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// A program in a folder whose path needs every kind of quoting; it writes the
// arguments it was started with, NUL-separated, to $ARGV_OUT.
class LoginItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path home = QDir::homePath().toStdString();
    folder_ = home / "it's \"my\" $HOME `apps` & co; (x) #1 ~ \\ * ?" / "sub dir";
    fs::create_directories(folder_);
    program_ = folder_ / "vorsel 'beta' <1>|\ttab";
    std::ofstream(program_)
        << "#!/bin/sh\n"
           "out=\"$ARGV_OUT\"\n"
           ": > \"$out.part\"\n"
           "for a in \"$0\" \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.part\"; done\n"
           "mv \"$out.part\" \"$out\"\n";
    fs::permissions(program_, fs::perms::owner_all);
    argvFile_ = home / "argv.out";
    setenv("ARGV_OUT", argvFile_.c_str(), 1);
  }

  void TearDown() override { LoginItems::removeLoginItem("Vorsel"); }

  // Starts the entry the way a desktop session does and returns the arguments
  // the program received, its own path first.
  std::vector<std::string> launchEntry() {
    fs::remove(argvFile_);
    const std::string entry = LoginItems::autostartEntryPath("Vorsel");
    std::unique_ptr<GDesktopAppInfo, decltype(&g_object_unref)> info(
        g_desktop_app_info_new_from_filename(entry.c_str()), &g_object_unref);
    if (!info) {
      ADD_FAILURE() << "GIO cannot load " << entry << ":\n" << readFile(entry);
      return {};
    }
    GError* error = nullptr;
    if (!g_app_info_launch(G_APP_INFO(info.get()), nullptr, nullptr, &error)) {
      ADD_FAILURE() << "launch failed: " << error->message;
      g_error_free(error);
      return {};
    }
    EXPECT_TRUE(platform::testing::pumpUntil([&] { return fs::exists(argvFile_); }, kPatienceMs));
    return splitAtNul(readFile(argvFile_));
  }

  fs::path folder_;
  fs::path program_;
  fs::path argvFile_;
};

TEST_F(LoginItemsTest, EntryStartsTheProgramWithExactlyItsArguments) {
  const std::vector<std::vector<std::string>> cases = {
      {"--hidden"},
      {"--hidden",
       "two words",
       "quote\"d",
       "it's",
       "back\\slash",
       "\\\\double",
       "$HOME",
       "`id`",
       "100%",
       "%f",
       "%%u",
       "new\nline",
       "tab\there",
       "",
       " lead",
       "semi;colon",
       "~",
       "*?#",
       "a=b",
       "<in>|&",
       "\xc3\xa9t\xc3\xa9"},
  };
  for (const auto& args : cases) {
    ASSERT_TRUE(LoginItems::addLoginItem("Vorsel", program_.string(), args));
    std::vector<std::string> expected{program_.string()};
    expected.insert(expected.end(), args.begin(), args.end());
    EXPECT_EQ(launchEntry(), expected);
  }
}

TEST_F(LoginItemsTest, EntryIsAnEnabledApplicationNamedForTheProgram) {
  ASSERT_TRUE(LoginItems::addLoginItem("Vorsel", program_.string(), {"--hidden"}));
  const std::string path = LoginItems::autostartEntryPath("Vorsel");
  const std::string configHome = std::getenv("XDG_CONFIG_HOME");
  EXPECT_EQ(path, configHome + "/autostart/vorsel.desktop");

  std::unique_ptr<GKeyFile, decltype(&g_key_file_free)> file(g_key_file_new(), &g_key_file_free);
  ASSERT_TRUE(g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_NONE, nullptr));
  const auto text = [&](const char* key) {
    std::unique_ptr<gchar, decltype(&g_free)> value(
        g_key_file_get_string(file.get(), "Desktop Entry", key, nullptr), &g_free);
    return value ? std::string(value.get()) : std::string("<missing>");
  };
  EXPECT_EQ(text("Type"), "Application");
  EXPECT_EQ(text("Name"), "Vorsel");
  EXPECT_EQ(text("X-GNOME-Autostart-enabled"), "true");
  EXPECT_TRUE(LoginItems::isLoginItem("Vorsel"));
}

TEST_F(LoginItemsTest, RewriteReplacesTheEntryAndLeavesNothingElse) {
  ASSERT_TRUE(LoginItems::addLoginItem("Vorsel", program_.string(), {"--first"}));
  ASSERT_TRUE(LoginItems::addLoginItem("Vorsel", program_.string(), {"--hidden"}));
  const fs::path autostart = fs::path(LoginItems::autostartEntryPath("Vorsel")).parent_path();
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(autostart))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"vorsel.desktop"});
  EXPECT_EQ(launchEntry(), (std::vector<std::string>{program_.string(), "--hidden"}));
}

TEST_F(LoginItemsTest, RemovalEndsTheLoginItemAndToleratesNone) {
  ASSERT_TRUE(LoginItems::addLoginItem("Vorsel", program_.string(), {"--hidden"}));
  EXPECT_TRUE(LoginItems::removeLoginItem("Vorsel"));
  EXPECT_FALSE(LoginItems::isLoginItem("Vorsel"));
  EXPECT_FALSE(fs::exists(LoginItems::autostartEntryPath("Vorsel")));
  EXPECT_TRUE(LoginItems::removeLoginItem("Vorsel"));
}

// The user can switch an entry off in the session settings without deleting it.
TEST_F(LoginItemsTest, SwitchedOffEntryIsNoLoginItem) {
  const std::string path = LoginItems::autostartEntryPath("Vorsel");
  for (const char* off : {"Hidden=true", "X-GNOME-Autostart-enabled=false"}) {
    ASSERT_TRUE(LoginItems::addLoginItem("Vorsel", program_.string(), {"--hidden"}));
    std::ofstream(path, std::ios::app) << off << "\n";
    EXPECT_FALSE(LoginItems::isLoginItem("Vorsel")) << off;
  }
}

TEST_F(LoginItemsTest, NameCannotReachOutsideTheAutostartFolder) {
  EXPECT_EQ(fs::path(LoginItems::autostartEntryPath("../../evil/Name")).filename(),
            "------evil-name.desktop");
  EXPECT_EQ(fs::path(LoginItems::autostartEntryPath("../../x")).parent_path(),
            fs::path(LoginItems::autostartEntryPath("Vorsel")).parent_path());
  EXPECT_THROW(LoginItems::autostartEntryPath("../.."), std::invalid_argument);
  EXPECT_THROW(LoginItems::addLoginItem("", program_.string(), {}), std::invalid_argument);
}

TEST_F(LoginItemsTest, TextADesktopEntryCannotHoldIsRefused) {
  EXPECT_FALSE(LoginItems::addLoginItem("Vorsel", "/opt/bad\xff/vorsel", {"--hidden"}));
  EXPECT_FALSE(LoginItems::addLoginItem("Vorsel", program_.string(), {"\xc3"}));
  EXPECT_FALSE(fs::exists(LoginItems::autostartEntryPath("Vorsel")));
}

}  // namespace
