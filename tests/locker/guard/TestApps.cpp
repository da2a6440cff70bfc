#include "TestApps.h"

#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace guardtest::apps {
namespace {

namespace fs = std::filesystem;

std::string home() {
  const char* value = std::getenv("HOME");
  return value != nullptr ? value : "/tmp";
}

std::string dataHome() {
  const char* value = std::getenv("XDG_DATA_HOME");
  return value != nullptr ? value : home() + "/.local/share";
}

constexpr const char* kFileManagerClass = "VorselTestFiles";

void writeEntry(const std::string& id, const std::string& name, const std::string& command,
                const std::string& more = "Categories=Utility;\n") {
  const fs::path folder = fs::path(dataHome()) / "applications";
  fs::create_directories(folder);
  std::ofstream entry(folder / id);
  entry << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=" << command
        << "\nTerminal=false\n"
        << more;
}

}  // namespace

std::string lockedToolPath() { return home() + "/bin/lockedtool"; }
std::string otherToolPath() { return home() + "/bin/othertool"; }
std::string clockPath() { return QStandardPaths::findExecutable("xclock").toStdString(); }

std::vector<std::string> terminalCommand() {
  return {QStandardPaths::findExecutable("xterm").toStdString(), "-e", "/bin/sleep", "600"};
}

std::string fileManagerPath() { return home() + "/bin/filemanager"; }

std::vector<std::string> fileManagerCommand() {
  return {fileManagerPath(), "-class", kFileManagerClass, "-e", "/bin/sleep", "600"};
}

bool copySleep(const std::string& path) { return copyProgram("/bin/sleep", path); }

bool copyProgram(const std::string& from, const std::string& path) {
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  fs::copy_file(from, path, fs::copy_options::overwrite_existing, error);
  if (error) return false;
  fs::permissions(path, fs::perms(0755), error);
  return !error;
}

void installTestApplications() {
  if (!fs::exists(lockedToolPath())) copySleep(lockedToolPath());
  copySleep(otherToolPath());
  copyProgram(QStandardPaths::findExecutable("xterm").toStdString(), fileManagerPath());
  writeEntry("vorsel-test-locked-tool.desktop", kLockedTool, lockedToolPath() + " 600");
  writeEntry("vorsel-test-other-tool.desktop", kOtherTool, otherToolPath() + " 600");
  writeEntry(
      "vorsel-test-files.desktop", kFileManager, fileManagerPath() + " -class " + kFileManagerClass,
      "Categories=System;FileManager;\nStartupWMClass=" + std::string(kFileManagerClass) + "\n");
}

}  // namespace guardtest::apps
