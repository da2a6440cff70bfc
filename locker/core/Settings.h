#pragma once

#include "locker/core/FlagScope.h"
#include "locker/core/LockerSettings.h"

#include <QObject>

#include <functional>
#include <string_view>

namespace locker {

// The locker's settings: one checked value, one signal when it changes, and
// whether a stored setting changed since the last save. The windows change
// values here; the application object writes the record.
class Settings : public QObject {
  Q_OBJECT

 public:
  const LockerSettings& value() const { return value_; }

  // Takes the values as LockerSettings::checked gives them and raises changed
  // when anything differs. Marks nothing: what is typed into a mail field
  // waits for "Set".
  void set(const LockerSettings& settings);
  // set() of the held values after `change`.
  void edit(const std::function<void(LockerSettings&)>& change);
  // The values of a preferences record; this run's own, which are never
  // stored, stay as they are.
  void load(std::string_view record);

  // A stored setting changed since the record was last written.
  bool unsaved() const { return unsaved_; }
  void markUnsaved() { unsaved_ = true; }
  // The record holds the values now: raises saved.
  void markSaved();
  // Nothing waits for a save any more: the change was given up.
  void forgetUnsaved() { unsaved_ = false; }

  // The stored settings are being read into the windows: their handlers
  // ignore the changes that makes.
  bool loading() const { return loading_; }
  void setLoading(bool loading) { loading_ = loading; }
  // Holds loading() true for a scope; it is false afterwards.
  [[nodiscard]] FlagScope loadingScope() { return FlagScope(loading_); }

 signals:
  void changed();
  void saved();

 private:
  LockerSettings value_;
  bool unsaved_ = false;
  bool loading_ = false;
};

}  // namespace locker
