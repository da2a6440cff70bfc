#include "platform/ui/EditField.h"

#include "platform/ui/LayoutColors.h"
#include "platform/ui/MaskValidator.h"
#include "platform/ui/Window.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

constexpr int kNoLimit = 32767;  // QLineEdit's own unlimited length

// A read-only field takes the focus for its text to be selected and copied,
// but shows no focus ring for it.
class LineEditor : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void initStyleOption(QStyleOptionFrame* option) const override {
    QLineEdit::initStyleOption(option);
    if (isReadOnly()) option->state &= ~QStyle::State_HasFocus;
  }
};

}  // namespace

EditField::EditField(Container& container, const QString& name, Rect frame, const QString& text,
                     Lines lines)
    : QWidget(container.containerWidget()), Control(this, container, name, frame) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QWidget* editor = nullptr;
  if (lines == Lines::Multi) {
    area_ = new QTextEdit(this);
    area_->setAcceptRichText(false);
    area_->setPlainText(text);
    connect(area_, &QTextEdit::textChanged, this, [this] { TextChange(); });
    editor = area_;
  } else {
    line_ = new LineEditor(text, this);
    connect(line_, &QLineEdit::textChanged, this, [this] { TextChange(); });
    editor = line_;
  }
  layout->addWidget(editor);
  editor->installEventFilter(this);
  setFocusProxy(editor);
  setFocusPolicy(editor->focusPolicy());
  editor->setPalette(
      layoutColors(editor->palette(), QPalette::Base, QPalette::Text, kLayoutFieldColor));
}

QWidget* EditField::editor() const {
  return line_ ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(area_);
}

QString EditField::Text() const { return line_ ? line_->text() : area_->toPlainText(); }

void EditField::SetText(const QString& text) {
  if (text == Text()) return;
  if (line_) {
    line_->setText(text);
  } else {
    area_->setPlainText(text);
    applyAlignment();
  }
}

bool EditField::ReadOnly() const { return line_ ? line_->isReadOnly() : area_->isReadOnly(); }

void EditField::SetReadOnly(bool readOnly) {
  if (line_)
    line_->setReadOnly(readOnly);
  else
    area_->setReadOnly(readOnly);
  // A read-only field only shows its text: a click gives it the focus, so
  // its text can be selected and copied, but Tab passes it by, and it shows
  // the arrow, not the text cursor.
  const Qt::FocusPolicy focus = readOnly ? Qt::ClickFocus : Qt::StrongFocus;
  editor()->setFocusPolicy(focus);
  setFocusPolicy(focus);
  QWidget* pointerArea = area_ ? area_->viewport() : editor();
  if (readOnly)
    pointerArea->setCursor(Qt::ArrowCursor);
  else
    pointerArea->setCursor(Qt::IBeamCursor);
}

bool EditField::Password() const { return line_ && line_->echoMode() == QLineEdit::Password; }

void EditField::SetPassword(bool masked) {
  if (line_) line_->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void EditField::SetLimitText(int characters) {
  limit_ = characters;
  if (line_) line_->setMaxLength(characters > 0 ? characters : kNoLimit);
}

void EditField::SetMask(const QString& mask) {
  mask_ = mask;
  if (!line_) return;
  delete line_->validator();
  if (mask.isEmpty()) {
    line_->setValidator(nullptr);
    line_->setMaxLength(limit_ > 0 ? limit_ : kNoLimit);
    return;
  }
  auto* validator = new MaskValidator(mask, line_);
  line_->setValidator(validator);
  const int room = limit_ > 0 ? std::min(limit_, validator->capacity()) : validator->capacity();
  line_->setMaxLength(room);
}

void EditField::SetAlignment(TextAlign align) {
  align_ = align;
  applyAlignment();
}

void EditField::applyAlignment() {
  const Qt::Alignment horizontal = horizontalAlignment(align_);
  if (line_) {
    line_->setAlignment(horizontal | Qt::AlignVCenter);
    return;
  }
  QTextCursor cursor = area_->textCursor();
  area_->selectAll();
  area_->setAlignment(horizontal);
  area_->setTextCursor(cursor);
}

void EditField::SetTextColor(const QColor& color) {
  QPalette colors = editor()->palette();
  colors.setColor(QPalette::Active, QPalette::Text, color);
  colors.setColor(QPalette::Inactive, QPalette::Text, color);
  editor()->setPalette(colors);
}

void EditField::SetBorder(bool border) {
  if (line_)
    line_->setFrame(border);
  else
    area_->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

void EditField::SelectAll() {
  if (line_)
    line_->selectAll();
  else
    area_->selectAll();
}

bool EditField::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (KeyDown(key->key(), key->text())) return true;
      break;
    }
    case QEvent::FocusIn:
      GotFocus();
      break;
    case QEvent::FocusOut:
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (!ownerWindow().IsClosed()) LostFocus();
          },
          Qt::QueuedConnection);
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void EditField::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  MouseEnter();
}

void EditField::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  MouseExit();
}

}  // namespace platform
