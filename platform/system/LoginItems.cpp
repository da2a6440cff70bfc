#include "platform/system/LoginItems.h"

#include "platform/files/AtomicFile.h"
#include "platform/system/DesktopExecLine.h"

#include <QDir>
#include <QStandardPaths>

#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace platform::LoginItems {
namespace {

constexpr const char* kGroup = "Desktop Entry";

struct KeyFileFree {
  void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileFree>;

struct GFree {
  void operator()(gchar* text) const { g_free(text); }
};

std::string entryId(const std::string& appName) {
  std::string id;
  bool anyKept = false;
  for (unsigned char c : appName) {
    const bool kept = g_ascii_isalnum(c) || c == '-' || c == '_';
    anyKept = anyKept || kept;
    id += kept ? static_cast<char>(g_ascii_tolower(c)) : '-';
  }
  if (!anyKept) throw std::invalid_argument("no usable login item name in \"" + appName + "\"");
  return id;
}

std::string autostartFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
         "/autostart";
}

bool isUtf8(const std::string& text) {
  return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

}  // namespace

std::string autostartEntryPath(const std::string& appName) {
  return autostartFolder() + "/" + entryId(appName) + ".desktop";
}

bool isLoginItem(const std::string& appName) {
  KeyFile file(g_key_file_new());
  if (!g_key_file_load_from_file(file.get(), autostartEntryPath(appName).c_str(), G_KEY_FILE_NONE,
                                 nullptr))
    return false;
  // A missing key reads as false, and a switched-on entry needs neither key.
  const bool hidden = g_key_file_get_boolean(file.get(), kGroup, "Hidden", nullptr);
  GError* error = nullptr;
  const bool enabled =
      g_key_file_get_boolean(file.get(), kGroup, "X-GNOME-Autostart-enabled", &error);
  const bool enabledUnset = error != nullptr;
  g_clear_error(&error);
  return g_key_file_has_group(file.get(), kGroup) && !hidden && (enabledUnset || enabled);
}

bool addLoginItem(const std::string& appName, const std::string& executablePath,
                  const std::vector<std::string>& args) {
  std::vector<std::string> argv{executablePath};
  argv.insert(argv.end(), args.begin(), args.end());
  for (const std::string& text : argv)
    if (!isUtf8(text)) return false;
  if (!isUtf8(appName)) return false;

  KeyFile file(g_key_file_new());
  g_key_file_set_string(file.get(), kGroup, "Type", "Application");
  g_key_file_set_string(file.get(), kGroup, "Name", appName.c_str());
  // set_string applies the key file's escapes on top of the Exec quoting.
  g_key_file_set_string(file.get(), kGroup, "Exec", desktopExecLine(argv).c_str());
  g_key_file_set_boolean(file.get(), kGroup, "X-GNOME-Autostart-enabled", TRUE);
  gsize length = 0;
  std::unique_ptr<gchar, GFree> data(g_key_file_to_data(file.get(), &length, nullptr));

  const std::string path = autostartEntryPath(appName);
  if (!QDir().mkpath(QString::fromStdString(autostartFolder()))) return false;
  return static_cast<bool>(writeFileAtomically(path, std::string_view(data.get(), length), 0644));
}

bool removeLoginItem(const std::string& appName) {
  const std::string path = autostartEntryPath(appName);
  return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace platform::LoginItems
