#include "cutter/split/MakeMessages.h"

#include "cutter/markerdata/MarkerString.h"

#include <cerrno>

namespace cutter {
namespace {

QString pathOf(const platform::FolderItem& item) {
  return QString::fromStdString(item.NativePath());
}

QString timeOf(double seconds) { return QString::fromStdString(timeText(seconds)); }

}  // namespace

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

QString chosenFolderNotWritableMessage(const platform::FolderItem& folder) {
  return QStringLiteral(
             "Your selected folder \"%1\" cannot be written to, please choose another folder "
             "in your settings.")
      .arg(pathOf(folder));
}

QString markersPastEndMessage(int count, int first, double firstStart, double duration) {
  if (count == 1) {
    return QStringLiteral(
               "Marker %1 starts at %2, at or after the end of the source (%3), so it holds "
               "nothing to split. Please move or remove it in the marker editor.")
        .arg(first)
        .arg(timeOf(firstStart), timeOf(duration));
  }
  return QStringLiteral(
             "%1 markers start at or after the end of the source (%2), the first of them "
             "marker %3 at %4, so they hold nothing to split. Please move or remove them in "
             "the marker editor.")
      .arg(count)
      .arg(timeOf(duration))
      .arg(first)
      .arg(timeOf(firstStart));
}

QString sourceUnreadableMessage(const platform::FolderItem& source) {
  return QStringLiteral(
             "The source \"%1\" can no longer be read; it may have been moved, renamed or "
             "deleted. The split has stopped.")
      .arg(QString::fromStdString(source.DisplayName()));
}

QString sourceChangedMessage(const platform::FolderItem& source) {
  return QStringLiteral(
             "The source \"%1\" has changed since it was opened; it may have been replaced, "
             "shortened or rewritten during the split. The split has stopped.")
      .arg(QString::fromStdString(source.DisplayName()));
}

QString outputFolderGoneMessage(const platform::FolderItem& folder) {
  return QStringLiteral(
             "The output folder \"%1\" has been moved, renamed or deleted. The split has "
             "stopped.")
      .arg(pathOf(folder));
}

QString outputFolderNotWritableMessage(const platform::FolderItem& folder) {
  return QStringLiteral("The output folder \"%1\" cannot be written to. The split has stopped.")
      .arg(pathOf(folder));
}

QString diskFullMessage(const platform::FolderItem& folder) {
  return QStringLiteral(
             "The disk that holds the output folder \"%1\" is full. The split has stopped.")
      .arg(pathOf(folder));
}

QString outOfMemoryMessage() {
  return QStringLiteral(
      "Memory ran out while a part was being converted. Please quit other programs and try "
      "again. The split has stopped.");
}

QString temporaryFolderGoneMessage(const platform::FolderItem& folder) {
  return QStringLiteral(
             "The temporary folder \"%1\" has been moved, renamed or deleted. The split has "
             "stopped.")
      .arg(pathOf(folder));
}

QString temporaryFolderNotWritableMessage(const platform::FolderItem& folder) {
  return QStringLiteral("The temporary folder \"%1\" cannot be written to. The split has stopped.")
      .arg(pathOf(folder));
}

QString temporaryDiskFullMessage(const platform::FolderItem& folder) {
  return QStringLiteral(
             "The disk that holds the temporary folder \"%1\" is full. The split has stopped.")
      .arg(pathOf(folder));
}

QString nothingWrittenMessage() { return QStringLiteral("No part file was written."); }

}  // namespace cutter
