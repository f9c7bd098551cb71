// The update server's answers in the menu, on the dummy drivers with a loopback server: news
// lines, the update and promotion dialogs and their buttons, the update button, links that are
// never opened and programs that are never started, a request the menu does not wait for, and
// the connection wait of a multiplayer game (state 7).
#include "FlowTestSupport.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "core/ConfigFileGame.h"
#include "core/Debug.h"
#include "core/TextConvert.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/DialogItem.h"
#include "graphics/Font.h"
#include "platform/PlatformPaths.h"
#include "platform/ProgramLauncher.h"
#include "shell/Application.h"
#include "shell/ConfigFileMenu.h"
#include "shell/WebTestSupport.h"
#include "shell/WebUpdater.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberButton.h"
#include "sprites/CastMemberText.h"
#include "support/TestEnv.h"

using namespace flow_test;
using orvex_test::LoopbackHttpServer;
using orvex_test::WaitUntilDone;
using Behaviour = LoopbackHttpServer::Behaviour;

namespace {

// Writes an executable script that leaves a marker file with its arguments when it runs.
void WriteProgram(const std::string& name, const std::string& marker) {
    std::ofstream(name) << "#!/bin/sh\necho \"$#|$*\" > " << marker << ".tmp && mv " << marker << ".tmp " << marker
                        << "\n";
    chmod(name.c_str(), 0755);
}

// The marker's text once it is there; empty when `ms` passed first.
std::string WaitForMarker(const std::string& marker, int ms) {
    const auto start = std::chrono::steady_clock::now();
    while (!std::filesystem::exists(marker) && orvex_test::MsSince(start) < ms)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(marker);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::u16string OneLine(std::u16string text) {
    for (char16_t& c : text)
        if (c == u'\n') c = u' ';
    return text;
}

// A dialog takes no press this soon after it opened; the tests wait this long.
constexpr unsigned kDialogUp = 400;

class UpdateAnswersTest : public FlowTest {
protected:
    void SetUp() override {
        // A proxy of the machine running the tests must not stand between us and 127.0.0.1.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        FlowTest::SetUp();
        SetKey("cfg/menu.cfg", "update", "newerversion", "Newer here.");
        SetKey("cfg/menu.cfg", "update", "newerversionrequired", "Needed here.");
        Debug::SetProductVersion(u"2.0.1");
        PlatformPaths::SetProgramFolderForTest(orvex_test::CurrentTestFolder() + "/");
        previousHook = ProgramLauncher::SetWebPageHook([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // Shut-down does not wait for a server that never answers.
        if (app) app->SetWebRequestWaitForTest(0);
        FlowTest::TearDown();
        ProgramLauncher::SetWebPageHook(previousHook);
        PlatformPaths::SetProgramFolderForTest("");
        Debug::SetProductVersion(u"");
    }

    // A fresh run in the same folder.
    void Restart() {
        ASSERT_NO_FATAL_FAILURE(TearDown());
        ASSERT_NO_FATAL_FAILURE(SetUp());
        timeline.clear();
        log.clear();
    }
    // The update server answers with `body`; game.cfg names it.
    void Serve(Behaviour behaviour, const std::string& body) {
        server = std::make_unique<LoopbackHttpServer>(behaviour, LoopbackHttpServer::Response(body));
        SetKey("game.cfg", "game", "updatehost", "127.0.0.1");
        SetKey("game.cfg", "game", "updateport", std::to_string(server->Port()));
    }
    // The start-up request, made as the framework's start makes it.
    void Request() { app->CreateNewWebUpdater(WebUpdater::kModeUpdate, u"", u""); }
    // The menu after an answer that arrived before state 10 looked for it.
    void MenuWithAnswer(const std::string& body) {
        Serve(Behaviour::Answer, body);
        ASSERT_NO_FATAL_FAILURE(Start());
        Request();
        ASSERT_TRUE(WaitUntilDone(*app->GetWebUpdater()));
        ASSERT_TRUE(RunUntil(11));
        Run(kDialogUp);
    }

    CastMemberDialogResizable* Dialog(const std::u16string& name) {
        for (CastMember* m : script->GetCast()->GetCastMembers())
            if (m->GetName() == name && m->IsVisible()) return dynamic_cast<CastMemberDialogResizable*>(m);
        return nullptr;
    }
    // A click on the dialog's item, through the framework as the mouse would come.
    void Press(CastMemberDialog* dialog, int item) {
        ASSERT_NE(dialog, nullptr);
        DialogItem* button = dialog->GetItemByID(item);
        ASSERT_NE(button, nullptr);
        const Uint16 x = static_cast<Uint16>(dialog->GetX() + button->GetX() + button->GetFrameWidth() / 2);
        const Uint16 y = static_cast<Uint16>(dialog->GetY() + button->GetY() + button->GetFrameHeight() / 2);
        app->OnMouseMove(x, y, 0, 0, false, false, false, false);
        Frame();
        app->OnLButtonDown(x, y);
        Frame();
        app->OnLButtonUp(x, y);
        Frame();
    }

    std::unique_ptr<LoopbackHttpServer> server;
    std::vector<std::string> opened;
    ProgramLauncher::WebPageHook previousHook;
};

TEST_F(UpdateAnswersTest, EachAnswerKindInTheMenu) {
    struct Case {
        std::string body;
        int dialog;             // 0: none
        std::u16string section; // the dialog's description section
        std::u16string text;    // the dialog's text
        std::u16string news;
        std::u16string promo; // what the menu keeps as its promotion
    };
    const Case cases[] = {
        {"UPQ*news*Kibble for every shelter*", 0, u"", u"", u"Kibble for every shelter", u""},
        {"UPQ*news*Kibble for every shelter", 0, u"", u"", u"Kibble for every shelter", u""},
        {"UPQ*promo*Meet our new game*http://127.0.0.1/promo*", 61, u"updatedialog", u"Meet our new game", u"",
         u"promo*Meet our new game*http://127.0.0.1/promo*"},
        {"UPQ*ood*http://127.0.0.1/get*Version 3 is out now*", 60, u"updatedialog", u"Version 3 is out now", u"",
         u"ood*http://127.0.0.1/get*Version 3 is out now*"},
        // A message shorter than five characters gives way to the menu's own text.
        {"UPQ*ood*http://127.0.0.1/get*Hi*", 60, u"updatedialog", u"Newer here.", u"",
         u"ood*http://127.0.0.1/get*Hi*"},
        {"UPQ*oof*http://127.0.0.1/get*", 60, u"updaterequireddialog", u"Needed here.", u"", u""},
        // The first match decides: a promotion that speaks of news is a promotion.
        {"UPQ*promo*All the news* today*", 61, u"updatedialog", u"All the news", u"", u"promo*All the news* today*"},
        {"UPQ*ok", 0, u"", u"", u"", u""},
        {"UPQ*err", 0, u"", u"", u"", u""},
        {"Service unavailable", 0, u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ASSERT_NO_FATAL_FAILURE(MenuWithAnswer(c.body));
        CastMemberDialogResizable* dialog = Dialog(u"updateDialog");
        if (c.dialog == 0) {
            EXPECT_EQ(dialog, nullptr);
        } else {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetID(), c.dialog);
            EXPECT_EQ(dialog->GetSectionName(), c.section);
            EXPECT_EQ(OneLine(dialog->GetText()), c.text);
            // Centred on the screen, in the menu's [update] font.
            EXPECT_EQ(dialog->GetX(), (800 - dialog->GetW()) / 2);
            ASSERT_NE(dialog->GetFont(), nullptr);
            EXPECT_EQ(dialog->GetFont()->GetH(), Font(u"fonts/DejaVuSans.ttf", 15).GetH());
            EXPECT_NE(dialog->GetFont()->GetH(), Font(u"fonts/DejaVuSans.ttf", 14).GetH());
        }
        EXPECT_EQ(script->GetMenuConfig()->GetNews(), c.news);
        EXPECT_EQ(script->GetNewsMembers().empty(), c.news.empty());
        EXPECT_EQ(script->GetMenuConfig()->GetPromo(), c.promo);
        // The request was taken and deleted.
        EXPECT_EQ(app->GetWebRequest(), nullptr);
        EXPECT_TRUE(opened.empty());
        ASSERT_NO_FATAL_FAILURE(Restart());
    }
}

TEST_F(UpdateAnswersTest, AnOversizedAnswerIsCutAndStillShown) {
    ASSERT_NO_FATAL_FAILURE(MenuWithAnswer("UPQ*news*" + std::string(3000, 'k')));
    const std::u16string news = script->GetMenuConfig()->GetNews();
    EXPECT_FALSE(news.empty());
    EXPECT_LT(news.size(), WebUpdater::kMaxAnswerBytes);
    EXPECT_EQ(news.find_first_not_of(u'k'), std::u16string::npos);
}

TEST_F(UpdateAnswersTest, APromotionIsShownOnceAndItsYesOpensItsLink) {
    ASSERT_NO_FATAL_FAILURE(MenuWithAnswer("UPQ*promo*Meet our new game*http://127.0.0.1/promo*"));
    CastMemberDialogResizable* dialog = Dialog(u"updateDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(Press(dialog, 1));
    EXPECT_EQ(opened, (std::vector<std::string>{"http://127.0.0.1/promo"}));
    EXPECT_FALSE(Application::quit);
    // Back from the game the same answer is no news.
    Run(kDialogUp);
    script->ChangeState(18);
    ASSERT_TRUE(RunUntil(11));
    Run(kDialogUp);
    EXPECT_EQ(Dialog(u"updateDialog"), nullptr);
}

TEST_F(UpdateAnswersTest, AnUpdateWithoutAnUpdaterOpensItsPageAndTheGameGoesOn) {
    ASSERT_NO_FATAL_FAILURE(MenuWithAnswer("UPQ*ood*https://127.0.0.1:8443/get?v=3*Version 3 is out now*"));
    CastMemberDialogResizable* dialog = Dialog(u"updateDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(Press(dialog, 1));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://127.0.0.1:8443/get?v=3"}));
    Run(500);
    EXPECT_FALSE(Application::quit);
    EXPECT_EQ(script->GetState(), 11);
}

TEST_F(UpdateAnswersTest, LinksOffTheUpdateHostAreNeverOpenedAndNothingTheyNameRuns) {
    WriteProgram("evil.sh", "evil.ran");
    const char* links[] = {"http://elsewhere.example/get", "file:///bin/sh", "evil.sh", "./evil.sh",
                           "http://127.0.0.1@elsewhere.example/", "javascript:alert(1)", "ftp://127.0.0.1/get"};
    for (const char* link : links) {
        for (const char* kind : {"ood", "promo"}) {
            SCOPED_TRACE(std::string(kind) + " " + link);
            const std::string body = std::string(kind) == "promo"
                                         ? std::string("UPQ*promo*A message here*") + link + "*"
                                         : "UPQ*" + std::string(kind) + "*" + link + "*A message here*";
            ASSERT_NO_FATAL_FAILURE(MenuWithAnswer(body));
            CastMemberDialogResizable* dialog = Dialog(u"updateDialog");
            ASSERT_NE(dialog, nullptr);
            ASSERT_NO_FATAL_FAILURE(Press(dialog, 1));
            Run(100);
            EXPECT_TRUE(opened.empty());
            EXPECT_FALSE(Application::quit);
            ASSERT_NO_FATAL_FAILURE(Restart());
        }
    }
    EXPECT_EQ(WaitForMarker("evil.ran", 300), "");
}

TEST_F(UpdateAnswersTest, OnlyTheConfiguredUpdaterTakesOverWithTheGameQuittingFirst) {
    WriteProgram("updater.sh", "updater.ran");
    WriteProgram("evil.sh", "evil.ran");
    SetKey("game.cfg", "game", "updaterprogram", "updater.sh");
    ASSERT_NO_FATAL_FAILURE(MenuWithAnswer("UPQ*ood*evil.sh*Version 3 is out now*"));
    CastMemberDialogResizable* dialog = Dialog(u"updateDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(Press(dialog, 1));
    EXPECT_TRUE(Application::quit);
    EXPECT_EQ(Application::quitCode, 0);
    // The updater gets the information file's name only, never the answer's link.
    EXPECT_EQ(WaitForMarker("updater.ran", 5000), "1|updater201.ini\n");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(WaitForMarker("evil.ran", 300), "");
}

TEST_F(UpdateAnswersTest, ARefusedRequiredUpdateQuitsAndARefusedOfferLeavesTheUpdateButton) {
    ASSERT_NO_FATAL_FAILURE(MenuWithAnswer("UPQ*oof*http://127.0.0.1/get*Version 3 is needed*"));
    ASSERT_NE(Dialog(u"updateDialog"), nullptr);
    EXPECT_TRUE(script->IsUpdateRequired());
    ASSERT_NO_FATAL_FAILURE(Press(Dialog(u"updateDialog"), 2));
    EXPECT_TRUE(RunUntil(23));
    EXPECT_TRUE(Application::quit);
    EXPECT_TRUE(opened.empty());
    ASSERT_NO_FATAL_FAILURE(Restart());

    ASSERT_NO_FATAL_FAILURE(MenuWithAnswer("UPQ*ood*http://127.0.0.1/get*Version 3 is out now*"));
    ASSERT_NE(script->GetUpdateButton(), nullptr);
    EXPECT_FALSE(script->GetUpdateButton()->IsVisible());
    ASSERT_NO_FATAL_FAILURE(Press(Dialog(u"updateDialog"), 2));
    Run(kDialogUp);
    EXPECT_TRUE(script->GetUpdateButton()->IsVisible());
    EXPECT_FALSE(Application::quit);
    EXPECT_EQ(Dialog(u"updateDialog"), nullptr);
    // The update button offers the kept answer again.
    script->ButtonClicked(AppScript::kUpdateButton, 1);
    Run(kDialogUp);
    ASSERT_NE(Dialog(u"updateDialog"), nullptr);
    EXPECT_EQ(Dialog(u"updateDialog")->GetID(), AppScript::kUpdateDialogId);
    EXPECT_EQ(OneLine(Dialog(u"updateDialog")->GetText()), u"Version 3 is out now");
}

TEST_F(UpdateAnswersTest, AKnownUpdateWithoutANewAnswerShowsTheBlinkingButton) {
    Serve(Behaviour::Answer, "UPQ*ok");
    ASSERT_NO_FATAL_FAILURE(Start());
    Request();
    ASSERT_TRUE(WaitUntilDone(*app->GetWebUpdater()));
    ASSERT_TRUE(RunUntil(9));
    script->GetMenuConfig()->SetPromo(u"ood*http://127.0.0.1/get*Version 3 is out now*");
    ASSERT_TRUE(RunUntil(11));
    EXPECT_EQ(Dialog(u"updateDialog"), nullptr);
    ASSERT_NE(script->GetUpdateButton(), nullptr);
    EXPECT_TRUE(script->GetUpdateButton()->IsVisible());
    // It blinks: pressed for a moment and back.
    int pressed = 0;
    for (int i = 0; i < 100; ++i) {
        Frame();
        pressed += script->GetUpdateButton()->GetFrame() == CastMemberButton::kPressed ? 1 : 0;
    }
    EXPECT_GT(pressed, 0);
    EXPECT_LT(pressed, 100);
}

TEST_F(UpdateAnswersTest, TheMenuDoesNotWaitForARunningRequestAndASinglePlayerGameNeverWaitsInState7) {
    Serve(Behaviour::Hold, "");
    ASSERT_NO_FATAL_FAILURE(Start());
    Request();
    ASSERT_TRUE(server->WaitForRequests(1, 3000));
    ASSERT_TRUE(RunUntil(11));
    EXPECT_FALSE(Entered(7));
    EXPECT_TRUE(app->GetWebUpdater()->IsRunning());
    EXPECT_EQ(Dialog(u"connectDialog"), nullptr);
    EXPECT_TRUE(script->GetUpdateAnswer().empty());
}

// ---------------------------------------------------------------------------------------------
// State 7: a multiplayer game's connection wait

TEST_F(UpdateAnswersTest, AMultiplayerGameWaitsForTheAnswerWithTheConnectDialog) {
    multiplayer = true;
    Serve(Behaviour::Hold, "");
    ASSERT_NO_FATAL_FAILURE(Start());
    Request();
    ASSERT_TRUE(server->WaitForRequests(1, 3000));
    ASSERT_TRUE(RunUntil(7));
    // The dialog is the menu file's: it shows once the loader has read that file, which on a
    // loaded machine takes longer than a second.
    ASSERT_TRUE(RunWhile([this] { return Dialog(u"connectDialog") == nullptr; }));
    Run(1000);
    // Waiting: the connect dialog, not draggable, looking again every 100 ms.
    EXPECT_EQ(script->GetState(), 7);
    EXPECT_GE(Count(7), 9);
    CastMemberDialogResizable* connect = Dialog(u"connectDialog");
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->GetID(), AppScript::kConnectDialogId);
    EXPECT_FALSE(connect->AllowDragging());
    EXPECT_EQ(OneLine(connect->GetText()), u"Connecting");
    EXPECT_TRUE(main->MasterInput());
    EXPECT_FALSE(Entered(8));

    // The server gives up without an answer: the connect-problem dialog, and the wait stays.
    server->Stop();
    ASSERT_TRUE(RunWhile([this] { return Dialog(u"connectProblemDialog") == nullptr; }));
    EXPECT_EQ(Dialog(u"connectDialog"), nullptr);
    EXPECT_EQ(app->GetWebRequest(), nullptr);
    const int visits = Count(7);
    Run(500);
    EXPECT_EQ(Count(7), visits);
    EXPECT_EQ(script->GetState(), 7);

    // Trying again reaches a server that answers: the flow goes on to the menu with the answer.
    Serve(Behaviour::Answer, "UPQ*news*Kibble for every shelter*");
    app->GetGameConfig()->Write(u"game", u"updateport", server->Port());
    ASSERT_NO_FATAL_FAILURE(Press(Dialog(u"connectProblemDialog"), 1));
    ASSERT_NE(app->GetWebUpdater(), nullptr);
    ASSERT_TRUE(WaitUntilDone(*app->GetWebUpdater()));
    ASSERT_TRUE(RunUntil(11));
    EXPECT_EQ(script->GetUpdateAnswer(), u"news*Kibble for every shelter*");
    EXPECT_EQ(script->GetMenuConfig()->GetNews(), u"Kibble for every shelter");
    EXPECT_EQ(Dialog(u"connectDialog"), nullptr);
    EXPECT_EQ(Dialog(u"connectProblemDialog"), nullptr);
    EXPECT_EQ(app->GetWebRequest(), nullptr);
}

TEST_F(UpdateAnswersTest, LeavingTheConnectionWaitQuits) {
    multiplayer = true;
    Serve(Behaviour::Hold, "");
    ASSERT_NO_FATAL_FAILURE(Start());
    Request();
    ASSERT_TRUE(RunUntil(7));
    Run(kDialogUp);
    ASSERT_NE(Dialog(u"connectDialog"), nullptr);
    ASSERT_NO_FATAL_FAILURE(Press(Dialog(u"connectDialog"), 2));
    EXPECT_TRUE(RunUntil(23));
    EXPECT_TRUE(Application::quit);
    ASSERT_NO_FATAL_FAILURE(Restart());

    // No server at all: the connect-problem dialog's "no" quits.
    multiplayer = true;
    SetKey("game.cfg", "game", "updatehost", "127.0.0.1");
    SetKey("game.cfg", "game", "updateport", std::to_string(LoopbackHttpServer::UnusedPort()));
    SetKey("game.cfg", "game", "allowloadingthread", "0");
    ASSERT_NO_FATAL_FAILURE(Start());
    Request();
    ASSERT_TRUE(WaitUntilDone(*app->GetWebUpdater()));
    ASSERT_TRUE(RunUntil(7));
    Run(kDialogUp);
    ASSERT_NE(Dialog(u"connectProblemDialog"), nullptr);
    ASSERT_NO_FATAL_FAILURE(Press(Dialog(u"connectProblemDialog"), 2));
    EXPECT_TRUE(RunUntil(23));
}

TEST_F(UpdateAnswersTest, WithAnEarlyUpdateARequiredUpdateIsOfferedDuringTheWait) {
    multiplayer = true;
    Serve(Behaviour::Answer, "UPQ*oof*http://127.0.0.1/get*Version 3 is needed*");
    ASSERT_NO_FATAL_FAILURE(Start());
    script->SetEarlyUpdate(true);
    Request();
    ASSERT_TRUE(WaitUntilDone(*app->GetWebUpdater()));
    ASSERT_TRUE(RunUntil(7));
    // As the connect dialog, it shows once the loader has read the menu file (later than the
    // state on a loaded machine).
    ASSERT_TRUE(RunWhile([this] { return Dialog(u"updateDialog") == nullptr; }));
    EXPECT_EQ(Dialog(u"updateDialog")->GetSectionName(), u"updaterequireddialog");
    EXPECT_TRUE(RunUntil(11));
}

} // namespace
