#include "platform/ui/FileDialogs.h"

#include "platform/ui/Dialogs.h"

#include <QDir>

namespace platform {

namespace {

// The folder the last dialog of this run was answered in.
FolderItem& lastFolderUsed() {
  static FolderItem folder;
  return folder;
}

// Where a dialog without a folder of its own starts: the last folder used while
// it still exists, else the home folder; never the working directory, which
// for a program started from the desktop's menu says nothing to the user.
FolderItem startFolder() {
  const FolderItem& last = lastFolderUsed();
  if (last.IsValid() && last.Directory()) return last;
  return FolderItem(QDir::homePath().toStdString());
}

}  // namespace

FolderItem FileDialog::show(Window* parent) const {
  DialogRequest request;
  describe(request);
  request.title = Title;
  const FolderItem start = InitialDirectory.IsValid() ? InitialDirectory : startFolder();
  if (start.IsValid()) request.initialDirectory = QString::fromStdString(start.NativePath());
  request.parent = parent;
  const DialogAnswer answer = showDialog(request);
  if (answer.cancel || answer.path.isEmpty()) return {};
  FolderItem chosen(answer.path.toStdString());
  if (chosen.IsValid()) {
    lastFolderUsed() = request.kind == DialogKind::SelectFolder ? chosen : chosen.Parent();
  }
  return chosen;
}

void OpenDialog::describe(DialogRequest& request) const {
  request.kind = DialogKind::OpenFile;
  request.fileTypes = Filter;
}

void SaveAsDialog::describe(DialogRequest& request) const {
  request.kind = DialogKind::SaveFile;
  request.fileTypes = Filter;
  request.suggestedFileName = SuggestedFileName;
}

void SelectFolderDialog::describe(DialogRequest& request) const {
  request.kind = DialogKind::SelectFolder;
  request.actionButtonCaption = ActionButtonCaption;
}

FolderItem GetOpenFolderItem(const QString& fileTypes) {
  OpenDialog dialog;
  dialog.Filter = fileTypes;
  return dialog.ShowModal();
}

FolderItem GetSaveFolderItem(const QString& fileTypes, const QString& defaultName) {
  SaveAsDialog dialog;
  dialog.Filter = fileTypes;
  dialog.SuggestedFileName = defaultName;
  return dialog.ShowModal();
}

}  // namespace platform
