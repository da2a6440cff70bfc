#pragma once

// How long a test waits for a condition before it fails: generous for a busy
// machine, and reached only when something is wrong.
constexpr int kPatienceMs = 20000;
