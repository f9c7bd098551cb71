#pragma once
// A player window of the SWF kit: plays one movie of the subset (README.md) into a 32-bit
// picture of the window's size, answers the player messages, and tells its listener what
// changed (update rectangles), what it painted and what the movie calls.
//
// Time: the movie advances at its frame rate on the tick clock (core/Ticks) whenever the host
// asks for its state (current frame, is playing), at most kMaxCatchUp frames at a time. The
// first frame is entered at the first such question, so a host can stop, play or go to a
// frame right after loading, as with a player that loads in the background. Pictures (render
// now, frame bitmap) show the state as it is: every change was reported before with update
// rectangles, so a host that copies what was reported never misses one.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "platform/FlashWindow.h"
#include "platform/swf/Avm1.h"
#include "platform/swf/SwfMovie.h"
#include "platform/swf/SwfText.h"

class SwfPlayerWindow : public FlashWindow, public swf::Avm1Host {
public:
    static constexpr int kMaxCatchUp = 4;
    static constexpr int kTile = 32; // update rectangles are whole tiles of this size

    SwfPlayerWindow();
    ~SwfPlayerWindow() override;

    bool OnCreate() override;
    intptr_t WindowProc(unsigned message, uintptr_t wParam, intptr_t lParam) override;

    // Entry points of the kit that address this window.
    FlashResult HostPlay();
    FlashResult HostStop();
    // The invoke request (UTF-8 XML) to a function the movie registered; the reply is XML.
    FlashResult CallFunction(const std::string& request, std::string& reply);
    FlashResult SetReturnValue(const std::string& value);

private:
    struct Placed {
        uint16_t character = 0;
        swf::Matrix matrix;
        swf::ColorTransform colorTransform;
        std::string name;
    };
    // Marks a message of the host; the outermost one brings the picture up to date at its end.
    class Busy {
    public:
        explicit Busy(SwfPlayerWindow& w) : _w(w) { ++_w._busy; }
        ~Busy();

    private:
        SwfPlayerWindow& _w;
    };

    // Avm1Host
    void Play() override { SetPlaying(true); }
    void Stop() override { SetPlaying(false); }
    void NextFrame() override;
    void PrevFrame() override;
    void GotoFrame(int frame) override;
    bool GotoLabel(const std::string& label) override;
    int CurrentFrame() override { return _frame < 0 ? 0 : _frame; }
    int TotalFrames() override { return _movie ? _movie->FrameCount() : 0; }
    std::string ExternalCall(const std::string& request) override;
    void FSCommand(const std::string& command, const std::string& args) override;
    void Log(const std::string& line) override;

    FlashResult LoadMovie(const std::string& path);
    void SetFlashVars(const std::string& text);
    void SetPlaying(bool playing);
    // Moves the playhead (clamped), updates the display list and queues the frame's actions.
    void Seek(int frame);
    void ApplyFrame(int frame);
    void RunActions();
    void EnterFirstFrame();
    // Plays the frames that are due.
    void Pump();
    double Now();
    bool NeedsRender() const;
    // Renders when something changed and reports the changed tiles.
    void Settle();
    void Render(std::vector<uint32_t>& out);
    void ReportChanges(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after);
    void NotifyPaint();

    Debug _log;
    std::unique_ptr<swf::Movie> _movie;
    std::unique_ptr<swf::Avm1> _avm;
    std::string _moviePath;
    std::map<uint16_t, Placed> _display;
    int _frame = -1;
    bool _playing = true;
    bool _loop = true;
    double _nextFrameAt = 0;
    double _elapsed = 0;
    uint32_t _lastTicks = 0;
    bool _clockStarted = false;
    int32_t _background = 0xFFFFFF;
    bool _transparent = false;
    int _quality = 1;
    bool _scriptAccess = true;
    std::vector<std::pair<std::string, std::string>> _flashVars;
    std::vector<uint32_t> _picture;
    std::vector<uint32_t> _scratch;
    bool _dirty = true;
    uint64_t _renderedChanges = 0;
    swf::TextRenderer _text;
    int _busy = 0;
    std::string _returnValue;
};
