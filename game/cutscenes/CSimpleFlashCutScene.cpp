/*
 * Runs one page movie and answers the calls it makes while playing. A page turn is a round trip:
 * the movie requests it, the screen shows its page buttons, and the accept calls here move the
 * screen's page counter and tell the movie to turn. The counter, the dialog texts and the script
 * link belong to the screen, so the screen must outlive this member.
 */
#include "game/cutscenes/CSimpleFlashCutScene.h"

#include "core/ConfigFile.h"
#include "core/Format.h"
#include "core/TextConvert.h"
#include "game/cutscenes/CCutsceneScreen.h"
#include "game/flow/GameScriptLink.h"
#include "game/flow/GameSounds.h"
#include "platform/FlashInvoke.h"
#include "platform/swf/SwfXml.h"

namespace {
// A plain substring search: the request is not parsed, so a name is found anywhere in it,
// arguments included.
bool Holds(const std::u16string& text, const char16_t* name) { return text.find(name) != std::u16string::npos; }
} // namespace

CSimpleFlashCutScene::CSimpleFlashCutScene(CCutsceneScreen* screen, int priority)
    : CastMemberFlash(screen->GetScreenCast(), 0, 0, kWidth, kHeight, priority, screen->GetSWPixelFormat()),
      _screen(screen)
{
    SetName(u"CSimpleFlashCutScene");
}

CSimpleFlashCutScene::~CSimpleFlashCutScene() = default;

void CSimpleFlashCutScene::LoadMovie(const std::u16string& path)
{
    // Cleared before the load, so a last page reported by the previous movie does not count for
    // this one.
    _finalPage = false;
    FlashLoadMovie(path);
    Show();
}

// The movie may turn the page and ask for the next one within the call: the counter is
// moved first, so that request already sees the new page.
void CSimpleFlashCutScene::AcceptNextPage()
{
    _screen->SetPageCounter(_screen->GetPageCounter() + 1);
    FlashCallFunction(u"AcceptedNextPage", u"", u"");
}

void CSimpleFlashCutScene::AcceptPrevPage()
{
    _screen->SetPageCounter(_screen->GetPageCounter() - 1);
    FlashCallFunction(u"AcceptedPrevPage", u"", u"");
}

std::u16string CSimpleFlashCutScene::Argument(const std::u16string& request)
{
    static const std::u16string open = u"<arguments><string>";
    static const std::u16string close = u"</string></arguments>";
    const size_t start = request.find(open);
    if (start == std::u16string::npos)
        return u"ERROR";
    const size_t end = request.find(close, start + open.size());
    if (end == std::u16string::npos)
        return u"ERROR";
    // The opening marker is 19 characters long: with it at 40 and the closing one at 64, the
    // argument is the 64 - 40 - 19 = 5 characters from 59.
    const std::u16string escaped = request.substr(start + open.size(), end - start - open.size());
    return TextConvert::FromUtf8(swf::Xml::Unescape(TextConvert::ToUtf8(escaped)));
}

std::u16string CSimpleFlashCutScene::OnFlashExternalInterfaceCall(const std::u16string& request)
{
    // Either request sets the flag anew, so one without the final-page mark clears it again.
    if (Holds(request, u"RequestNextPage") || Holds(request, u"RequestPrevPage")) {
        _finalPage = Holds(request, u"page=FinalPage");
        _screen->ShowPageButtons();
        return std::u16string();
    }
    if (Holds(request, u"GetDialogText"))
        return DialogText(request);
    if (Holds(request, u"PlayMusicSymbol")) {
        if (GameScriptLink* script = _screen->GetScript())
            script->PlayScreenMusic(Argument(request));
        return std::u16string();
    }
    // A sound request and an unknown call both end in the empty answer.
    if (Holds(request, u"SoundPlay"))
        GameSounds::Play(Argument(request));
    return std::u16string();
}

// The answer is XML: the text goes into it escaped, or a text with "&" or "<" would break it.
std::u16string CSimpleFlashCutScene::DialogText(const std::u16string& request)
{
    ConfigFile* texts = _screen->GetDialogTexts();
    if (!texts)
        return u"<string>The actual look up is not finished, try again later!</string>";
    const std::u16string key = Argument(request);
    // The key was unescaped by Argument, so it is escaped again before it goes into the message.
    if (!texts->ValueExists(u"dialog", key))
        return Fmt::Format(u"<string>Unable to find %s?</string>", FlashInvoke::Escape(key));
    return u"<string>" + FlashInvoke::Escape(texts->Value(u"dialog", key, u"").Text()) + u"</string>";
}
