/*
 * Plays a splash animation described by a config file: its images become sprites in the cast, and
 * numbered frames carry commands that move, fade or rotate them, change the background or play
 * audio. CreateSplashObjects loads everything and asks for state 2; DoState then passes through
 * state 3 once per frame, ShowStuffAtFrame hands the frame's changes to ProcessSpriteCommand, and
 * state 4 leads on to state 6. Images, sprites and the config's animation entries share one index.
 * The sprites live in the cast, so CleanUpAnimation takes them out of it before freeing the images
 * they use.
 */
#include "shell/AnimatedAppScript.h"

#include <algorithm>
#include <cstdint>

#include "core/Channel.h"
#include "core/Format.h"
#include "core/Music.h"
#include "core/NumberConvert.h"
#include "core/Sound.h"
#include "core/StringUtils.h"
#include "core/Ticks.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "shell/ConfigFileSplash.h"
#include "shell/Framework.h"
#include "shell/SpriteRunnerConfigFile.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CastMemberText.h"
#include "sprites/ScreenTransitionCrossFade.h"

bool AnimatedAppScript::_splashRunning = false;

namespace {

// A missing part makes at() throw std::out_of_range, which ProcessSpriteCommand catches; a call
// from outside its try block would let it escape.
int PartInt(const std::vector<std::u16string>& parts, size_t i) {
    return NumberConvert::TruncateToInt(static_cast<double>(MultiType(StringUtils::Trim(parts.at(i)))));
}

float PartFloat(const std::vector<std::u16string>& parts, size_t i) {
    return static_cast<float>(static_cast<double>(MultiType(StringUtils::Trim(parts.at(i)))));
}

} // namespace

AnimatedAppScript::AnimatedAppScript(Framework* framework, GameTime* gameTime) : AppScript(framework, gameTime) {
    SetName(u"AnimatedAppScript");
    DebugVar2(1, u"AnimatedAppScript Constructor called");
}

AnimatedAppScript::~AnimatedAppScript() {
    // The menu loader calls into this object (through the framework): it must be done before
    // any part of it goes, so the wait in the base's destructor is too late.
    WaitOnThreads();
    CleanUpAnimation(1);
    _keyFrames.clear();
    _sprites.clear();
}

// The division is whole, so 33 ms gives 30 frames a second and ten seconds give 300 frames; more
// than 1000 ms per frame gives 0. The product is formed in 64 bits and then clamped to int.
int AnimatedAppScript::TotalFrames() const {
    if (!_animConfig || _animConfig->_frameMillis <= 0) return 0;
    const int64_t total = static_cast<int64_t>(1000 / _animConfig->_frameMillis) * _animConfig->_seconds;
    return NumberConvert::ClampToInt(std::max<int64_t>(total, 0));
}

// ---------------------------------------------------------------------------------------------
// Loading

void AnimatedAppScript::BeginAnimation(const std::u16string& file, bool yield) {
    _curFrame = 0;
    _animConfig = std::make_unique<SpriteRunnerConfigFile>(file);
    // A background of "0" marks a config without an animation. The config object stays, but
    // _animationLoaded is false and state 2 goes on to state 4.
    if (_animConfig->_background == u"0") {
        _animationLoaded = false;
        return;
    }
    if (_animConfig->_frameMillis <= 0) {
        DebugVar2(0, u"%s: framemillis %d is not a positive time: no animation", file, _animConfig->_frameMillis);
        _animationLoaded = false;
        return;
    }
    _animationLoaded = true;
    // The reader lists a section once per key it holds; a repeat finds its changes registered.
    for (const std::u16string& section : _animConfig->GetSectionsThatStartWith(u"frame")) {
        // Section names hold the frame after the five letters and the sprite after the dash:
        // "frame00120-00002" is frame 120, sprite 2. Without a dash the sprite is 0. Inside a
        // section the key is the command's argument and the value its number, so the key
        // "fadein,500" with value 0 fades that sprite in.
        const int frame = NumberConvert::LeadingInt(section, 5);
        const size_t dash = section.find(u'-');
        const int sprite = dash == std::u16string::npos ? 0 : NumberConvert::LeadingInt(section, dash + 1);
        for (const std::u16string& key : _animConfig->GetKeysInSection(section)) {
            const int command =
                NumberConvert::TruncateToInt(static_cast<double>(_animConfig->Value(section, key, u"NoDefault")));
            AddKeyframeChange(frame, command, key, sprite);
            if (yield) Ticks::Sleep(5);
        }
    }
    for (const auto& entry : _animConfig->GetAnimations()) {
        // Type 2 asks for the per-pixel format here; type 1 is handled later, by UseTransparency
        // in GetDefaultStuff.
        SDL_PixelFormat* format = entry->transparency == 2 ? Canvas::PerPixelFormat() : nullptr;
        auto* grid = new ImageResource(entry->img, std::max(1, entry->frames), 1, format, true, false);
        grid->AllowImageDelete(true);
        DebugVar2(1, u"AllowImageDelete(%d)", 1);
        _images.push_back(std::make_unique<Image>(grid, 0, 0, false, false));
        if (yield) Ticks::Sleep(5);
    }
}

