#pragma once

#include "platform/files/FolderItem.h"

#include <QString>

namespace platform {

class Window;

// The class library's file dialogs; each returns the chosen item, or an invalid
// FolderItem when the user cancels. Filters name file types of
// FileTypeSet::registered(), ";"-separated. All go through showDialog (Dialogs.h).

class OpenDialog {
 public:
  QString Title;
  QString Filter;
  FolderItem InitialDirectory;

  FolderItem ShowModal() const { return show(nullptr); }
  FolderItem ShowModalWithin(Window& parent) const { return show(&parent); }

 private:
  FolderItem show(Window* parent) const;
};

class SaveAsDialog {
 public:
  QString Title;
  QString Filter;
  QString SuggestedFileName;
  FolderItem InitialDirectory;

  FolderItem ShowModal() const { return show(nullptr); }
  FolderItem ShowModalWithin(Window& parent) const { return show(&parent); }

 private:
  FolderItem show(Window* parent) const;
};

class SelectFolderDialog {
 public:
  QString Title;
  QString ActionButtonCaption;
  FolderItem InitialDirectory;

  FolderItem ShowModal() const { return show(nullptr); }
  FolderItem ShowModalWithin(Window& parent) const { return show(&parent); }

 private:
  FolderItem show(Window* parent) const;
};

// The class library's one-call forms.
FolderItem GetOpenFolderItem(const QString& fileTypes);
FolderItem GetSaveFolderItem(const QString& fileTypes, const QString& defaultName);

}  // namespace platform
