// Tell a friend through the framework's mail relay, against a loopback relay server: the
// options dialog's send reaches the server as one mode-1 request with the addresses encoded
// once, the thank-you note follows "UPQ*ok", the failure note "UPQ*err", a refused connection
// and a relay that never answers, and neither address reaches the log.
#include "dialogs/StandardDialogSupport.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "core/ConfigFileGame.h"
#include "core/File.h"
#include "dialogs/ConfigFileHighDetailDialog.h"
#include "dialogs/ConfigFileTellAFriendDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/TellAFriendDialog.h"
#include "shell/Framework.h"
#include "shell/WebUpdater.h"
#include "shell/WebTestSupport.h"
#include "support/LoopbackHttpServer.h"

using namespace dialog_test;
using orvex_test::LoopbackHttpServer;
using Behaviour = LoopbackHttpServer::Behaviour;

namespace {

class TellAFriendRelayTest : public StandardDialogFixture {
protected:
    void SetUp() override {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        StandardDialogFixture::SetUp();
        Debug::UseDebugVar(true);
        std::filesystem::create_directory("cfg");
        std::ofstream("cfg/vendor.cfg") << "[vendor]\nname=vendor 9\n";
        settings = std::make_unique<ConfigFileGame>(u"game.cfg");
        script.highDetail = Load<ConfigFileHighDetailDialog>("dhighdetail.cfg");
        script.tellAFriend = Load<ConfigFileTellAFriendDialog>("dtellfriend.cfg");
        options = Load<ConfigFile>("doptions.cfg");
    }
    void TearDown() override {
        StandardDialogFixture::TearDown();
        settings.reset();
        if (app) app->SetWebRequestWaitForTest(0);
        app.reset();
        Debug::UseDebugVar(false);
    }
    // The framework with its relay at the port, the options dialog open over the dialogs' own
    // stand-ins for the rest of the program.
    void Open(int port) {
        std::ofstream("game.cfg") << "[game]\nupdatehost=127.0.0.1\nupdateport=" << port << "\n";
        app = std::make_unique<Framework>();
        // The dialogs keep the test's own services; only the relay is the framework's.
        AppServices::Register(&services);
        services.mailRelay = app->GetMailRelay();
        dialog = Own(new OptionsDialog(&framework, &script, settings.get(), options, script.highDetail,
                                       script.tellAFriend, cast, 4, nullptr, nullptr));
        dialog->Init(options, u"dialog");
        dialog->Show(0, 0, -1, -1, false, 0);
        PastAttachGuard();
    }
    void Send(const std::string& from, const std::string& to) {
        ClickId(dialog, OptionsDialog::kTellAFriendId);
        auto* tell = dynamic_cast<TellAFriendDialog*>(script.children[DialogScript::kTellAFriendDialog]);
        ASSERT_NE(tell, nullptr);
        PastAttachGuard();
        TypeInto(tell, tell->GetFromInput(), from);
        TypeInto(tell, tell->GetToInput(), to);
        ClickId(tell, 1);
    }
    // Frames until a note shows, for at most `ms` of real time (the relay works in real time).
    std::u16string WaitForNote(int ms) {
        const auto start = std::chrono::steady_clock::now();
        while (!dialog->GetNoteDialog() && orvex_test::MsSince(start) < ms) {
            Frame(50);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        CastMemberDialogResizable* note = dialog->GetNoteDialog();
        if (!note) return u"(none)";
        std::u16string text;
        for (DialogItem* line : note->GetTextItems()) text += line->GetText();
        return text;
    }
    static std::string LogText() {
        Debug::DebugFlush();
        std::ifstream in(File::ResolvePath(u"debug.txt", "r"), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void ExpectNoAddressLogged() {
        const std::string text = LogText();
        EXPECT_NE(text.find("Web request mode 1"), std::string::npos);
        for (const char* secret : {"secret.sender", "hidden.friend", "example.org"})
            EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }

    std::unique_ptr<Framework> app;
    std::unique_ptr<ConfigFileGame> settings;
    ConfigFile* options = nullptr;
    OptionsDialog* dialog = nullptr;
};

TEST_F(TellAFriendRelayTest, TheRelaysAnswerDecidesTheNote) {
    struct Case {
        std::string body;
        std::u16string note;
    };
    const Case cases[] = {
        {"UPQ*ok", u"Thank you!"},
        {"UPQ*err", u"Sorry, not sent."},
        {"Service unavailable", u"Sorry, not sent."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        LoopbackHttpServer server(Behaviour::Answer, LoopbackHttpServer::Response(c.body));
        ASSERT_NO_FATAL_FAILURE(Open(server.Port()));
        ASSERT_NO_FATAL_FAILURE(Send("secret.sender+games@example.org", "hidden.friend@example.org"));
        EXPECT_EQ(WaitForNote(5000), c.note);
        ASSERT_EQ(server.Requests().size(), 1u);
        // Encoded once, by the dialog.
        EXPECT_EQ(server.Requests()[0],
                  "GET /upq?from=secret.sender%2Bgames%40example.org&to=hidden.friend%40example.org&game=None&"
                  "dist=vendor%209 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        ExpectNoAddressLogged();
        ASSERT_NO_FATAL_FAILURE(TearDown());
        ASSERT_NO_FATAL_FAILURE(SetUp());
    }
}

TEST_F(TellAFriendRelayTest, ARefusedConnectionFails) {
    ASSERT_NO_FATAL_FAILURE(Open(LoopbackHttpServer::UnusedPort()));
    ASSERT_NO_FATAL_FAILURE(Send("secret.sender@example.org", "hidden.friend@example.org"));
    EXPECT_EQ(WaitForNote(5000), u"Sorry, not sent.");
    ExpectNoAddressLogged();
}

TEST_F(TellAFriendRelayTest, ARelayThatNeverAnswersFailsWhenTheRequestGivesUp) {
    LoopbackHttpServer server(Behaviour::Hold, "", 4, 30000);
    ASSERT_NO_FATAL_FAILURE(Open(server.Port()));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(Send("secret.sender@example.org", "hidden.friend@example.org"));
    ASSERT_TRUE(server.WaitForRequests(1, 3000));
    // On its way: no note yet.
    EXPECT_EQ(WaitForNote(2000), u"(none)");
    EXPECT_EQ(WaitForNote(WebUpdater::kRequestTimeoutMs + 3000), u"Sorry, not sent.");
    EXPECT_GE(orvex_test::MsSince(start), WebUpdater::kRequestTimeoutMs - 500);
    ExpectNoAddressLogged();
}

} // namespace
