#pragma once

#include "platform/testing/DialogResponderScope.h"

#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <vector>

namespace test_support {

// The texts of the message boxes the scope answered, in order (file dialogs
// left out).
QStringList messageTexts(const platform::testing::DialogResponderScope& dialogs);

// Drops files on a window as a file manager does, and lets the drop load.
void dropFiles(QWidget& window, const std::vector<std::filesystem::path>& files);

}  // namespace test_support
