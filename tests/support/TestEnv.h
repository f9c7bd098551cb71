#pragma once
// Helpers every test program shares (see TestMain.cpp).
#include <string>

namespace orvex_test {

// Absolute path of a committed fixture under tests/data/.
std::string DataPath(const std::string& relative);

// The fresh working folder of the running test.
std::string CurrentTestFolder();

// Switches SDL to the real X11 driver when a display exists (CI runs the suite under Xvfb).
// Answers false when there is none; the test should then skip.
bool UseRealDisplay();

} // namespace orvex_test
