#include "platform/ui/FileDialogs.h"

#include "platform/ui/Dialogs.h"

namespace platform {

FolderItem FileDialog::show(Window* parent) const {
  DialogRequest request;
  describe(request);
  request.title = Title;
  if (InitialDirectory.IsValid())
    request.initialDirectory = QString::fromStdString(InitialDirectory.NativePath());
  request.parent = parent;
  const DialogAnswer answer = showDialog(request);
  if (answer.cancel || answer.path.isEmpty()) return {};
  return FolderItem(answer.path.toStdString());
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
