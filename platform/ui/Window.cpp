#include "platform/ui/Window.h"

#include "platform/core/Application.h"
#include "platform/files/FileTypes.h"
#include "platform/ui/Control.h"
#include "platform/ui/LayoutTabOrder.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/ModalWait.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/WindowContent.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

std::vector<Window*>& allWindows() {
  static std::vector<Window*> windows;
  return windows;
}

bool anyWindowCancelsQuit() {
  for (Window* window : Window::OpenWindows()) {
    if (!window->IsClosed() && window->CancelClose(true)) return true;
  }
  return false;
}

// Once the event loop has ended the windows go, so their controls release what
// they hold; their Closing events are not raised (App.Close is the place for that).
void destroyAllWindows() {
  std::vector<QPointer<Window>> windows(allWindows().begin(), allWindows().end());
  for (const QPointer<Window>& window : windows) delete window.data();
}

// Quit asks every window's CancelClose (registered again with every new window, so
// a test that resets the application's hooks gets it back); the windows go when
// the event loop ends.
void hookApplication() {
  static Application* connected = nullptr;
  Application* application = Application::instance();
  if (application == nullptr) return;
  application->setWindowsCancelClose(&anyWindowCancelsQuit);
  if (application == connected) return;
  connected = application;
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, application, &destroyAllWindows);
}

}  // namespace

Window::Window(const WindowDesign& design)
    : QMainWindow(nullptr), design_(design), content_(new WindowContent(*this)) {
  hookApplication();
  allWindows().push_back(this);
  setCentralWidget(content_);
  setWindowTitle(design_.title);
  fullScreen_ = design_.fullScreen;
  applyFlags();
  applySize({design_.width, design_.height});
}

Window::~Window() {
  if (modalLoop_ != nullptr) modalLoop_->exit();
  auto& windows = allWindows();
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
  // Controls made with `new` on the content area go while the registry still exists.
  delete content_;
}

QWidget* Window::containerWidget() { return content_; }

void Window::runOpenSequence() {
  if (opened_) return;
  opened_ = true;
  const std::vector<Control*> controls = controls_;
  for (Control* control : controls) control->Open();
  Open();
  if (!closed_ && design_.visible && !isVisible()) Show();
}

QString Window::Title() const { return windowTitle(); }
void Window::SetTitle(const QString& title) { setWindowTitle(title); }

int Window::Left() const { return geometry().x(); }
int Window::Top() const { return geometry().y() + menuOffset(); }
int Window::Width() const { return width(); }
int Window::Height() const { return height() - menuOffset(); }

void Window::SetLeft(int left) {
  placed_ = true;
  QRect frame = geometry();
  frame.moveLeft(left);
  setGeometry(frame);
}

void Window::SetTop(int top) {
  placed_ = true;
  QRect frame = geometry();
  frame.moveTop(top - menuOffset());
  setGeometry(frame);
}

void Window::SetWidth(int width) { applySize({width, Height()}); }
void Window::SetHeight(int height) { applySize({Width(), height}); }

bool Window::Visible() const { return isVisible(); }

void Window::SetVisible(bool visible) {
  if (visible)
    Show();
  else
    Hide();
}

void Window::SetFullScreen(bool fullScreen) {
  if (fullScreen_ == fullScreen) return;
  fullScreen_ = fullScreen;
  if (isVisible()) Show();
}

bool Window::CloseButton() const { return design_.closeButton; }

void Window::SetCloseButton(bool present) {
  design_.closeButton = present;
  applyFlags();
}

