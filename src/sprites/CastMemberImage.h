#pragma once
// The image sprite: a picture or one frame of a frame grid, with frame loops and timed cycles,
// a pixel-accurate hit test, mirroring, drop shadow, the scaled, rotated and skewed picture, a
// state stack, and the interpreter of animation scripts read from configuration files.
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/CueListener.h"
#include "core/FrPoint.h"
#include "sprites/CastMember.h"

class ButtonListener;
class ConfigFile;
class Font;
class Image;
class ImageResource;

enum CycleType { CYCLE_FORWARD = 1, CYCLE_BACKWARD = -1 };
enum CycleStopType { CYCLE_STOP_FIRST = 1, CYCLE_STOP_LAST = 2, CYCLE_STOP_FRAME = 3 };

class CastMemberImage : public CastMember, public CueListener {
public:
    // "Not given" markers of animation scripts.
    static constexpr int kNotSet = -999;
    static const std::u16string kNotSetText; // "$(NoTsEt)$"

    CastMemberImage();
    CastMemberImage(Cast* cast, Image* image, int x, int y, int priority, bool adopt);
    CastMemberImage(Cast* cast, int x, int y, int priority, ImageResource* grid, int frame, int row);
    CastMemberImage(Cast* cast, const std::u16string& key, int x, int y, int priority, bool adopt);
    // The two trailing integers are accepted for callers and not used.
    CastMemberImage(Cast* cast, int x, int y, int priority, const std::u16string& key, int unused1,
                    int unused2);
    // The animated member: a non-empty file name makes the member read and own that script,
    // otherwise it uses config. No cast until the animation starts.
    CastMemberImage(const std::u16string& animationFile, ConfigFile* config, CueListener* listener,
                    RemoveListener* removeListener);
    ~CastMemberImage() override;

    // --- overrides of CastMember
    int GetClassMemberType() override;
    bool Dragged(Receiver* receiver) override;
    bool Clicked(Receiver* receiver, int button) override;
    void Paint(Canvas* target, Rectangle* clip) override;
    Rectangle& GetFromRect() override;
    void HandleCycle() override;
    void CancelAllCues() override;
    void Animate(unsigned now) override;
    void DoState(int state) override;
    void UseTransparentBackground() override;
    using CastMember::UseTransparentBackground;
    void SetAlpha(int alpha) override;
    bool OnPixel(int x, int y) override;
    int GetScaledX() override;
    int GetScaledY() override;
    int GetScaledWidth() override;
    int GetScaledHeight() override;
    void Rotate(float increment, int period) override;
    SDL_Surface* CreateScaledSurface(float angle, float sx, float sy, bool smooth) override;
    void RefactorDropShadow() override;
    void AdjustPauseTimes(unsigned pausedMs) override;

    // --- overrides of CueListener
    void Cue(CastMember* member, int type, const std::u16string& text) override;
    void Cue(CastMember* member, int type, int value) override;

