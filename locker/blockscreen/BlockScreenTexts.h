#pragma once

#include <chrono>

// What the block screen says and how long it and its covers wait, in one place.
namespace locker {

// ---- Texts ----

// The message naming the blocked application (%1).
inline constexpr const char* kBlockMessage =
    "Sorry, the application you have launched, %1, has been protected.\n\n"
    "You are required to enter your password to continue.";
inline constexpr const char* kWrongPasswordMessage =
    "You have entered an incorrect password, please try again or cancel!";
// After Cancel, the applications (%1, comma-separated) whose kill kept failing.
inline constexpr const char* kUnendedMessage = "Vorsel could not end %1; it may still be running.";
inline constexpr const char* kBlockPasswordTip = "Enter your password here to continue";
inline constexpr const char* kBlockOkCaption = "OK";
inline constexpr const char* kBlockOkTip = "Click to enter password";
inline constexpr const char* kBlockCancelCaption = "Cancel";
inline constexpr const char* kBlockCancelTip = "Cancel locking and return";

// ---- Timings ----

// How many scans a refusal makes while kills keep failing.
inline constexpr int kCancelAttempts = 3;
// After Cancel has ended the blocked applications: how long the block stays up
// while they and their windows go. The wait blocks the window's thread (nothing
// is drawn or handled meanwhile), so it stays short.
inline constexpr std::chrono::seconds kCancelEndWait{1};
// How soon a block screen that failed to come up is tried again.
inline constexpr std::chrono::milliseconds kBlockRetryDelay{500};
// How often the block screen puts itself back in front, holding the keyboard
// with the focus in the password field.
inline constexpr std::chrono::milliseconds kKeepInFrontPeriod{10};
// How often, and how many times, a cover raises itself again after it opens.
inline constexpr std::chrono::milliseconds kCoverReshowPeriod{500};
inline constexpr int kCoverShowings = 4;
// How often, while the wrong-password message is up, the block screen steps
// below it.
inline constexpr std::chrono::milliseconds kDialogWatchPeriod{10};

}  // namespace locker