void Window::Show() {
  if (!opened_) {
    opened_ = true;
    const std::vector<Control*> controls = controls_;
    for (Control* control : controls) control->Open();
    Open();
  }
  if (closed_) return;
  const bool wasVisible = isVisible();
  placeOnFirstShow();
  if (fullScreen_) {
    QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(screen->geometry());
    if (QWindow* handle = windowHandle()) handle->setScreen(screen);
    showFullScreen();
  } else if (isFullScreen() || isMinimized()) {
    showNormal();
    applySize({design_.width, design_.height});
  } else {
    show();
  }
  // A window just shown is on top already; the offscreen platform of the tests
  // has no stacking order at all.
  if (wasVisible && QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
  activateWindow();
}

void Window::Hide() { hide(); }

void Window::Close() {
  if (!closed_) finishClose();
}

void Window::finishClose() {
  closed_ = true;
  for (Window* child : findChildren<Window*>(Qt::FindDirectChildrenOnly)) child->Close();
  Closing();
  if (modalLoop_ != nullptr) modalLoop_->exit();
  hide();
  deleteLater();
}

void Window::ShowModal() { runModal(Qt::ApplicationModal); }

void Window::ShowWithin(Window& parent) {
  keepOver(parent);
  Show();
}

void Window::ShowModalWithin(Window& parent) {
  keepOver(parent);
  runModal(Qt::WindowModal);
}

void Window::keepOver(Window& parent) {
  if (parentWidget() == &parent || &parent == this) return;
  // Re-parenting hides the window; a modal loop running for it must go on.
  QEventLoop* loop = modalLoop_;
  modalLoop_ = nullptr;
  const bool wasVisible = isVisible();
  if (wasVisible) {
    // Re-parenting unmaps the window and showing it maps it again; mapped
    // again before the window manager has let go of it, the X window can stay
    // unmapped for good. A new X window has no such past.
    hide();
    destroy(true, true);
  }
  setParent(&parent, windowFlags());
  modalLoop_ = loop;
  if (wasVisible) Show();
}

void Window::runModal(Qt::WindowModality modality) {
  if (closed_ || modalLoop_ != nullptr) return;
  if (isVisible() && windowModality() != modality) hide();  // modality applies when shown
  setWindowModality(modality);
  Show();
  if (closed_ || !isVisible()) return;
  QPointer<Window> self(this);
  const ModalWait::Scope waiting;
  QEventLoop loop;
  modalLoop_ = &loop;
  loop.exec(QEventLoop::DialogExec);
  if (self) {
    self->modalLoop_ = nullptr;
    if (!self->isVisible()) self->setWindowModality(Qt::NonModal);
  }
}

void Window::Refresh() {
  update();
  content_->update();
}

void Window::SetMenuBar(MenuBar* bar) {
  const QSize content(Width(), Height());
  menuBar_ = bar;
  if (bar != nullptr) {
    auto* qtBar = new QMenuBar(this);
    bar->attach(qtBar);
    setMenuBar(qtBar);
    qtBar->setVisible(design_.menuBarVisible);
  } else if (QWidget* old = menuWidget()) {
    setMenuWidget(nullptr);
    old->deleteLater();
  }
  applySize(content);
}

void Window::AddMenuHandler(const QString& itemName, std::function<bool()> handler) {
  menuHandlers_[itemName] = std::move(handler);
}

bool Window::HandleMenuItem(const QString& itemName) {
  auto found = menuHandlers_.find(itemName);
  return found != menuHandlers_.end() && found->second();
}

void Window::UpdateMenus() { EnableMenuItems(); }

void Window::AcceptFileDrop(const QString& typeNames) {
  for (const QString& name : typeNames.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    if (!dropTypes_.contains(name, Qt::CaseInsensitive)) dropTypes_.append(name);
  }
  setAcceptDrops(!dropTypes_.isEmpty());
}

std::vector<FolderItem> Window::acceptedDrops(const QMimeData* data) const {
  std::vector<FolderItem> items;
  if (data == nullptr || !data->hasUrls()) return items;
  const std::string names = dropTypes_.join(QLatin1Char(';')).toStdString();
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    FolderItem item(url.toLocalFile().toStdString());
    if (item.IsValid() && !item.Directory() && FileTypeSet::registered().matches(names, item))
      items.push_back(std::move(item));
  }
  return items;
}

Control* Window::FindControl(const QString& name) const {
  for (Control* control : controls_) {
    if (control->Name() == name) return control;
  }
  return nullptr;
}

std::vector<Window*> Window::OpenWindows() {
  std::vector<Window*> open;
  for (Window* window : allWindows()) {
    if (!window->closed_) open.push_back(window);
  }
  return open;
}

Window* Window::Frontmost() { return qobject_cast<Window*>(QApplication::activeWindow()); }

void Window::registerControl(Control* control) { controls_.push_back(control); }