    // --- added
    // Text hook of the animation script; text image members render with it.
    virtual void Init(const std::u16string& text, Font* font, Color color, int width, int spacing);
    virtual ConfigFile* AnimConfig();
    virtual void DeleteImage();
    virtual Image* GetImage();
    virtual void SetImage(Image* image);
    virtual void SetImageResource(ImageResource* grid, int frame, int row, bool noPreCut);
    virtual void SetImageResource(const std::u16string& key);
    virtual std::u16string GetImageResourceKey();
    virtual int GetNumFrames();
    virtual int GetFrame();
    virtual void NextFrame();
    virtual void PrevFrame();
    virtual int GetRow();
    virtual void SetNewFrameOnly(int frame, int row);
    virtual void SetFrame(int frame, int row);
    virtual void BlendBlit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* target, SDL_Rect* targetRect,
                           Rectangle* clip);
    virtual void Loop(int speed, int times, int firstDelay, int pause);
    virtual void Loop(int speed);
    virtual void Loop();
    virtual void OnLooped();
    virtual void StopLooping(int frame);
    virtual void UseTransparency(Color color);
    virtual void UseTransparency(bool on);
    virtual bool GetLooping();
    virtual int GetLoopTimes();
    virtual int GetLoopSpeed();
    virtual void MirrorHorizontal(bool on);
    virtual void MirrorVertical(bool on);
    virtual void CheckDropShadow();
    virtual void SetButtonListener(ButtonListener* listener);
    virtual const int* GetFrameSequence();
    virtual void NewFrameSequence(ConfigFile* file, const std::u16string& section, const std::u16string& key);
    virtual void NewFrameSequence(const std::u16string& text);
    virtual void NewFrameSequence(int* frames, int length, bool copy);
    virtual std::u16string GetFrameSequenceString();
    virtual void BlitInto(Image* target, int x, int y);
    virtual void ResetFrame();
    virtual void Cycle(int time, int cycles, CycleType direction, CycleStopType stop, int stopFrame);
    virtual void OnCycle(double progress);
    virtual void CyclingEnded();
    virtual void SetCycleCue();
    virtual int PopState();
    virtual void PushState(int state);
    virtual void PopChangeState(int delay);
    virtual void ClearStateStack();
    virtual void StartAnimation(int variant, bool noStart = false);
    virtual void StartNewAnimation(ConfigFile* script, CueListener* listener, int variant);
    virtual void ContinueAnimation(ConfigFile* script, CueListener* listener, int state, int delay);
    virtual void PreInitAnimation();
    virtual void InitAnimation(int variant);
    virtual int JustifyOffset();
    virtual void SetCurrentStateStr(int state);
    virtual void SetDefinedVariables(const std::u16string& section);

    // State handlers, in the order DoState runs them (TryTrace and TryBreak first).
    virtual bool TryBreak();
    virtual void TryTrace();
    virtual void TryHide();
    virtual void TryShow();
    virtual void TryMusicStop();
    virtual void TryMusicFadeOut();
    virtual void TrySoundInit();
    virtual void TrySoundPlay();
    virtual void TrySoundPlayOneOf();
    virtual void TrySetImage();
    virtual void TrySetText();
    virtual void TrySetSpacing();
    virtual void TryMove();
    virtual void TryMoveRel();
    virtual void TryMoveTo();
    virtual void TryMoveToRel();
    virtual void TryCycle();
    virtual void TrySetAlpha();
    virtual void TryFadeTo();
    virtual void TrySetScale();
    virtual void TryScaleTo();
    virtual void TrySetRotation();
    virtual void TryRotate();
    virtual void TryRotateStop();
    virtual void TryRotateTo();
    virtual void TryBlink();
    virtual void TryBlinkStop();
    virtual void TrySetFrame();
    virtual void TrySetPriority();
    virtual void TryChangeNextState();
    virtual void TryChangeState();
    virtual void TryLoopState();
    virtual void TryCuePoint();
    virtual bool TryDone();
    virtual void TryBroadcast();
    virtual void TryPushState();
    virtual void TryPopChangeState();
    virtual void TryFrameSequence();
    virtual void TryNextSequenceFrame();

    // Script reads: the section, else the fallback when the section lacks the key.
    virtual std::u16string ReadString(const std::u16string& section, const std::u16string& key,
                                      const std::u16string& def);
    virtual int ReadInt(const std::u16string& section, const std::u16string& key, int def);
    virtual double ReadDouble(const std::u16string& section, const std::u16string& key, double def);
    virtual FrPoint ReadPoint(const std::u16string& section, const std::u16string& key, const FrPoint& def);
    virtual Color ReadColor(const std::u16string& section, const std::u16string& key, const Color& def);
    virtual std::u16string ReadString(const std::u16string& section, const std::u16string& fallback,
                                      const std::u16string& key, const std::u16string& def);
    virtual int ReadInt(const std::u16string& section, const std::u16string& fallback, const std::u16string& key,
                        int def);
    virtual double ReadDouble(const std::u16string& section, const std::u16string& fallback,
                              const std::u16string& key, double def);
    virtual FrPoint ReadPoint(const std::u16string& section, const std::u16string& fallback,
                              const std::u16string& key, const FrPoint& def);
    virtual Color ReadColor(const std::u16string& section, const std::u16string& fallback,
                            const std::u16string& key, const Color& def);
    virtual void CuePoint(int point);
    using CueListener::CuePoint; // the listener's form stays callable beside the script's
    virtual void Justify(int justification, bool redraw);

    // --- non-virtual queries (tests and derived members)
    const std::u16string& GetAnimName() const { return _animName; }
    const std::u16string& GetStateSection() const { return _stateSection; }
    int GetSequenceIndex() const { return _sequenceIndex; }
    int GetSequenceLength() const { return _sequenceLength; }
    size_t GetStateStackSize() const { return _stateStack.size(); }
    bool IsCycling() const { return _cycling; }
    int GetSoundCueState() const { return _soundCueState; }
    int GetLoopCounter() const { return _loopCounter; }
    bool GetTrace() const { return _trace; }
    bool HasScaledSurface() const { return _scaledSurface != nullptr; }
    SDL_Surface* GetScaledSurface() const { return _scaledSurface.get(); }
    ImageResource* GetFileResource() const { return _fileResource; }
    const std::u16string& GetScriptText() const { return _scriptText; }
    bool GetRemoveOnDone() const { return _removeOnDone; }
    bool GetDeleteOnDone() const { return _deleteOnDone; }

