#pragma once

#include "platform/files/FolderItem.h"

#include <QString>

namespace platform {

class Window;
struct DialogRequest;

// The class library's file dialogs; each returns the chosen item, or an invalid
// FolderItem when the user cancels. Filters name file types of
// FileTypeSet::registered(), ";"-separated. All go through showDialog (Dialogs.h).

// What every file dialog has: a title, the folder it starts in, and its showing.
class FileDialog {
 public:
  virtual ~FileDialog() = default;

  QString Title;
  FolderItem InitialDirectory;

  FolderItem ShowModal() const { return show(nullptr); }
  FolderItem ShowModalWithin(Window& parent) const { return show(&parent); }

 private:
  // Fills in the dialog's kind and what only this kind of dialog has.
  virtual void describe(DialogRequest& request) const = 0;
  FolderItem show(Window* parent) const;
};

class OpenDialog : public FileDialog {
 public:
  QString Filter;

 private:
  void describe(DialogRequest& request) const override;
};

class SaveAsDialog : public FileDialog {
 public:
  QString Filter;
  QString SuggestedFileName;

 private:
  void describe(DialogRequest& request) const override;
};

class SelectFolderDialog : public FileDialog {
 public:
  QString ActionButtonCaption;

 private:
  void describe(DialogRequest& request) const override;
};

// The class library's one-call forms.
FolderItem GetOpenFolderItem(const QString& fileTypes);
FolderItem GetSaveFolderItem(const QString& fileTypes, const QString& defaultName);

}  // namespace platform