void Window::unregisterControl(Control* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void Window::applyFlags() {
  Qt::WindowFlags flags = Qt::Window;
  if (design_.frameless) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (design_.closeButton) flags |= Qt::WindowCloseButtonHint;
    if (design_.minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    if (design_.maximizeButton) flags |= Qt::WindowMaximizeButtonHint;
  }
  if (design_.stayOnTop) flags |= Qt::WindowStaysOnTopHint;
  if (flags == windowFlags()) return;
  const bool wasVisible = isVisible();
  setWindowFlags(flags);
  if (wasVisible) show();
}

void Window::applySize(QSize content) {
  design_.width = content.width();
  design_.height = content.height();
  if (fullScreen_ && isVisible()) return;
  const int extra = menuOffset();
  const QSize total(content.width(), content.height() + extra);
  if (!design_.resizable) {
    setFixedSize(total);
    return;
  }
  setMinimumSize(design_.minWidth, design_.minHeight + extra);
  setMaximumSize(design_.maxWidth, design_.maxHeight + extra);
  resize(total);
}

int Window::menuOffset() const {
  const QWidget* bar = menuWidget();
  if (bar == nullptr || !design_.menuBarVisible) return 0;
  return bar->sizeHint().height();
}

void Window::placeOnFirstShow() {
  if (placed_) return;
  placed_ = true;
  QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  switch (design_.placement) {
    case Placement::ParentCentred:
      if (QWidget* parent = parentWidget()) area = parent->geometry();
      [[fallthrough]];
    case Placement::MainScreenCentred:
      SetLeft(area.x() + (area.width() - Width()) / 2);
      SetTop(area.y() + (area.height() - Height()) / 2);
      break;
    case Placement::Default:
      if (design_.left >= 0) SetLeft(design_.left);
      if (design_.top >= 0) SetTop(design_.top);
      break;
  }
}

bool Window::pressRoleButton(bool defaultRole) {
  for (Control* control : controls_) {
    auto* button = dynamic_cast<PushButton*>(control);
    if (button == nullptr || !button->isVisible() || !button->isEnabled()) continue;
    if (defaultRole ? button->Default() : button->Cancel()) {
      button->Push();
      return true;
    }
  }
  return false;
}

bool Window::focusNextPrevChild(bool next) {
  // Qt moves the focus on from a control being disabled or hidden. It is let
  // go instead: moved onto some other button, it would have Return press that
  // button rather than the Default one.
  if (QWidget* focus = focusWidget(); focus != nullptr && !focus->isEnabled()) return false;
  if (!design_.tabsInLayoutOrder) return QMainWindow::focusNextPrevChild(next);
  QWidget* stop = nextTabStop(*content_, focusWidget(), next);
  if (stop == nullptr) return false;
  stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void Window::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  if (CancelClose(false)) {
    event->ignore();
    return;
  }
  event->accept();
  finishClose();
}

void Window::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter) && pressRoleButton(true)) return;
  if (plain && key == Qt::Key_Escape && pressRoleButton(false)) return;
  if (KeyDown(key, event->text())) return;
  QMainWindow::keyPressEvent(event);
}

void Window::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (opened_ && isVisible()) Moved();
}

void Window::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (opened_ && isVisible()) Resized();
}

void Window::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  if (modalLoop_ != nullptr && !event->spontaneous()) modalLoop_->exit();
}

void Window::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (!opened_ || closed_) return;
  if (event->type() == QEvent::WindowStateChange) {
    const bool wasMinimized =
        (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) != 0;
    if (isMinimized() && !wasMinimized) Minimize();
    if (!isMinimized() && wasMinimized) Restore();
    return;
  }
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow())
    Activate();
  else
    Deactivate();
}

void Window::enterEvent(QEnterEvent* event) {
  QMainWindow::enterEvent(event);
  MouseEnter();
}

void Window::leaveEvent(QEvent* event) {
  QMainWindow::leaveEvent(event);
  MouseExit();
}

void Window::dragEnterEvent(QDragEnterEvent* event) {
  if (acceptedDrops(event->mimeData()).empty())
    event->ignore();
  else
    event->acceptProposedAction();
}

void Window::dragMoveEvent(QDragMoveEvent* event) {
  if (acceptedDrops(event->mimeData()).empty())
    event->ignore();
  else
    event->acceptProposedAction();
}

void Window::dropEvent(QDropEvent* event) {
  const std::vector<FolderItem> items = acceptedDrops(event->mimeData());
  if (items.empty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  QPointer<Window> self(this);
  for (const FolderItem& item : items) {
    if (!self || closed_) break;
    DropObject(item);
  }
}

}  // namespace platform
