#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Application events, timers and socket notifiers need one event loop for the
// run. Desktop entries written by the tests go to a private data folder, whose
// applications folder must exist before GIO first looks, so it is watched.
int main(int argc, char** argv) {
  std::string dataHome;
  if (const char* set = std::getenv("XDG_DATA_HOME"); set && *set) {
    dataHome = set;
  } else {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/apps-data-XXXXXX";
    if (!mkdtemp(pattern.data())) return 2;
    dataHome = pattern;
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  }
  std::filesystem::create_directories(dataHome + "/applications");
  QCoreApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
