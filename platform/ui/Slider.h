#pragma once

#include "platform/ui/Control.h"

#include <QSlider>

namespace platform {

// A slider, horizontal unless taller than wide. ValueChanged is raised for every
// change of Value, by the user or by code; without live scrolling a drag reports
// its value when the thumb is released.
class Slider : public QSlider, public Control {
 public:
  Slider(Container& container, const QString& name, Rect frame);

  int Minimum() const { return minimum(); }
  void SetMinimum(int minimum) { setMinimum(minimum); }
  int Maximum() const { return maximum(); }
  void SetMaximum(int maximum) { setMaximum(maximum); }
  // Values outside Minimum..Maximum are brought to the nearer end.
  int Value() const { return value(); }
  void SetValue(int value) { setValue(value); }
  int LineStep() const { return singleStep(); }
  void SetLineStep(int step) { setSingleStep(step); }
  int PageStep() const { return pageStep(); }
  void SetPageStep(int step) { setPageStep(step); }
  bool LiveScroll() const { return hasTracking(); }
  void SetLiveScroll(bool live) { setTracking(live); }

  Event<void()> ValueChanged;
};

}  // namespace platform
