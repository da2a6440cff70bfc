#pragma once

#include "platform/ui/Control.h"

#include <QProgressBar>

namespace platform {

// A progress bar from 0 to Maximum. A Maximum of 0 shows an indeterminate
// (busy) bar; Value keeps what was set and shows again once Maximum is back.
class ProgressBar : public QProgressBar, public Control {
 public:
  ProgressBar(Container& container, const QString& name, Rect frame);

  int Maximum() const { return maximum_; }
  void SetMaximum(int maximum);
  int Value() const { return value_; }
  void SetValue(int value);
  bool Indeterminate() const { return maximum_ == 0; }

 private:
  void apply();

  int maximum_ = 100;
  int value_ = 0;
};

}  // namespace platform
