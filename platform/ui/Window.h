#pragma once

#include "platform/core/Event.h"
#include "platform/files/FolderItem.h"
#include "platform/ui/Container.h"
#include "platform/ui/Rect.h"
#include "platform/ui/WindowDesign.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QEventLoop;
class QMimeData;

namespace platform {

class Control;
class MenuBar;
class WindowContent;

// A top-level window: an optional menu bar above a content area of the design's
// exact size, where controls sit at absolute positions. Always created on the heap
// through an accessor (SingleWindow<T>::instance() or openWindow<T>()), which runs
// the open sequence: the controls' Open events in creation order, then the window's
// Open, then showing it when its design says visible. Closing raises Closing and
// destroys the window once control is back in the event loop; a closed window is
// never handed out again.
class Window : public QMainWindow, public Container {
  Q_OBJECT

 public:
  explicit Window(const WindowDesign& design = {});
  ~Window() override;

  QWidget* containerWidget() override;
  Window& containerWindow() override { return *this; }

  // The open sequence; runs once, later calls do nothing.
  void runOpenSequence();

  QString Title() const;
  void SetTitle(const QString& title);

  // The content area's position on the screen and its size.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);

  bool Visible() const;
  void SetVisible(bool visible);
  void SetFullScreen(bool fullScreen);
  bool CloseButton() const;
  void SetCloseButton(bool present);

  // Shows the window and brings it to the front.
  void Show();
  void Hide();
  // Closes from code: Closing, then destruction. CancelClose is not asked.
  void Close();
  // Shows the window modally and returns when it closes or hides. Timers and
  // other events keep running in the nested loop.
  void ShowModal();
  // Shows the window kept over `parent`, which stays usable.
  void ShowWithin(Window& parent);
  // Shows the window kept over `parent` and modal to it; returns when it closes or hides.
  void ShowModalWithin(Window& parent);
  bool IsClosed() const { return closed_; }
  void Refresh();

  // Shows `bar`'s menus above the content area (nullptr removes them).
  void SetMenuBar(MenuBar* bar);
  MenuBar* CurrentMenuBar() const { return menuBar_; }
  // The window's own handler for a menu item, used while this window is the
  // active one; returning true ends the command.
  void AddMenuHandler(const QString& itemName, std::function<bool()> handler);
  // Runs this window's handler for `itemName`; false when none handled it.
  bool HandleMenuItem(const QString& itemName);
  // Raises EnableMenuItems so the window can set its menu items' states.
  void UpdateMenus();

  // Accepts drops of local files whose names end with an extension of the named
  // file types (";"-separated names of FileTypeSet::registered()); adds to the
  // types accepted so far. Each accepted file is handed to DropObject in turn.
  void AcceptFileDrop(const QString& typeNames);

  Control* FindControl(const QString& name) const;
  template <class T>
  T* FindControl(const QString& name) const {
    return dynamic_cast<T*>(FindControl(name));
  }
  const std::vector<Control*>& Controls() const { return controls_; }

  // Every window not yet closed, oldest first.
  static std::vector<Window*> OpenWindows();
  // The active window, or nullptr.
  static Window* Frontmost();

  Event<void()> Open;
  Event<void()> Closing;  // the class library's Close event; Close() is the method
  Event<bool(bool appQuitting)> CancelClose;  // true keeps the window open
  Event<void()> Activate;
  Event<void()> Deactivate;
  Event<void()> Moved;
  Event<void()> Resized;
  Event<void()> Minimize;  // the window was minimised
  Event<void()> Restore;   // a minimised window came back
  Event<void()> EnableMenuItems;
  // Mouse on the content area's background, in window coordinates.
  Event<bool(int x, int y)> MouseDown;
  Event<void(int x, int y)> MouseUp;
  Event<void(int x, int y)> MouseMove;
  Event<void(int x, int y)> MouseDrag;
  Event<void()> MouseEnter;
  Event<void()> MouseExit;
  // A key no control took; true consumes it. `key` is a Qt::Key, `text` its characters.
  Event<bool(int key, QString text)> KeyDown;
  Event<void(FolderItem item)> DropObject;

 protected:
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  friend class Control;
  friend class WindowContent;

  void registerControl(Control* control);
  void unregisterControl(Control* control);
  void applyFlags();
  void applySize(QSize content);
  int menuOffset() const;
  void placeOnFirstShow();
  void finishClose();
  void runModal(Qt::WindowModality modality);
  void keepOver(Window& parent);
  bool pressRoleButton(bool defaultRole);
  std::vector<FolderItem> acceptedDrops(const QMimeData* data) const;

  WindowDesign design_;
  WindowContent* content_;
  MenuBar* menuBar_ = nullptr;
  std::vector<Control*> controls_;
  QStringList dropTypes_;
  std::map<QString, Event<bool()>> menuHandlers_;
  QEventLoop* modalLoop_ = nullptr;
  bool opened_ = false;
  bool placed_ = false;
  bool closed_ = false;
  bool fullScreen_ = false;
};

// Builds a window of class T that may exist many times, runs its open sequence
// and returns it; it lives until it is closed.
template <class T, class... Args>
T& openWindow(Args&&... args) {
  auto* window = new T(std::forward<Args>(args)...);
  window->runOpenSequence();
  return *window;
}

}  // namespace platform
