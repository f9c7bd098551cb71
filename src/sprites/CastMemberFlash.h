#pragma once
// The movie sprite: a hidden player window of the movie kit plays the movie off screen; the
// member copies the rectangles the player reports as changed into its own canvas (converting
// the player's 32-bit picture to the canvas's format) every image-update-frequency frames,
// forwards mouse and keys, calls the movie's functions and answers the movie's calls. Without
// a kit (or a window) it shows its empty canvas and every movie operation does nothing.
#include <SDL/SDL.h>

#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Rectangle.h"
#include "platform/FlashTypes.h"
#include "sprites/CastMemberImage.h"

class ConfigFile;

class CastMemberFlash : public CastMemberImage {
public:
    static constexpr int kMemberType = 15;

    CastMemberFlash(Cast* cast, int x, int y, int width, int height, int priority, SDL_PixelFormat* format);
    CastMemberFlash(Cast* cast, const std::u16string& movie, int x, int y, int width, int height, int priority,
                    SDL_PixelFormat* format);
    ~CastMemberFlash() override;

    // --- overrides
    int GetClassMemberType() override;
    bool MouseDown(int x, int y, int button) override;
    bool MouseUp(int x, int y, int button) override;
    bool MouseMove(int x, int y, bool over) override;
    bool MouseDrag(int x, int y) override;
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric) override;
    bool KeyUp(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric) override;
    void Paint(Canvas* target, Rectangle* clip) override;
    void Animate(unsigned now) override;
    void AdjustPauseTimes(unsigned pausedMs) override;

    // --- added: the movie's calls (derived members of the game answer them)
    virtual std::u16string OnFlashExternalInterfaceCall(const std::u16string& request);
    virtual void OnFlashFSCommand(const std::u16string& command, const std::u16string& args);

    // Loading. The path is taken from the working folder.
    void FlashLoadMovie(const std::u16string& file);
    void FlashLoadMovieEx(const std::u16string& file, ConfigFile* config, const std::u16string& section);
    // Sends every key of the section as key=value& (values URL-encoded) as Flash variables.
    void SetFlashVariablesFromCfgSection(ConfigFile* config, const std::u16string& section);

    // Player control: nothing (or -1, false) without a loaded movie and a window.
    void FlashPlay();
    void FlashStop();
    void FlashRewind();
    void FlashGoForward();
    void FlashGoBackward();
    void FlashGotoFrame(int frame);
    int FlashCurrentFrame();
    int FlashTotalFrames();
    bool FlashIsPlaying();
    bool FlashLoop();
    void FlashLoop(bool loop);
    Color FlashBackGroundColor();
    void FlashBackGroundColor(Color color);

    // Calls into the movie; its XML answer, or "" on failure.
    std::u16string FlashCallFunctionEx(const std::u16string& name, const std::vector<std::u16string>& args);
    // The first count of the texts as arguments.
    template <class... Texts>
    std::u16string FlashCallFunctionEx(const std::u16string& name, int count, const Texts&... texts) {
        std::vector<std::u16string> all = {std::u16string(texts)...};
        if (count < 0)
            count = 0;
        if (static_cast<size_t>(count) < all.size())
            all.resize(static_cast<size_t>(count));
        return FlashCallFunctionEx(name, all);
    }
    // Both arguments when either is not empty, else none.
    std::u16string FlashCallFunction(const std::u16string& name, const std::u16string& first,
                                     const std::u16string& second);

    // Copies.
    void FlashUpdate();
    void AddUpdateRect(Rectangle r);
    void ImageUpdating(bool on) { _imageUpdatingOff = !on; }
    bool ImageUpdating() const { return !_imageUpdatingOff; }
    void SetImageUpdateFrequency(int frames, bool now);
    int GetImageUpdateFrequency() const { return _imageUpdateFrequency; }

    // --- non-virtual queries
    FlashHwnd GetFlashWindow() const { return _window; }
    bool IsMovieLoaded() const { return _movieLoaded; }
    const std::u16string& GetMoviePath() const { return _moviePath; }
    bool UsesFlashAlpha() const { return _useFlashAlpha; }
    bool HasPerPixelCanvas() const { return _perPixelCanvas; }
    int GetCurrentFrame() const { return _currentFrame; }
    int GetFramesUntilCopy() const { return _framesUntilCopy; }
    const std::vector<Rectangle>& GetPendingUpdateRects() const { return _updateRects; }

    // The Windows virtual key of an SDL key, 0 for keys that are not sent.
    static int VirtualKey(SDLKey key);

protected:
    using CastMemberImage::Init;
    void Init(int x, int y, int width, int height, int priority, SDL_PixelFormat* format);
    void UpdateFrame();
    void FlashFree();
    void CopyUpdatedRectFromFlashPlayer();
    // Copies the pending rectangles from a bottom-up 32-bit picture of the member's size.
    void CopyUpdatedRectsFromUpsideDownDIB(const uint8_t* bits, int width, int height);

private:
    static void Listener(FlashHwnd window, void* user, FlashNotifyHeader* notification);
    bool Ready() const;
    intptr_t Send(unsigned message, uintptr_t wParam, void* data);
    intptr_t Post(unsigned message, uintptr_t wParam, intptr_t lParam);
    bool HighDetail() const;

    int _currentFrame = -1;
    int _framesUntilCopy = 0;
    int _imageUpdateFrequency = 1;
    bool _imageUpdatingOff = false;
    bool _movieLoaded = false;
    FlashHwnd _window = 0;
    std::u16string _moviePath;
    bool _useFlashAlpha = false;
    bool _perPixelCanvas = true;
    std::vector<Rectangle> _updateRects;
};
