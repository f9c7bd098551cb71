/*
 * Configures a scene member from its section and answers the texts broadcast in the scene.
 * Construction reads the id, hot rectangle, layering wishes and events table, then opens the
 * animation file. Later OnBroadcast handles the member's own built-in texts first and leaves the
 * others to the events table through HandleEvent. Layering wishes are only queued on the screen,
 * which settles them in ApplyLayering.
 */
#include "game/search/CSearchCastMemberBase.h"

#include <vector>

#include "core/ConfigFile.h"
#include "core/Format.h"
#include "core/NumberConvert.h"
#include "core/StringUtils.h"
#include "game/search/CSearchScreen.h"
#include "graphics/Image.h"
#include "sprites/Cast.h"

namespace {

// Takes the screen as a parameter because the constructors need the cast for their base class,
// before _screen is set.
Cast* ScreenCast(CSearchScreen* screen) { return screen ? screen->GetScreenCast() : nullptr; }


} // namespace

CSearchCastMemberBase::CSearchCastMemberBase(CSearchScreen* screen, Image* image, int x, int y, int priority,
                                             const std::u16string& section, ConfigFile* file)
    : CastMemberImage(ScreenCast(screen), image, x, y, priority, true),
      _screen(screen)
{
    // ReadLayering and ReadAnimationConfig are virtual, but during construction this class's
    // versions run, even when a derived class overrides them.
    ReadMemberConfig(section, file);
    ReadAnimationConfig(section, file);
}

CSearchCastMemberBase::CSearchCastMemberBase(CSearchScreen* screen, const std::u16string& imageName, int x, int y,
                                             int priority, const std::u16string& section, ConfigFile* file)
    : CastMemberImage(ScreenCast(screen), imageName, x, y, priority, false),
      _screen(screen)
{
    ReadMemberConfig(section, file);
    ReadAnimationConfig(section, file);
}

CSearchCastMemberBase::~CSearchCastMemberBase()
{
    // The image member may still point at the configuration as its script: it never owns it.
    if (_animConfig == _animationConfig.get())
        _animConfig = nullptr;
    _animationConfig.reset();
    _events.clear();
}

void CSearchCastMemberBase::EnableInput(bool enable)
{
    AllowInput(enable);
    AllowClicks(enable);
}

int CSearchCastMemberBase::GetDefine(const std::u16string& name)
{
    if (!_animationConfig)
        return kNotSet;
    return NumberConvert::TruncateToInt(_animationConfig->Value(u"Defines", name, static_cast<double>(kNotSet)));
}

void CSearchCastMemberBase::ReadMemberConfig(const std::u16string& section, ConfigFile* file)
{
    if (!file) {
        // Without a file the section name serves as the id, and the member gets no hot rectangle,
        // layering or events.
        _elementId = section;
        return;
    }
    if (static_cast<double>(file->Value(section, u"UseHitRectangle", 0.0)) != 0.0)
        SetHotRect(0, 0, GetW(), GetH());
    // Must be read before ReadLayering, which records the priority under this id.
    _elementId = file->Value(section, u"id", section).Text();
    ReadLayering(section, file);
    const std::u16string eventsSection = file->Value(section, u"events", std::u16string()).Text();
    if (eventsSection.empty())
        return;
    // Each key of the events section is the full text it answers; a repeated key replaces the
    // earlier action.
    for (const std::u16string& key : file->GetKeysInSection(eventsSection))
        _events.insert_or_assign(key, BehaviorEventAction(key, eventsSection, file));
}

void CSearchCastMemberBase::ReadLayering(const std::u16string& section, ConfigFile* file)
{
    if (!_screen || !file)
        return;
    // Only queued, so the named element may be built later than this member.
    const std::u16string above = file->Value(section, u"above", std::u16string()).Text();
    if (!above.empty())
        _screen->RequestAbove(this, above);
    const std::u16string below = file->Value(section, u"below", std::u16string()).Text();
    if (!below.empty())
        _screen->RequestBelow(this, below);
    _screen->SetLayerPriority(_elementId, GetPriority());
}

// The section's "animation" is a file name in the location's folder of animation files, like
// every other configuration of the scene: "cfg/animations/SearchScreen/<location>/<animation>"
// (CSearchScreen::ResolvePath). An empty value: the member has no animation.
void CSearchCastMemberBase::ReadAnimationConfig(const std::u16string& section, ConfigFile* file)
{
    if (!file)
        return;
    const std::u16string name = file->Value(section, u"animation", std::u16string()).Text();
    if (name.empty())
        return;
    const std::u16string path = _screen ? _screen->ResolvePath(name, true) : name;
    _animationConfig = std::make_unique<ConfigFile>(path);
    _animationConfig->AllowFlushes(false);
}

void CSearchCastMemberBase::StartOwnAnimation(CueListener* listener)
{
    if (_animationConfig)
        ContinueAnimation(_animationConfig.get(), listener, 0, 1);
}

void CSearchCastMemberBase::Broadcast(const std::u16string& text)
{
    // A member that is in no cast sends through the screen's own cast; with neither, the text is
    // dropped.
    if (Cast* cast = GetCast())
        cast->BroadcastToMembers(this, text, BroadcastArgs{});
    else if (Cast* own = ScreenCast(_screen))
        own->BroadcastToMembers(this, text, BroadcastArgs{});
}

void CSearchCastMemberBase::HandleEvent(CastMember* sender, const std::u16string& text)
{
    // The whole text must match a key; a text without an entry does nothing.
    auto it = _events.find(text);
    if (it != _events.end())
        it->second.Execute(this, sender);
}

void CSearchCastMemberBase::HandleOwnEvent(const std::u16string& text) { HandleEvent(this, text); }

void CSearchCastMemberBase::OnBroadcast(CastMember* sender, const std::u16string& text, const BroadcastArgs&)
{
    // The built-in texts work only when the member sends them to itself; the same text from
    // another sender goes straight to the table.
    if (sender == this) {
        if (text == u"looped") {
            // For the id item_078 the second loop sends "event:item_078_looped_2". The plain
            // "looped" itself never reaches the table.
            ++_loopCount;
            Broadcast(Fmt::Format(u"event:%s_looped_%d", _elementId, _loopCount));
            return;
        }
        std::vector<std::u16string> tokens;
        StringUtils::Tokenize(text, tokens, u":", false);
        if (tokens.size() >= 2) {
            const std::u16string& verb = tokens[0];
            // In "priority:above:item_078:below:item_079" the keywords are tokens 1 and 3, and
            // their ids are tokens 2 and 4.
            if (verb == u"priority" && _screen) {
                // Pairs of keyword and element id; a keyword without its id is ignored.
                for (size_t i = 1; i + 1 < tokens.size(); i += 2) {
                    if (tokens[i] == u"above")
                        _screen->RequestAbove(this, tokens[i + 1]);
                    else if (tokens[i] == u"below")
                        _screen->RequestBelow(this, tokens[i + 1]);
                }
                // Settles the new requests at once, together with others still waiting on the
                // screen.
                _screen->ApplyLayering();
                return;
            }
            if (verb == u"mirror_horizontal") {
                // The number sets the side rather than toggling it: "mirror_horizontal:0" turns
                // the picture back.
                MirrorHorizontal(NumberConvert::LeadingInt(tokens[1]) != 0);
                return;
            }
            if (verb == u"mirror_vertical") {
                MirrorVertical(NumberConvert::LeadingInt(tokens[1]) != 0);
                return;
            }
            // "show" names members to show or hide, but there are none to look them up among:
            // it changes nothing and goes on to the table like any other text.
        }
    }
    HandleEvent(sender, text);
}
