// A desktop file reads into an entry as the installed ones do, and what GIO
// refuses reads as none.
#include "platform/system/DesktopEntries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

struct Case {
  const char* what;
  const char* keys;  // after the [Desktop Entry] line
  bool read;
  const char* name;
  const char* commandName;
  const char* role;
  const char* script;
};

TEST(DesktopEntryFile, ReadsAsAnInstalledEntry) {
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / "read-as-installed.desktop";
  const Case cases[] = {
      {"settings before the program", "Name=Pad\nExec=env -i LANG=C cat -u\n", true, "Pad", "cat",
       "", ""},
      {"an interpreter, by its script", "Name=Notes\nExec=sh -x /opt/notes/notes.sh %F\n", true,
       "Notes", "notes.sh", "", "/opt/notes/notes.sh"},
      {"code given inline", "Name=Inline\nExec=sh -c \"exec cat\"\n", true, "Inline", "sh", "", ""},
      {"a terminal by its category", "Name=Term\nExec=cat\nCategories=System;TerminalEmulator;\n",
       true, "Term", "cat", "Terminal", ""},
      {"the system monitor", "Name=Mon\nExec=cat\nCategories=Monitor;GTK;System;\n", true, "Mon",
       "cat", "Activity Monitor", ""},
      {"a link", "Type=Link\nName=Site\nURL=http://127.0.0.1/\n", false, "", "", "", ""},
      {"a TryExec not installed", "Name=Gone\nTryExec=no-such-program-here\nExec=cat\n", false, "",
       "", "", ""},
      {"no group", "", false, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::ofstream out(file, std::ios::trunc);
      if (*c.keys != '\0') out << "[Desktop Entry]\nType=Application\n" << c.keys;
    }
    const std::optional<platform::DesktopEntry> entry = platform::readDesktopEntry(file.string());
    ASSERT_EQ(entry.has_value(), c.read);
    if (!entry) continue;
    EXPECT_EQ(entry->name, c.name);
    EXPECT_EQ(entry->commandName, c.commandName);
    EXPECT_EQ(entry->role, c.role);
    EXPECT_EQ(entry->script, c.script);
    EXPECT_EQ(entry->filename, std::filesystem::canonical(file).string());
  }
}

}  // namespace