// Keeps at most one change per frame, sprite and command. The same argument again is ignored. A
// different one replaces the old change, whose key is also deleted from the config, and goes to
// the end of the frame's list, so it runs after the others.
void AnimatedAppScript::AddKeyframeChange(int frame, int command, const std::u16string& argument, int sprite) {
    auto found = _keyFrames.find(frame);
    if (found != _keyFrames.end()) {
        auto& changes = found->second;
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            KeyframeChange& change = **it;
            if (change.command != command || change.sprite != sprite) continue;
            if (change.argument == argument) return;
            DebugVar2(1, u"DELETING DUPLICATE FRAME!! %d", command);
            // The format must match the section names that BeginAnimation reads. The old argument
            // is used here before erase destroys the change that holds it.
            if (_animConfig) _animConfig->DeleteKey(Fmt::Format(u"frame%05d-%05d", frame, sprite), change.argument);
            changes.erase(it);
            break;
        }
    }
    auto change = std::make_unique<KeyframeChange>();
    change->sprite = sprite;
    change->command = command;
    change->argument = argument;
    _keyFrames[frame].push_back(std::move(change));
}

void AnimatedAppScript::DeleteKeyFrame(int frame) {
    auto found = _keyFrames.find(frame);
    if (found == _keyFrames.end()) return;
    found->second.clear();
    _keyFrames.erase(found);
}

// ---------------------------------------------------------------------------------------------
// Sprites and the screen

void AnimatedAppScript::SetupSprites() {
    Cast* cast = GetCast();
    if (_animConfig && cast) {
        const auto& entries = _animConfig->GetAnimations();
        for (size_t i = 0; i < _images.size() && i < entries.size(); ++i) {
            AnimData* entry = entries[i].get();
            // A change's sprite number is a position in _sprites, so that list must be empty on
            // entry to line up with _images. The cast is told to delete the sprite on removal,
            // hence the plain pointers kept here.
            auto* sprite = new CastMemberImage(cast, _images[i].get(), entry->pos.x, entry->pos.y, entry->pri, false);
            GetDefaultStuff(static_cast<int>(i), sprite, entry);
            sprite->DeleteOnRemovedFromCast(true);
            sprite->AllowInput(false);
            sprite->AllowDragging(false);
            sprite->AllowClicks(false);
            _sprites.push_back(sprite);
        }
    }
    ResetGlobalAnimationDefaults();
}

