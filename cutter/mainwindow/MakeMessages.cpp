#include "cutter/mainwindow/MakeMessages.h"

namespace cutter {

QString folderMissingMessage() {
  return QStringLiteral(
      "Your selected folder has been moved, changed or deleted, you need to update your "
      "settings.");
}

QString folderNotCreatedMessage(const platform::FolderItem& folder) {
  return QStringLiteral("The output folder \"%1\" could not be created.")
      .arg(QString::fromStdString(folder.NativePath()));
}

QString nameRefusedMessage(const std::string& name) {
  return QStringLiteral(
             "The name \"%1\" cannot be used for files or folders, please change it "
             "in your settings.")
      .arg(QString::fromStdString(name));
}

}  // namespace cutter
