#include "platform/ui/Dialogs.h"

#include "platform/core/Errors.h"
#include "platform/core/MainThread.h"
#include "platform/files/FileTypes.h"
#include "platform/ui/Window.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace platform {

namespace {

DialogResponder& responder() {
  static DialogResponder current;
  return current;
}

QMessageBox::Icon messageIcon(DialogIcon icon) {
  switch (icon) {
    case DialogIcon::Note:
      return QMessageBox::Information;
    case DialogIcon::Caution:
      return QMessageBox::Warning;
    case DialogIcon::Stop:
      return QMessageBox::Critical;
    case DialogIcon::Question:
      return QMessageBox::Question;
    case DialogIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

DialogAnswer showMessageBox(const DialogRequest& request) {
  QMessageBox box(request.parent);
  box.setWindowTitle(request.title);
  box.setText(request.text);
  box.setInformativeText(request.explanation);
  box.setIcon(messageIcon(request.icon));
  std::vector<QPushButton*> buttons;
  for (int i = 0; i < request.buttons.size(); ++i) {
    const auto role = i == request.cancelButton ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
    buttons.push_back(box.addButton(request.buttons[i], role));
  }
  if (!buttons.empty()) box.setDefaultButton(buttons.front());
  if (request.cancelButton >= 0 && request.cancelButton < static_cast<int>(buttons.size()))
    box.setEscapeButton(buttons[static_cast<size_t>(request.cancelButton)]);
  if (request.parent != nullptr) box.setWindowModality(Qt::WindowModal);
  box.exec();
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (box.clickedButton() == buttons[i]) return DialogAnswer::Button(static_cast<int>(i));
  }
  return DialogAnswer::Cancelled();
}

DialogAnswer showFileDialog(const DialogRequest& request) {
  QFileDialog dialog(request.parent, request.title, request.initialDirectory);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  switch (request.kind) {
    case DialogKind::SaveFile:
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      dialog.selectFile(request.suggestedFileName);
      break;
    case DialogKind::SelectFolder:
      dialog.setFileMode(QFileDialog::Directory);
      dialog.setOption(QFileDialog::ShowDirsOnly);
      if (!request.actionButtonCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.actionButtonCaption);
      break;
    default:
      dialog.setFileMode(QFileDialog::ExistingFile);
      break;
  }
  if (request.kind != DialogKind::SelectFolder && !request.fileTypes.isEmpty()) {
    const std::string filter = FileTypeSet::registered().filterFor(request.fileTypes.toStdString());
    if (!filter.empty())
      dialog.setNameFilters(QString::fromStdString(filter).split(QStringLiteral(";;")));
  }
  if (request.parent != nullptr) dialog.setWindowModality(Qt::WindowModal);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return DialogAnswer::Cancelled();
  return DialogAnswer::Chosen(dialog.selectedFiles().constFirst());
}

}  // namespace

int DialogAnswer::buttonIndex(const DialogRequest& request) const {
  if (!caption.isEmpty()) {
    const auto found = request.buttons.indexOf(caption);
    if (found >= 0) return static_cast<int>(found);
  } else if (button >= 0 && button < request.buttons.size()) {
    return button;
  } else if (cancel && request.cancelButton >= 0) {
    return request.cancelButton;
  }
  return 0;
}

DialogResponder setDialogResponder(DialogResponder replacement) {
  DialogResponder previous = std::move(responder());
  responder() = std::move(replacement);
  return previous;
}

DialogAnswer showDialog(const DialogRequest& request) {
  if (!onMainThread())
    throw RuntimeError("Dialogs are shown on the main thread; a worker uses callOnMain");
  if (responder()) {
    const DialogResponder current = responder();  // it may replace itself while answering
    return current(request);
  }
  if (request.kind == DialogKind::Message || request.kind == DialogKind::MessageDialog)
    return showMessageBox(request);
  return showFileDialog(request);
}

void MsgBox(const QString& text) {
  DialogRequest request;
  request.kind = DialogKind::Message;
  request.text = text;
  request.icon = DialogIcon::None;
  request.buttons = {QStringLiteral("OK")};
  showDialog(request);
}

}  // namespace platform
