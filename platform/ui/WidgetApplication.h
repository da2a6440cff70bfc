#pragma once

#include <QCoreApplication>

#include <memory>

namespace platform {

// The Qt application object of a program with windows, for Application's maker.
std::unique_ptr<QCoreApplication> widgetApplication(int& argc, char** argv);

}  // namespace platform
