#include "cutter/app/PrefsMessages.h"

#include "platform/ui/Dialogs.h"

#include <system_error>

namespace cutter {

void reportPrefsWriteFailure(const platform::WriteResult& result) {
  platform::MsgBox(
      QString::fromStdString("Quillmark could not save its settings (" + result.error +
                             "). It goes on with the current settings until it quits."));
}

void reportPrefsReadFailure(const std::string& path, int errorCode) {
  platform::MsgBox(QString::fromStdString("Quillmark could not read its settings file " + path +
                                          " (" + std::generic_category().message(errorCode) +
                                          "). It starts with its default settings."));
}

}  // namespace cutter
