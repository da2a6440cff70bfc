#include "platform/ui/FileDialogs.h"

#include "platform/ui/Dialogs.h"

namespace platform {

namespace {

QString directoryOf(const FolderItem& folder) {
  return folder.IsValid() ? QString::fromStdString(folder.NativePath()) : QString();
}

FolderItem chosen(const DialogRequest& request) {
  const DialogAnswer answer = showDialog(request);
  if (answer.cancel || answer.path.isEmpty()) return {};
  return FolderItem(answer.path.toStdString());
}

}  // namespace

FolderItem OpenDialog::show(Window* parent) const {
  DialogRequest request;
  request.kind = DialogKind::OpenFile;
  request.title = Title;
  request.fileTypes = Filter;
  request.initialDirectory = directoryOf(InitialDirectory);
  request.parent = parent;
  return chosen(request);
}

FolderItem SaveAsDialog::show(Window* parent) const {
  DialogRequest request;
  request.kind = DialogKind::SaveFile;
  request.title = Title;
  request.fileTypes = Filter;
  request.suggestedFileName = SuggestedFileName;
  request.initialDirectory = directoryOf(InitialDirectory);
  request.parent = parent;
  return chosen(request);
}

FolderItem SelectFolderDialog::show(Window* parent) const {
  DialogRequest request;
  request.kind = DialogKind::SelectFolder;
  request.title = Title;
  request.actionButtonCaption = ActionButtonCaption;
  request.initialDirectory = directoryOf(InitialDirectory);
  request.parent = parent;
  return chosen(request);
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
