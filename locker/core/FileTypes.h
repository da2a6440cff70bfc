#pragma once

namespace locker {

// The locker's file types, registered once at start-up with the platform's set.
// The Protect tab's Browse dialog names the last two.
struct FileTypes {
  static constexpr const char* pText = "text";
  static constexpr const char* pApplicationXXml = "application/x-xml";
  static constexpr const char* pSpecialApplication = "Special/Application";
  static constexpr const char* pSpecialDatafile = "Special/Datafile";

  static void Initialize();
};

}  // namespace locker
