#include "locker/windowbase/ControlFont.h"

#include "platform/ui/Control.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

namespace locker {

void setControlFont(platform::Control& control, int pixels, const QString& family, bool underline) {
  QWidget* widget = control.qtWidget();
  QFont font = widget->font();
  const bool systemFamily = family.isEmpty() || family == QLatin1String("System");
  font.setFamily(systemFamily ? QApplication::font().family() : family);
  font.setPixelSize(pixels);
  font.setUnderline(underline);
  widget->setFont(font);
}

}  // namespace locker
