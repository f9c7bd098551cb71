#pragma once
// The application script with the key-framed splash of "cfg/splashanim.cfg": one image sprite
// per animation entry, a frame counter stepped every framemillis ms in state 3, and at each
// frame the commands registered for it, applied to the sprites and to the whole screen
// (background, music, sounds, subtitle). Enter, Space and Escape skip it while it runs.
//
// Sprite commands (argument parts split at ","):
//   0 show|hide|fadein|fadeout[,ms[,alpha]]   1 alpha   2 priority   3 x,y,ms (move)
//   4 scale,ms   5 degrees,ms (0,0 stops)   6 angle,ms   7 speed,loops   8 frame list
//   9 v|h|off (mirror)   10 off|on (smoothing)
// Screen commands (they still name an existing sprite):
//   93 picture (cross-fade)   94 music[,ms[,loops[,position]]] or fadeout,ms
//   95 picture (at once)   96 subtitle text   97 zoom,x,y   98 sound[,loops]
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/AppScript.h"

class CastMemberImage;
class CastMemberText;
class Image;
class Music;
class ScreenTransitionCrossFade;
class Sound;
class SpriteRunnerConfigFile;
struct AnimData;

// One command registered for one frame.
struct KeyframeChange {
    int sprite = 0;
    int command = 0;
    std::u16string argument;
};

class AnimatedAppScript : public AppScript {
public:
    static constexpr int kFirstSpriteId = 100;
    static constexpr int kSkipDelayMs = 10;
    static constexpr int kEndDelayMs = 500;
    static constexpr int kNoAnimationDelayMs = 50;

    AnimatedAppScript(Framework* framework, GameTime* gameTime);
    ~AnimatedAppScript() override;

    virtual void BeginAnimation(const std::u16string& file, bool yield);
    // Fades the audio out first when fadeAudio is not 0 (the main thread waits up to a second).
    virtual void CleanUpAnimation(int fadeAudio);
    virtual void ProcessSpriteCommand(CastMemberImage* sprite, int command, const std::u16string& argument);
    virtual void DeleteKeyFrame(int frame);
    // At most one change per command and sprite in a frame: of two that differ in their
    // argument the later wins, and the loser's key leaves the file in memory.
    virtual void AddKeyframeChange(int frame, int command, const std::u16string& argument, int sprite);
    virtual void ShowStuffAtFrame();
    virtual void GetDefaultStuff(int index, CastMemberImage* sprite, AnimData* entry);
    virtual void ResetGlobalAnimationDefaults();
    virtual void SetupSprites();

    void CreateSplashObjects() override;
    void DeleteSplashObjects() override;
    void DoState(int state) override;
    bool KeyUp(SDLKey key, SDLMod mod, char16_t character, bool alphanumeric) override;

    // The frames of the loaded animation: (1000 / framemillis) x seconds.
    int TotalFrames() const;
    int GetCurFrame() const { return _curFrame; }
    bool AnimationLoaded() const { return _animationLoaded; }
    SpriteRunnerConfigFile* GetAnimConfig() const { return _animConfig.get(); }
    const std::vector<CastMemberImage*>& GetSprites() const { return _sprites; }
    const std::map<int, std::vector<std::unique_ptr<KeyframeChange>>>& GetKeyFrames() const { return _keyFrames; }
    CastMemberText* GetSubtitle() const { return _subtitle; }
    Image* GetSplashBackground() const { return _background; }
    size_t GetLoadedSoundCount() const { return _sounds.size(); }
    static bool SplashRunning() { return _splashRunning; }

protected:
    // The background the splash gave its cast: the cast owns it once it shows it. A picture
    // still waiting for its cross-fade to begin is the script's until then.
    void ShowBackground(Image* image);
    void DropBackground();
    void SettleTransition();
    // Drops the script's cross-fade (unscheduled when it has not begun) and a picture it never
    // handed to the cast.
    void DropTransition();
    // The picture of commands 93 and 95: the argument, or [main] background when it is empty.
    Image* LoadBackground(const std::u16string& file);

    Image* _background = nullptr;
    std::unique_ptr<SpriteRunnerConfigFile> _animConfig;
    std::map<int, std::vector<std::unique_ptr<KeyframeChange>>> _keyFrames;
    int _curFrame = 0;
    std::vector<CastMemberImage*> _sprites; // the cast deletes them once removed
    std::vector<std::unique_ptr<Image>> _images;
    std::map<std::u16string, std::unique_ptr<Sound>> _sounds;
    CastMemberText* _subtitle = nullptr; // the cast deletes it
    std::unique_ptr<Music> _splashMusic; // the music started by command 94
    bool _animationLoaded = false;
    std::unique_ptr<ScreenTransitionCrossFade> _transition;
    std::unique_ptr<Image> _transitionImage; // until its cross-fade hands it to the cast

    static bool _splashRunning;
};