void AnimatedAppScript::GetDefaultStuff(int index, CastMemberImage* sprite, AnimData* entry) {
    if (!sprite || !entry) return;
    sprite->SetID(kFirstSpriteId + index);
    sprite->SetName(entry->img);
    // An entry with the picture "0" keeps its index, ID and name, but none of the further settings
    // are applied.
    if (entry->img == u"0") return;
    sprite->Move(entry->pos.x, entry->pos.y);
    sprite->SetAlpha(entry->alpha);
    if (entry->transparency == 1) sprite->UseTransparency(true);
    if (entry->loops == 0) {
        sprite->StopLooping(0);
    } else {
        sprite->Loop(entry->speed, entry->loops < 0 ? -1 : entry->loops, entry->beginDelay, entry->loopDelay);
    }
    if (entry->visible) {
        sprite->Show();
    } else {
        sprite->Hide();
    }
    sprite->UseSmoothing(entry->smooth);
    // A positive time starts a rotation. Otherwise the angle is set with zero duration, and the
    // call is skipped when the wanted and the present angle are both zero.
    if (entry->rotMillis > 0) {
        sprite->Rotate(entry->rotation, entry->rotMillis);
    } else if (entry->rotation != 0.0f || sprite->GetRotation() != 0.0f) {
        sprite->RotateTo(entry->rotation, 0, nullptr);
    }
    if (entry->scale != 1.0f || sprite->GetScaleX() != 1.0f || sprite->GetScaleY() != 1.0f)
        sprite->ScaleTo(entry->scale, 0, nullptr, 0.0f);
    if (entry->mirror == u"h") {
        sprite->MirrorHorizontal(true);
    } else if (entry->mirror == u"v") {
        sprite->MirrorVertical(true);
    } else {
        sprite->MirrorHorizontal(false);
        sprite->MirrorVertical(false);
    }
    // Comes after the loop settings because command 8 checks whether a loop runs: it leaves a
    // running one as it is and starts one at speed 100 if there is none.
    if (!entry->sequence.empty()) ProcessSpriteCommand(sprite, 8, entry->sequence);
}

// An empty name falls back to the config's background. The caller owns the returned Image.
Image* AnimatedAppScript::LoadBackground(const std::u16string& file) {
    const std::u16string name = file.empty() && _animConfig ? _animConfig->_background : file;
    return new Image(name, nullptr);
}

// Takes over the image: the cast gets it, or it is deleted here when there is no cast. The old
// background must go first, because DropBackground finds it through _background, which is then
// overwritten.
void AnimatedAppScript::ShowBackground(Image* image) {
    DropBackground();
    _background = image;
    if (Cast* cast = GetCast()) {
        cast->SetBackground(image);
    } else {
        delete image;
        _background = nullptr;
    }
}

// Giving the pointer up without deleting the picture keeps _transitionImage from freeing what the
// cast owns. _background still names the picture, so DropBackground can have the cast delete it.
void AnimatedAppScript::SettleTransition() {
    Cast* cast = GetCast();
    // Begun: the cross-fade gave its picture to the cast, which owns it from then on.
    if (_transitionImage && cast && cast->GetBackground() == _transitionImage.get()) (void)_transitionImage.release();
}

// Settling first makes sure that a picture the cast already owns is not freed here. A cross-fade
// still waiting in the manager is withdrawn before it is destroyed, or the manager would be left
// with a dangling pointer.
void AnimatedAppScript::DropTransition() {
    SettleTransition();
    AnimationManager* manager = MainManager();
    if (_transition && manager && manager->GetTransition() == _transition.get() && !manager->TransitionRunning())
        manager->ScheduleScreenTransition(nullptr);
    _transition.reset();
    if (_transitionImage) {
        // Never shown: it goes with its cross-fade.
        if (_background == _transitionImage.get()) _background = nullptr;
        _transitionImage.reset();
    }
}

// DropTransition comes first, as it clears _background when that picture was never shown and is
// freed with its cross-fade. The cast deletes its background only if it is still this object's
// picture; another one is left alone.
void AnimatedAppScript::DropBackground() {
    DropTransition();
    Cast* cast = GetCast();
    if (_background && cast && cast->GetBackground() == _background) cast->DeleteBackground();
    _background = nullptr;
}

void AnimatedAppScript::ResetGlobalAnimationDefaults() {
    Cast* cast = GetCast();
    if (cast) cast->ZoomBackground(1.0f, 0, 0);
    if (Music::IsPlaying()) Music::Stop();
    Channel::StopAll();
    if (_subtitle) _subtitle->SetText(u"");
    if (!_animConfig) return;
    Image* image = LoadBackground(_animConfig->_background);
    if (cast) cast->SetBackgroundOffset(_animConfig->_bgOffset, _animConfig->_bgColor);
    ShowBackground(image);
}

