/*
 * Checks that a message box's title and text reach an installed hook unchanged and otherwise go to
 * stderr and the debug log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/Debug.h"
#include "platform/MessageBox.h"

namespace {

TEST(MessageBoxStandIn, HookCapturesAndDefaultGoesToStderrAndTheLog) {
    std::u16string title, text;
    MessageBox::SetHook([&](const std::u16string& t, const std::u16string& m) {
        title = t;
        text = m;
    });
    MessageBox::Show(u"Error", u"No video mode 100%");
    EXPECT_EQ(title, u"Error");
    EXPECT_EQ(text, u"No video mode 100%");

    // Null brings back the default; the hook above refers to this test's local strings and must
    // not outlive them.
    MessageBox::SetHook(nullptr);
    testing::internal::CaptureStderr();
    MessageBox::Show(u"Caf\u00E9", u"50% %s done");
    std::string err = testing::internal::GetCapturedStderr();
    // U+00E9 is two UTF-8 bytes here but the single byte E9 in the log; "%s" comes out literally
    // in both.
    EXPECT_EQ(err, "Caf\xC3\xA9: 50% %s done\n");
    Debug::DebugFlush();
    std::ifstream in("debug.txt", std::ios::binary);
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("(MessageBox:::"), std::string::npos);
    EXPECT_NE(log.find("): Caf\xE9: 50% %s done\n"), std::string::npos);
}

} // namespace