protected:
    // The image and the scaled picture carry the member's alpha.
    bool AlphaShown();
    // A member of the cast at (x, y) that has no picture yet (the generated-picture members).
    CastMemberImage(Cast* cast, int x, int y, int priority);
    // Shows a grid that the new image owns and deletes with itself.
    void SetOwnedImageResource(ImageResource* grid, bool noPreCut);

    bool ReadExists(const std::u16string& section, const std::u16string& fallback, const std::u16string& key,
                    std::u16string& chosen);
    bool TraceOn();
    // The listener passed for a cue key: the member itself when non-zero.
    CueListener* CueFor(int cueValue) { return cueValue != 0 ? this : nullptr; }
    void PlayScriptSound(const std::u16string& name, bool oneOf);
    void BreakStop(const std::u16string& where);

    Image* _image = nullptr;
    ButtonListener* _buttonListener = nullptr;
    bool _looping = false;
    int _loopTimes = -1;
    int _loopSpeed = 1;
    unsigned _lastLoopTime = 0;
    int _loopPause = 0;
    int _loopDelay = 0;
    std::vector<int> _frameSequence;
    std::u16string _sequenceText; // the text _frameSequence was read from, empty when set otherwise
    int _sequenceIndex = 0;
    int _sequenceLength = 0;
    bool _adoptImage = false;
    bool _cycleCue = false;
    bool _cycleEnded = false;
    unsigned _cycleStartTime = 0;
    int _cycleTime = 0;
    int _cycleStartFrame = 0;
    int _cycleStopFrame = 0;
    int _cycleFrames = 0;
    int _cycles = 0;
    int _cycleDirection = CYCLE_FORWARD;
    bool _cycling = false;
    std::vector<int> _stateStack;
    std::u16string _imageKey;
    bool _hasImage = true;
    bool _imageIsFile = false;
    // The frame grid built from "ImageFile"; the member's image holds it, the member frees it.
    ImageResource* _fileResource = nullptr;
    bool _ownsAnimConfig = false;
    ConfigFile* _animConfig = nullptr;
    CueListener* _animListener = nullptr;
    int _soundCueState = kNotSet;
    int _blendMode = 0;
    int _blendPhase = 0;
    int _blendPeriod = 0;
    std::u16string _imageName;
    std::u16string _animName = u"None";
    bool _removeOnDone = false;
    bool _deleteOnDone = false;
    std::u16string _stateSection = u"State0";
    int _loopCounter = 0;
    int _loopTime = 0;
    bool _trace = false;
    int _firstState = 0;
    int _startDelay = 1;
    bool _breakAllStates = false;
    std::u16string _scriptText;
    Font* _registeredFont = nullptr;
    Font* _ownFont = nullptr;

private:
    void InitImageMember();
    void TakeScript(ConfigFile* script);
    void FreeFileResource();
    void ShowSharedGrid(ImageResource* grid);
    void NameAfterImage();
};