// DoState raises _curFrame before calling here, so playback starts with the changes of frame 1.
// The sprite number is checked for every command, even one that uses no sprite, such as 95: a
// config without sprites runs none of its changes.
void AnimatedAppScript::ShowStuffAtFrame() {
    auto found = _keyFrames.find(_curFrame);
    if (found == _keyFrames.end()) return;
    // A command may not add or drop changes; the list is walked as it stands.
    for (const auto& change : found->second) {
        if (change->sprite < 0 || static_cast<size_t>(change->sprite) >= _sprites.size()) {
            DebugVar2(0, u"Frame %d names sprite %d, but there are %d: command %d skipped", _curFrame, change->sprite,
                      static_cast<int>(_sprites.size()), change->command);
            continue;
        }
        ProcessSpriteCommand(_sprites[static_cast<size_t>(change->sprite)], change->command, change->argument);
    }
}

// Runs one command; the argument is a comma-separated list whose meaning depends on the command's
// number. Required values are read before anything is changed, so a command with too few of them
// is logged and has no effect.
void AnimatedAppScript::ProcessSpriteCommand(CastMemberImage* sprite, int command, const std::u16string& argument) {
    if (!sprite) return;
    std::vector<std::u16string> parts;
    StringUtils::SplitString(argument, u",", parts, false);
    Cast* cast = GetCast();
    try {
        switch (command) {
        case 0: {
            const std::u16string word = StringUtils::Trim(parts.at(0));
            const int time = parts.size() > 1 ? PartInt(parts, 1) : 1000;
            const bool hasAlpha = parts.size() > 2;
            if (word == u"show") {
                sprite->Show();
            } else if (word == u"hide") {
                sprite->Hide();
            } else if (word == u"fadein") {
                // "fadein,500" starts from alpha 0 and goes to 255 in 500 ms. A third value is the
                // target, and the fade then starts from the present alpha without a call to Show:
                // "fadein,500,128" ends at 128.
                int target = hasAlpha ? PartInt(parts, 2) : 255;
                if (!hasAlpha) {
                    sprite->SetAlpha(0);
                    sprite->Show();
                }
                sprite->FadeIn(target, static_cast<unsigned>(std::max(time, 0)), nullptr);
            } else if (word == u"fadeout") {
                // Here the mere presence of a third value matters: it keeps the present alpha as
                // the start. The target is 0 either way.
                if (!hasAlpha) {
                    sprite->SetAlpha(255);
                    sprite->Show();
                }
                sprite->FadeOut(0, static_cast<unsigned>(std::max(time, 0)), nullptr);
            }
            break;
        }
        case 1:
            sprite->SetAlpha(PartInt(parts, 0));
            break;
        case 2:
            sprite->SetPriority(PartInt(parts, 0), false);
            break;
        case 3: {
            const int x = PartInt(parts, 0), y = PartInt(parts, 1), time = PartInt(parts, 2);
            sprite->MoveTo(x, y, static_cast<unsigned>(std::max(time, 0)), false, 1.0f);
            break;
        }
        case 4: {
            const float scale = PartFloat(parts, 0);
            sprite->ScaleTo(scale, PartInt(parts, 1), nullptr, 0.0f);
            break;
        }
        case 5: {
            const float degrees = PartFloat(parts, 0);
            const int ms = PartInt(parts, 1);
            if (degrees == 0.0f && ms == 0) {
                sprite->StopRotating(false);
            } else {
                sprite->Rotate(degrees, ms);
            }
            break;
        }
        case 6: {
            const float angle = PartFloat(parts, 0);
            sprite->RotateTo(angle, PartInt(parts, 1), nullptr);
            break;
        }
        case 7: {
            const int speed = PartInt(parts, 0), loops = PartInt(parts, 1);
            sprite->Loop(speed, loops, 0, 0);
            break;
        }
        case 8: {
            if (StringUtils::Trim(argument).empty()) {
                sprite->StopLooping(0);
                break;
            }
            const int last = std::max(sprite->GetNumFrames() - 1, 0);
            std::vector<int> frames;
            // Frame numbers are forced into the sprite's range: with 4 frames, "0,2,9" becomes 0,
            // 2, 3.
            for (size_t i = 0; i < parts.size(); ++i) frames.push_back(std::clamp(PartInt(parts, i), 0, last));
            if (!sprite->GetLooping()) sprite->Loop(100, -1, 0, 0);
            sprite->NewFrameSequence(frames.data(), static_cast<int>(frames.size()), true);
            break;
        }
        case 9: {
            const std::u16string how = StringUtils::Trim(parts.at(0));
            if (how == u"v") {
                sprite->MirrorVertical(true);
            } else if (how == u"h") {
                sprite->MirrorHorizontal(true);
            } else if (how == u"off") {
                sprite->MirrorHorizontal(false);
                sprite->MirrorVertical(false);
            }
            break;
        }
        case 10:
            sprite->UseSmoothing(StringUtils::Trim(argument) != u"off");
            break;
        case 93: {
            AnimationManager* manager = MainManager();
            if (!manager) break;
            // The screen keeps its picture until the cross-fade begins: only a cross-fade
            // still waiting to begin is dropped (with its picture).
            SettleTransition();
            if (_transition && manager->GetTransition() == _transition.get() && !manager->TransitionRunning()) {
                DropTransition();
            }
            Image* image = LoadBackground(StringUtils::Trim(argument));
            auto transition = std::make_unique<ScreenTransitionCrossFade>(manager, image, 1000, nullptr);
            transition->DeletePrevBackgroundImage();
            transition->Start();
            // The manager holds the new one now: the old one may go.
            _transition = std::move(transition);
            _transitionImage.reset(image);
            // The new picture counts as the background at once, though the cast may still show the
            // old one. Until SettleTransition finds it in the cast, _transitionImage owns it and
            // _background only points to it.
            _background = image;
            break;
        }
        case 94: {
            // The values are name, fade-in time, loops and start position; a name alone plays at
            // once with -1 loops. The position is used just with a fade-in. The name "fadeout"
            // loads nothing and takes the time as the length of the fade.
            const std::u16string name = StringUtils::Trim(parts.at(0));
            const int time = parts.size() > 1 ? PartInt(parts, 1) : 0;
            const int loops = parts.size() > 2 ? PartInt(parts, 2) : -1;
            const double position = parts.size() > 3 ? PartFloat(parts, 3) : 0.0;
            if (name == u"fadeout") {
                Music::FadeOut(time);
                break;
            }
            _splashMusic.reset(Music::LoadMusic(name));
            if (time > 0) {
                Music::FadeIn(_splashMusic.get(), time, loops, position);
            } else {
                Music::Play(_splashMusic.get(), loops);
            }
            break;
        }
        case 95:
            ShowBackground(LoadBackground(StringUtils::Trim(argument)));
            break;
        case 96:
            // The whole argument is the text, commas included. The text member is made on first
            // use, and later commands just replace its text. Without a font or a cast nothing is
            // made, and the next command 96 tries again.
            if (!_subtitle) {
                Font* font = _animConfig ? _animConfig->GetSubtitleFont() : nullptr;
                if (!font || !cast) break;
                const SpriteRunnerConfigFile& c = *_animConfig;
                _subtitle = new CastMemberText(cast, argument, font, c._subtitleCol, c._subtitleCol,
                                               c._subtitleShadowCol, c._subtitleWidth, c._subtitlePos.x,
                                               c._subtitlePos.y, 0);
                _subtitle->DeleteOnRemovedFromCast(true);
                _subtitle->SetDropShadow(c._subtitleShadow.x, c._subtitleShadow.y, c._subtitleShadowCol, 64);
                _subtitle->Justify(c._subtitleJustify);
                _subtitle->SetName(u"Subtitle");
                _subtitle->Show();
            } else {
                _subtitle->SetText(argument);
            }
            break;
        case 97: {
            const float zoom = PartFloat(parts, 0);
            const int x = PartInt(parts, 1), y = PartInt(parts, 2);
            if (cast) cast->ZoomBackground(zoom, x, y);
            break;
        }
        case 98: {
            const std::u16string file = StringUtils::Trim(parts.at(0));
            const int loops = parts.size() > 1 ? PartInt(parts, 1) : 0;
            // Sounds are kept by file name and loaded on first use. A failed load leaves a null
            // entry, so the next command for that file tries again.
            std::unique_ptr<Sound>& sound = _sounds[file];
            if (!sound) sound.reset(Sound::LoadSound(file, false));
            if (sound) sound->Play(loops, nullptr);
            break;
        }
        default:
            break;
        }
    } catch (const std::out_of_range&) {
        DebugVar2(1, u"Sprite command %d: too few values in \"%s\"", command, argument);
    }
}

