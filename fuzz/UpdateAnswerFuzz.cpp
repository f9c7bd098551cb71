// Arbitrary bytes as what the update server answered (headers and body, as received): read by
// the web client's answer parser ("UPQ*ok", "UPQ*err", "UPQ" and a character before the
// answer), then taken by the menu as the start-up answer: news lines laid out, or the
// promotion or update dialog built and shown with its link and message, for a few frames.
//
// The answer is never acted on here beyond that: no link is opened (the dialog is not clicked).
#include <cstdint>
#include <memory>
#include <string>

#include "core/GameTime.h"
#include "shell/AppScript.h"
#include "shell/ConfigFileMenu.h"
#include "shell/WebUpdater.h"
#include "support/FuzzScreen.h"
#include "support/InputFile.h"
#include "support/RunLog.h"

namespace {

const char kMenu[] =
    "[news]\nfont=font.ttf\nfontsize=12\npos=20,20\nwidth=280\njustify=0\ncol=82,52,32\nshadowcol=255,250,238\n"
    "shadow=1,1\npri=10\nlinelength=260\n"
    "[update]\nimg=strip.bmp\npos=12,12\nshadow=0,0\npri=5\nalpha=255\nupdateavailable=An update is there\n"
    "newerversion=A newer version\nnewerversionrequired=A newer version is needed\ndownloadnow=Download now\n"
    "news=News\nclickyes=Click Yes\nfont=font.ttf\nfontsize=12\ntextcolor=82,52,32\ntextshadow=0,0\n"
    "[updatedialog]\ncontrols=update_controls\ntext=A newer version\nfont=font.ttf\nfontsize=12\n"
    "[updaterequireddialog]\ncontrols=update_controls\ntext=Needed\nfont=font.ttf\nfontsize=12\n"
    "[promodialog]\ncontrols=update_controls\ntext=Promo\nfont=font.ttf\nfontsize=12\n"
    "[update_controls]\n1=menu_frame\n2=menu_yes\n3=menu_no\n"
    "[menu_frame]\ntype=background\npos=-1,-1\ntilecols=3\ntilerows=3\nimg=tiles.bmp\nshadow=6,6\n"
    "[menu_yes]\ntype=button\npos=224,148\nid=1\nexitcode=1\nenter=1\nimg=strip.bmp\n"
    "[menu_no]\ntype=button\npos=72,148\nid=2\nexitcode=2\nesc=1\nimg=strip.bmp\n";

// The menu script with only what takes the start-up answer. Its menu cast becomes the main
// screen's cast (as in the game), which the frames animate and end.
class Menu : public AppScript {
public:
    Menu(Framework* framework, GameTime* clock) : AppScript(framework, clock)
    {
        _menuConfig = std::make_unique<ConfigFileMenu>(u"cfg/menu.cfg", nullptr, false);
    }
    void Take(const std::string& received)
    {
        _menuConfig->SetPromo(u"");
        _menuConfig->SetNews(u"");
        std::u16string answer;
        _updateOk = WebUpdater::ParseAnswer(received, answer);
        _updateAnswer = answer;
        ClassifyUpdateAnswer();
        LayOutNews();
    }
    void Clear()
    {
        DeleteKept(_updateDialog);
        _menuConfig->SetNews(u"");
        LayOutNews();
    }
};

void WriteFiles() { fuzz_support::WriteFile("cfg/menu.cfg", kMenu); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::Screen& screen = fuzz_support::SharedScreen(WriteFiles);
    static GameTime* clock = new GameTime(0);
    static Menu* menu = new Menu(screen.framework.get(), clock);
    fuzz_support::TrimRunLog();
    menu->Take(std::string(reinterpret_cast<const char*>(data), size));
    screen.Frame();
    screen.Frame(300);
    menu->Clear();
    screen.Frame();
    screen.MainCast()->EndAnimationCycle();
    return 0;
}
