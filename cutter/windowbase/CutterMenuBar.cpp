#include "cutter/windowbase/CutterMenuBar.h"

#include "cutter/windowbase/ProgramState.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>

namespace cutter {
namespace {

// The class library's standard Edit commands work on the focused text field
// of whichever window is in front; true when there was one.
template <class OnLine, class OnArea>
bool editFocusedText(OnLine onLine, OnArea onArea) {
  QWidget* focus = QApplication::focusWidget();
  if (auto* field = qobject_cast<QLineEdit*>(focus)) {
    onLine(*field);
    return true;
  }
  if (auto* text = qobject_cast<QTextEdit*>(focus)) {
    onArea(*text);
    return true;
  }
  return false;
}

// The commands that change the text. A read-only field (the main window's
// file name) is only copied from: Qt's own cut, paste and undo would change
// it.
template <class OnLine, class OnArea>
bool changeFocusedText(OnLine onLine, OnArea onArea) {
  return editFocusedText(
      [&](QLineEdit& field) {
        if (!field.isReadOnly()) onLine(field);
      },
      [&](QTextEdit& text) {
        if (!text.isReadOnly()) onArea(text);
      });
}

}  // namespace

CutterMenuBar& CutterMenuBar::instance() { return ProgramState::current().menuBar(); }

CutterMenuBar::CutterMenuBar() {
  platform::MenuItem& fileMenu = Append("FileMenu", "&File");
  fileMenu.Append("FileQuit", "Quit", "Cmd+Q", platform::MenuRole::Quit);

  platform::MenuItem& editMenu = Append("EditMenu", "&Edit");
  editMenu.Append("EditUndo", "Undo", "Cmd+Z").Action = [] {
    return changeFocusedText([](QLineEdit& field) { field.undo(); },
                             [](QTextEdit& text) { text.undo(); });
  };
  editMenu.Append("EditSeparator", "-");
  editMenu.Append("EditCut", "Cut", "Cmd+X").Action = [] {
    return changeFocusedText([](QLineEdit& field) { field.cut(); },
                             [](QTextEdit& text) { text.cut(); });
  };
  editMenu.Append("EditCopy", "Copy", "Cmd+C").Action = [] {
    return editFocusedText([](QLineEdit& field) { field.copy(); },
                           [](QTextEdit& text) { text.copy(); });
  };
  editMenu.Append("EditPaste", "Paste", "Cmd+V").Action = [] {
    return changeFocusedText([](QLineEdit& field) { field.paste(); },
                             [](QTextEdit& text) { text.paste(); });
  };
  editMenu.Append("EditClear", "Clear").Action = [] {
    return changeFocusedText(
        [](QLineEdit& field) {
          if (field.hasSelectedText()) field.del();
        },
        [](QTextEdit& text) { text.textCursor().removeSelectedText(); });
  };
  editMenu.Append("AboutMenu", "About Quillmark", {}, platform::MenuRole::About);
}

}  // namespace cutter
