#include "cutter/split/MakeMessages.h"

#include <cerrno>

namespace cutter {

QString folderMissingMessage() {
  return QStringLiteral(
      "Your selected folder has been moved, changed or deleted, you need to update your "
      "settings.");
}

QString folderNotCreatedMessage(const platform::FolderItem& folder) {
  QString message = QStringLiteral("The output folder \"%1\" could not be created.")
                        .arg(QString::fromStdString(folder.NativePath()));
  if (folder.LastErrorCode() == ENAMETOOLONG)
    message += QStringLiteral(
        " Its name is longer than a file name may be; please choose a "
        "shorter folder name in your settings.");
  return message;
}

QString nameRefusedMessage(const std::string& name) {
  return QStringLiteral(
             "The name \"%1\" cannot be used for files or folders, please change it "
             "in your settings.")
      .arg(QString::fromStdString(name));
}

QString nameTooLongMessage(const std::string& name) {
  return QStringLiteral(
             "The part file name \"%1\" is longer than a file name may be (255 bytes), please "
             "choose a shorter prefix in your settings or give the source a shorter name.")
      .arg(QString::fromStdString(name));
}

}  // namespace cutter
