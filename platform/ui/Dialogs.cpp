#include "platform/ui/Dialogs.h"

#include "platform/core/Errors.h"
#include "platform/core/MainThread.h"
#include "platform/files/FileTypes.h"
#include "platform/ui/ModalWait.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>

#include <memory>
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

// Room the window manager takes in a title bar beside the title: the window
// menu, minimise, maximise and close buttons and their margins.
constexpr int kTitleBarButtonsRoom = 120;

// The window a message belongs to: the one it was asked within, else this
// program's modal or active window, else the window it keeps above all
// others. The message stands over it.
QWidget* ownerOf(const DialogRequest& request) {
  if (request.parent != nullptr) return request.parent;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      return window;
  }
  return nullptr;
}

// The title the window manager shows: an empty one shows the program's name.
QString shownTitle(const QString& title) {
  return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

// Wide enough for its title, which a title bar would otherwise cut to "...".
void fitTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  QFont titleFont = QApplication::font();
  titleFont.setBold(true);
  const int width = QFontMetrics(titleFont).horizontalAdvance(shownTitle(box.windowTitle())) +
                    kTitleBarButtonsRoom;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

// A message from a window kept above all others (a password window, the
// block screen) is kept above too, or it would open behind it and hold the
// keyboard unseen. Once shown it is raised and takes the keyboard.
void standOver(QMessageBox& box, const QWidget* owner) {
  if (owner != nullptr && owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
  QTimer::singleShot(0, &box, [&box] {
    box.raise();
    box.activateWindow();
  });
}

DialogAnswer showMessageBox(const DialogRequest& request) {
  QWidget* owner = ownerOf(request);
  // Owned by its window, which may go while the box is up (and take it along).
  QPointer<QMessageBox> box = new QMessageBox(owner);
  std::unique_ptr<QMessageBox> own(box.data());
  box->setWindowTitle(request.title);
  box->setText(request.text);
  box->setInformativeText(request.explanation);
  box->setIcon(messageIcon(request.icon));
  std::vector<QPushButton*> buttons;
  for (int i = 0; i < request.buttons.size(); ++i) {
    const auto role = i == request.cancelButton ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
    buttons.push_back(box->addButton(request.buttons[i], role));
  }
  if (!buttons.empty()) box->setDefaultButton(buttons.front());
  if (request.cancelButton >= 0 && request.cancelButton < static_cast<int>(buttons.size()))
    box->setEscapeButton(buttons[static_cast<size_t>(request.cancelButton)]);
  if (request.parent != nullptr) box->setWindowModality(Qt::WindowModal);
  fitTitle(*box);
  standOver(*box, owner);
  box->exec();
  if (!box) {
    (void)own.release();  // its window took it along
    return DialogAnswer::Cancelled();
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (box->clickedButton() == buttons[i]) return DialogAnswer::Button(static_cast<int>(i));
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
  const ModalWait::Scope waiting;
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
