#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TextAlign.h"

#include <QColor>
#include <QWidget>

class QLineEdit;
class QTextEdit;

namespace platform {

// A text field, one line or several. TextChange is raised for every change of
// Text, typed or set by code. KeyDown sees each key first and swallows it by
// returning true. LostFocus is raised once the focus has moved on, so a handler may
// take the focus back. Its colours are the layouts' black on white under any
// theme; a read-only field takes the focus only from a click (to select and
// copy its text), never from Tab, and shows no text cursor or focus ring.
class EditField : public QWidget, public Control {
 public:
  enum class Lines { Single, Multi };

  EditField(Container& container, const QString& name, Rect frame, const QString& text = {},
            Lines lines = Lines::Single);

  QString Text() const;
  void SetText(const QString& text);
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);
  // Typed characters shown as bullets (single-line fields).
  bool Password() const;
  void SetPassword(bool masked);
  // The most characters the field takes; 0 for no limit (single-line fields).
  void SetLimitText(int characters);
  // An input mask in the class library's notation: # a digit, ? a letter, A or a a
  // letter or digit, & or C any character, \ makes the next one literal; other
  // characters stand for themselves (single-line fields). Typing and editing
  // keys work as in any text field; what does not fit the mask is refused.
  QString Mask() const { return mask_; }
  void SetMask(const QString& mask);
  TextAlign Alignment() const { return align_; }
  void SetAlignment(TextAlign align);
  void SetTextColor(const QColor& color);
  void SetBorder(bool border);
  void SelectAll();
  bool Multiline() const { return area_ != nullptr; }

  Event<void()> TextChange;
  Event<bool(int key, QString text)> KeyDown;
  Event<void()> GotFocus;
  Event<void()> LostFocus;
  Event<void()> MouseEnter;
  Event<void()> MouseExit;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void applyAlignment();
  QWidget* editor() const;

  QLineEdit* line_ = nullptr;
  QTextEdit* area_ = nullptr;
  QString mask_;
  int limit_ = 0;
  TextAlign align_ = TextAlign::Left;
};

}  // namespace platform
