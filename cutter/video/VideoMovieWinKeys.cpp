// The editor's key shortcuts and the time field's keys.
#include "cutter/markerdata/MarkerString.h"
#include "cutter/video/VideoMovieWin.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace cutter::video {
namespace {

// Seconds an arrow key steps the movie.
constexpr double kArrowStep = 1.0;

bool isTimeCharacter(const QString& text) {
  if (text.size() != 1) return false;
  const QChar c = text[0];
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

bool isCommandShortcut(const QKeyEvent& key) {
  return key.modifiers().testFlag(Qt::ControlModifier) &&
         (key.key() == Qt::Key_I || key.key() == Qt::Key_O || key.key() == Qt::Key_M);
}

// Keys that act on the movie: play and stop, step, In, Out and Make.
bool isEditorKey(const QKeyEvent& key) {
  return key.key() == Qt::Key_Space || key.key() == Qt::Key_Left || key.key() == Qt::Key_Right ||
         isCommandShortcut(key);
}

}  // namespace

bool MovieWin::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  const auto* widget = static_cast<const QWidget*>(watched);
  if (widget->window() != this) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  keyModifiers_ = key.modifiers();
  // A focused button would press itself on Space, the shuttle and the list
  // would take the arrows: the movie has them first.
  if (!isEditorKey(key) || keptByFocus(*widget, key)) return false;
  MovieWin_KeyDown(key.key(), key.text());
  return true;
}

bool MovieWin::keptByFocus(const QWidget& widget, const QKeyEvent& key) const {
  // The time field keeps only what typing a time needs (its key filter);
  // a list cell being edited keeps all but the Command shortcuts.
  if (ShuttleTimeField->isAncestorOf(&widget)) return false;
  return qobject_cast<const QLineEdit*>(&widget) != nullptr && !isCommandShortcut(key);
}

void MovieWin::pressIfEnabled(platform::PushButton& button) {
  // A hidden button still takes its shortcut; a disabled one (or one in a
  // disabled group, as during a split) does not.
  if (button.isEnabled()) button.Push();
}

bool MovieWin::MovieWin_KeyDown(int key, const QString&) {
  // The Command key of the Mac is Control here.
  const bool command = keyModifiers_.testFlag(Qt::ControlModifier);
  if (key == Qt::Key_Space) {
    if (Player->Rate() == 0)
      Player->Play();
    else
      Player->Stop();
  }
  if (command && key == Qt::Key_I) pressIfEnabled(*PBMarkerIn);
  if (command && key == Qt::Key_O) pressIfEnabled(*PBEnd);
  if (command && key == Qt::Key_M) pressIfEnabled(*PBMakeFromEditor);
  if (key == Qt::Key_Left) setMoviePosition(moviePosition() - kArrowStep);
  if (key == Qt::Key_Right) setMoviePosition(moviePosition() + kArrowStep);
  Player->updatePicture();
  Player->Refresh();
  return false;
}

bool MovieWin::ShuttleTimeField_KeyDown(int key, const QString& text) {
  // The user has the field now: the display no longer writes into it.
  killDisplay();
  if (isTimeCharacter(text)) return false;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    const QString typed = ShuttleTimeField->Text();
    if (!typed.isEmpty()) {
      const std::string shown = timeText(timeValue(typed.toStdString()));
      ShuttleTimeField->SetText(QString::fromStdString(shown));
      Player->SetPosition(timeValue(shown));
      runDisplay();
      Player->updatePicture();
      Player->Refresh();
    }
    return false;
  }
  // Backspace edits; Tab still moves the focus on, Escape closes the window;
  // Control keys are the Edit menu's (copy, paste), not typing.
  return key != Qt::Key_Backspace && key != Qt::Key_Tab && key != Qt::Key_Backtab &&
         key != Qt::Key_Escape && !keyModifiers_.testFlag(Qt::ControlModifier);
}

void MovieWin::ShuttleTimeField_MouseEnter() {
  if (displayRunning()) killDisplay();
}

}  // namespace cutter::video
