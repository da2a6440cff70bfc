#include "platform/testing/TestProgram.h"

// Windows and pixmaps need the application object.
int main(int argc, char** argv) { return platform::testing::runAllTests(argc, argv); }
