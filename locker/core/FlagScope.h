#pragma once

namespace locker {

// Holds a flag true for one scope (settings loading, a window filling) and
// sets it to `afterwards` however the scope is left. Passing the flag's own
// value puts it back as it was, so a scope nested in another leaves the outer
// one still guarded.
class FlagScope {
 public:
  explicit FlagScope(bool& flag, bool afterwards = false) : flag_(flag), afterwards_(afterwards) {
    flag_ = true;
  }
  ~FlagScope() { flag_ = afterwards_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool afterwards_;
};

}  // namespace locker
