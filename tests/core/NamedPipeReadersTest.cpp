// A named pipe in place of a file ("game.cfg", a sound, a text file) is refused at once by
// every reader of the core: none of them waits for a writer that never comes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/File.h"
#include "core/LogTestHelpers.h"
#include "core/Music.h"
#include "core/Sound.h"
#include "core/TextFileUnicode.h"
#include "support/NamedPipe.h"

using namespace orvex_test;

namespace {

// One way of reading a file: a label for messages, the name of the pipe to create, and the read
// itself, which carries its own expectation that it fails.
struct Reader {
    const char* what;
    const char* pipe;
    std::function<void()> read;
};

class NamedPipeReaders : public FreshModules {};

TEST_F(NamedPipeReaders, EveryReaderRefusesAPipeWithoutWaiting) {
    const std::vector<Reader> readers = {
        {"File::OpenR", "plain.dat", [] { EXPECT_FALSE(File(u"plain.dat").OpenR()); }},
        {"File::LoadData", "data.dat",
         [] {
             std::u16string text;
             EXPECT_FALSE(File(u"data.dat").LoadData(text));
         }},
        {"File::LoadEncryptedFile", "blob.bin",
         [] {
             void* data = nullptr;
             int size = 0;
             EXPECT_FALSE(File::LoadEncryptedFile(u"blob.bin", &data, &size));
         }},
        {"TextFileUnicode::OpenIn", "notes.txt", [] { EXPECT_FALSE(TextFileUnicode(u"notes.txt").OpenIn(true)); }},
        {"the settings file", "game.cfg",
         [] {
             ConfigFileGame settings(u"game.cfg");
             // A constructor returns nothing, so the refusal is read from the error count.
             EXPECT_EQ(settings.NumErrors(), 1);
         }},
        {"a scrambled companion", "menu.cfge",
         [] {
             // The name asked for is menu.cfg but the pipe is menu.cfge, so this row meets the
             // pipe only through the companion file, for which encryption is switched on first.
             ConfigFile::TurnEncryption(true);
             ConfigFile cfg(u"menu.cfg", false, false, false, true);
             EXPECT_EQ(cfg.NumErrors(), 1);
         }},
        {"a sound", "click.ogg",
         [] {
             Sound sound(u"click.ogg", false);
             EXPECT_FALSE(sound.IsLoaded());
         }},
        {"music", "theme.ogg",
         [] {
             Music music(u"theme.ogg");
             EXPECT_FALSE(music.IsValid());
         }},
    };
    for (const Reader& r : readers) {
        // Names the row when the ASSERT below fails, as it has no message of its own.
        SCOPED_TRACE(r.what);
        // Without the pipe a reader would fail on a missing file and the row would pass for the
        // wrong reason, so the test stops here.
        ASSERT_TRUE(MakePipe(r.pipe));
        // Tells apart two failures: this line reports a reader that blocked, the expectation
        // inside r.read one that accepted the pipe.
        EXPECT_TRUE(ReturnsWithoutWriter(r.pipe, r.read)) << r.what << " waited on the pipe " << r.pipe;
    }
}

} // namespace