// ---------------------------------------------------------------------------------------------
// The splash's states

void AnimatedAppScript::CreateSplashObjects() {
    // The flag is set first, since state 4 does not move on without it. BeginAnimation must
    // precede SetupSprites, which makes its sprites from the loaded images.
    _splashRunning = true;
    BeginAnimation(u"cfg/splashanim.cfg", false);
    SetupSprites();
    ChangeState(2, SplashFadeTime());
}

void AnimatedAppScript::DeleteSplashObjects() {
    CleanUpAnimation(1);
    _splashMusic.reset();
}

void AnimatedAppScript::CleanUpAnimation(int fadeAudio) {
    // This blocks the calling thread. With music playing, the two sleeps of 500 ms add up to the
    // music's fade of 1000 ms; without it, the single sleep covers the channels' fade of 500 ms.
    if (fadeAudio != 0) {
        // The audio fades before the splash's sounds and music are freed.
        Channel::FadeAll(500);
        if (Music::IsPlaying()) {
            Music::FadeOut(1000);
            Ticks::Sleep(500);
        }
        Ticks::Sleep(500);
    }
    if (_animConfig) {
        for (CastMemberImage* sprite : _sprites)
            if (Cast* cast = sprite->GetCast()) cast->Remove(sprite);
        _sounds.clear();
        _images.clear();
        while (!_keyFrames.empty()) DeleteKeyFrame(_keyFrames.begin()->first);
        _animConfig.reset();
    }
    // Repeated outside the block for calls without a config; a second clean-up finds empty lists
    // and null pointers.
    _sprites.clear();
    _images.clear();
    _sounds.clear();
    _keyFrames.clear();
    _splashMusic.reset();
    if (_subtitle) {
        _subtitle->Hide();
        if (Cast* cast = _subtitle->GetCast()) cast->SafeDelete(_subtitle);
        _subtitle = nullptr;
    }
    DropBackground();
}

