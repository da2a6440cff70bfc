#pragma once

#include "cutter/settings/SplitSettings.h"

#include <QObject>

#include <functional>

namespace cutter {

// The program's split settings: one validated value and one signal when it
// changes. Whatever shows or uses a setting reads it here when it needs it,
// so nothing depends on a refresh having run first.
class Settings : public QObject {
  Q_OBJECT

 public:
  const SplitSettings& value() const { return value_; }

  // Takes settings, each value brought into its range; raises changed when
  // that differs from what was held.
  void set(const SplitSettings& settings);

  void setIncludeDate(bool include);
  void setVersionCheck(bool check);

 signals:
  void changed();

 private:
  void edit(const std::function<void(SplitSettings&)>& change);

  SplitSettings value_;
};

}  // namespace cutter
