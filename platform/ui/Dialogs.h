#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

class Window;

// Every modal message box and file dialog of the programs goes through
// showDialog. In a running program it shows a Qt dialog (never a native one) in a
// nested loop, so timers and sockets keep running; with a responder installed
// (tests) no dialog is shown and the responder answers.
//
// Main thread only: showDialog throws RuntimeError on any other thread. A worker
// that must ask the user wraps the call in callOnMain / resultOnMain
// (platform/core/MainThread.h), which blocks the worker until the answer is in.

enum class DialogKind { Message, MessageDialog, OpenFile, SaveFile, SelectFolder };

// The class library's icon numbers.
enum class DialogIcon { None = -1, Note = 0, Caution = 1, Stop = 2, Question = 3 };

struct DialogRequest {
  DialogKind kind = DialogKind::Message;
  QString title;
  QString text;  // the message (message boxes and dialogs)
  QString explanation;
  DialogIcon icon = DialogIcon::Note;
  QStringList buttons;          // captions of the shown buttons; the first is the default
  int cancelButton = -1;        // the button Escape presses, -1 for none
  QString initialDirectory;     // file dialogs: absolute path, empty for the system's choice
  QString suggestedFileName;    // save dialog
  QString actionButtonCaption;  // folder dialog; empty keeps the system's caption
  QString fileTypes;            // open and save dialogs: file-type names, ";"-separated
  Window* parent = nullptr;     // shown within this window; nullptr for application modal
};

// A responder's answer. For a message: the button named by `caption` if set, else
// the button at index `button`, else (cancel) the request's cancel button, else
// the default button. For a file dialog: `path`, or cancelled when it is empty.
struct DialogAnswer {
  int button = -1;
  QString caption;
  QString path;
  bool cancel = false;

  static DialogAnswer Button(int index) { return {index, {}, {}, false}; }
  static DialogAnswer Caption(const QString& caption) { return {-1, caption, {}, false}; }
  static DialogAnswer Chosen(const QString& path) { return {-1, {}, path, false}; }
  static DialogAnswer Cancelled() { return {-1, {}, {}, true}; }

  // The index into request.buttons this answer chooses.
  int buttonIndex(const DialogRequest& request) const;
};

using DialogResponder = std::function<DialogAnswer(const DialogRequest& request)>;

// Installs a responder (an empty one restores real dialogs); returns the previous.
DialogResponder setDialogResponder(DialogResponder responder);

// The seam: shows the dialog, or asks the responder.
DialogAnswer showDialog(const DialogRequest& request);

// A modal message with an OK button.
void MsgBox(const QString& text);

}  // namespace platform