void AnimatedAppScript::DoState(int state) {
    AppScript::DoState(state);
    switch (state) {
    case 2:
        if (_animationLoaded) {
            ChangeState(3);
        } else {
            ChangeState(4, kNoAnimationDelayMs);
        }
        break;
    case 3: {
        const int total = TotalFrames();
        // With a total of 300, ticks 1 to 299 run their changes and the tick that reaches 300 ends
        // the animation, so 299 is the last frame number that can carry a change. A total of 0
        // ends at the first tick.
        ++_curFrame;
        if (_curFrame >= total) {
            _curFrame = total;
            ChangeState(4, kEndDelayMs);
        } else {
            ChangeState(3, _animConfig ? _animConfig->_frameMillis : kEndDelayMs);
            ShowStuffAtFrame();
        }
        break;
    }
    case 4:
        // Once: a skip right at the last frame brings a second arrival here.
        if (_splashRunning) {
            _splashRunning = false;
            ChangeState(6);
        }
        break;
    case 5:
        ChangeState(4);
        break;
    default:
        break;
    }
}

// Return, Space and Escape skip the animation, and only while frames play. The way leads through
// state 5 to state 4, the same exit as a normal end. True is returned just for a key that began a
// skip.
bool AnimatedAppScript::KeyUp(SDLKey key, SDLMod mod, char16_t character, bool alphanumeric) {
    Script::KeyUp(key, mod, character, alphanumeric);
    if ((key == SDLK_RETURN || key == SDLK_SPACE || key == SDLK_ESCAPE) && GetState() == 3) {
        ChangeState(5, kSkipDelayMs);
        return true;
    }
    return false;
}
