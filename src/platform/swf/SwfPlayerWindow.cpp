/*
 * Plays a parsed movie in a window without a thread or timer of its own: time advances when Pump
 * is called. Seek rebuilds or extends the display list and queues the frame's actions, and
 * RunActions then executes them in the Avm1, which can call back into the timeline and the host.
 * Anything visible marks the picture stale, and Settle renders it, compares it with the last one
 * and reports the changed rectangles. Messages and host calls run under a Busy guard, whose
 * outermost end does the settling.
 */
#include "platform/swf/SwfPlayerWindow.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "core/StringUtils.h"
#include "core/TextConvert.h"
#include "core/Ticks.h"
#include "platform/FlashBitmap.h"
#include "platform/swf/SwfRenderer.h"
#include "platform/swf/SwfXml.h"

namespace {

// The size is checked before the buffer is allocated. A failed tellg gives a negative size and is
// refused with the same message as a file that is too large.
bool ReadFileCapped(const std::string& path, size_t cap, std::vector<uint8_t>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the file cannot be opened";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > cap) {
        error = "the file is larger than 64 MB";
        return false;
    }
    in.seekg(0);
    out.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        error = "the file cannot be read";
        return false;
    }
    return true;
}

std::string Join(const std::set<std::string>& items) {
    std::string out;
    for (const std::string& s : items)
        out += (out.empty() ? "" : ", ") + s;
    return out;
}

} // namespace

// Only the outermost guard settles, so a call made by a listener in the middle of another leaves
// the picture to the outer one. The count drops after the rounds for that same reason: calls made
// during them still count as nested. What changes after the fourth round waits for a later call.
SwfPlayerWindow::Busy::~Busy() {
    if (_w._busy == 1) {
        // Listeners may change the movie again while they hear of a change: a few rounds.
        for (int round = 0; round < 4 && _w.NeedsRender(); ++round)
            _w.Settle();
    }
    --_w._busy;
}

SwfPlayerWindow::SwfPlayerWindow() : _log(u"SwfPlayer") {}

SwfPlayerWindow::~SwfPlayerWindow() = default;

bool SwfPlayerWindow::OnCreate() {
    // Gives the picture its full size from the start, so the first comparison in ReportChanges has
    // two buffers of equal length.
    _picture.assign(static_cast<size_t>(GetWidth()) * GetHeight(), 0);
    _dirty = true;
    return true;
}

void SwfPlayerWindow::Log(const std::string& line) { _log.DebugVar2(0, u"%S", line); }

// ---------------------------------------------------------------- timeline

double SwfPlayerWindow::Now() {
    const uint32_t ticks = Ticks::Now();
    if (!_clockStarted) {
        _clockStarted = true;
        _lastTicks = ticks;
    }
    _elapsed += static_cast<uint32_t>(ticks - _lastTicks);
    _lastTicks = ticks;
    return _elapsed;
}

void SwfPlayerWindow::SetPlaying(bool playing) {
    // Only a change from stopped to playing sets a new due time. Otherwise a host that calls Play
    // again and again would keep pushing the next frame away.
    if (playing && !_playing)
        _nextFrameAt = Now() + 1000.0 / (_movie ? _movie->frameRate : 12.0);
    _playing = playing;
}

// Applies one frame's changes on top of the display list as the frame before it left it, so frames
// must be applied in order.
void SwfPlayerWindow::ApplyFrame(int frame) {
    for (const swf::ControlTag& c : _movie->frames[frame].control) {
        if (c.remove) {
            _display.erase(c.depth);
            continue;
        }
        const swf::PlaceObject& p = c.place;
        auto it = _display.find(p.depth);
        // A move to an empty depth is treated as a new placement, which needs a character the
        // movie has. A new placement replaces whatever stood at the depth, with its matrix,
        // colours and name.
        if (!p.move || it == _display.end()) {
            if (!p.hasCharacter || !_movie->HasCharacter(p.characterId))
                continue;
            Placed placed;
            placed.character = p.characterId;
            it = _display.insert_or_assign(p.depth, placed).first;
            // A field shows its initial text until the movie sets its variable.
            auto text = _movie->texts.find(p.characterId);
            // Only an undefined variable gets the initial text. A value that came from the
            // FlashVars or an earlier script is kept, also when a backward seek places the field
            // anew.
            if (text != _movie->texts.end() && !text->second.variable.empty() && _avm &&
                _avm->GetVariable(text->second.variable).type == swf::Value::Type::Undefined)
                _avm->SetVariable(text->second.variable, swf::Value::String(text->second.initialText));
        } else if (p.hasCharacter && _movie->HasCharacter(p.characterId)) {
            it->second.character = p.characterId;
        }
        // For a move, parts the tag does not carry keep their old values.
        if (p.hasMatrix)
            it->second.matrix = p.matrix;
        if (p.hasColorTransform)
            it->second.colorTransform = p.colorTransform;
        if (p.hasName)
            it->second.name = p.name;
    }
}

// Makes a frame current, clamped to the movie's range. Its actions are only queued; the caller
// runs them. Actions of frames passed on the way are left out, and seeking to the current frame
// does nothing, so its actions are not queued twice.
void SwfPlayerWindow::Seek(int frame) {
    if (!_movie || _movie->frames.empty())
        return;
    frame = std::clamp(frame, 0, _movie->FrameCount() - 1);
    if (frame == _frame)
        return;
    // The list holds the sum of all frames up to the current one. From frame 10 to 12 it is enough
    // to apply 11 and 12, but a step back to 4 cannot be undone piecemeal, so the list is cleared
    // and frames 0 to 4 are applied.
    if (_frame < 0 || frame < _frame) {
        _display.clear();
        for (int f = 0; f <= frame; ++f)
            ApplyFrame(f);
    } else {
        for (int f = _frame + 1; f <= frame; ++f)
            ApplyFrame(f);
    }
    _frame = frame;
    _dirty = true;
    // _avm needs no check: LoadMovie sets it together with _movie and clears both together.
    for (const swf::ActionBlock& block : _movie->frames[frame].actions)
        _avm->Queue(block);
    // Gives the frame its full time on screen from now. Pump overrides this to keep an even
    // rhythm.
    _nextFrameAt = Now() + 1000.0 / _movie->frameRate;
}

void SwfPlayerWindow::RunActions() {
    if (_avm)
        _avm->RunQueue();
}

void SwfPlayerWindow::EnterFirstFrame() {
    // LoadMovie leaves _frame at -1, so the first frame is entered on first need. FlashVars set
    // between loading and that moment are in place before its actions run.
    if (_movie && _frame < 0 && !_movie->frames.empty()) {
        Seek(0);
        RunActions();
    }
}

void SwfPlayerWindow::NextFrame() {
    if (!_movie)
        return;
    // A movie not yet entered counts as standing on frame 0. The clamp in Seek holds the step at
    // the last frame, and likewise at the first one in PrevFrame.
    Seek(std::max(_frame, 0) + 1);
    SetPlaying(false);
}

void SwfPlayerWindow::PrevFrame() {
    if (!_movie)
        return;
    Seek(std::max(_frame, 0) - 1);
    SetPlaying(false);
}

// Queues the frame's actions without running them, like GotoLabel below; the code that drives the
// queue picks them up.
void SwfPlayerWindow::GotoFrame(int frame) { Seek(frame); }

bool SwfPlayerWindow::GotoLabel(const std::string& label) {
    const int frame = _movie ? _movie->FindLabel(label) : -1;
    if (frame < 0)
        return false;
    Seek(frame);
    return true;
}

// Brings the movie up to the present. With a period of 50 ms and a frame due at 1000, a call at
// 1120 plays those due at 1000, 1050 and 1100 and leaves 1150 as the next due time, provided
// kMaxCatchUp allows three steps.
void SwfPlayerWindow::Pump() {
    if (!_movie)
        return;
    EnterFirstFrame();
    const double period = 1000.0 / _movie->frameRate;
    const double now = Now();
    int steps = 0;
    while (_playing && now >= _nextFrameAt) {
        if (steps++ == kMaxCatchUp) {
            // Far behind: drop the frames missed instead of racing through them.
            _nextFrameAt = now + period;
            break;
        }
        const double due = _nextFrameAt;
        if (_frame + 1 < _movie->FrameCount()) {
            Seek(_frame + 1);
        } else if (_loop && _movie->FrameCount() > 1) {
            // A movie of one frame does not loop: it stops here like one that has played to its
            // end, and IsPlaying then answers 0.
            Seek(0);
        } else {
            _playing = false;
            break;
        }
        // Counting from the due time rather than from now keeps delays from adding up. It is set
        // before the actions run, so a jump or a new start made by them has the last word on the
        // schedule.
        _nextFrameAt = due + period;
        RunActions();
    }
}

// ---------------------------------------------------------------- movie calls

std::string SwfPlayerWindow::ExternalCall(const std::string& request) {
    if (!_scriptAccess)
        return {};
    _returnValue.clear();
    FlashNotifyExternalCall n;
    // Points into the caller's string, so a listener that needs the text later must copy it.
    n.request = request.c_str();
    Notify(n.header, FlashNotify::ExternalCall);
    std::string reply;
    reply.swap(_returnValue);
    return reply;
}

void SwfPlayerWindow::FSCommand(const std::string& command, const std::string& args) {
    if (!_scriptAccess)
        return;
    FlashNotifyFSCommand n;
    n.command = command.c_str();
    n.args = args.c_str();
    Notify(n.header, FlashNotify::FSCommand);
}

FlashResult SwfPlayerWindow::SetReturnValue(const std::string& value) {
    _returnValue = value;
    return kFlashOk;
}

// Expects the XML of an invoke element whose name attribute is the function and whose arguments
// child, if present, holds the parameters. Other XML is kFlashInvalidArg, and a call the movie
// does not take is kFlashFail.
FlashResult SwfPlayerWindow::CallFunction(const std::string& request, std::string& reply) {
    Busy busy(*this);
    reply.clear();
    if (!_movie || !_avm)
        return kFlashFail;
    swf::XmlNode invoke;
    if (!swf::Xml::Parse(request, invoke) || invoke.name != "invoke")
        return kFlashInvalidArg;
    std::vector<swf::XmlNode> args;
    if (const swf::XmlNode* a = invoke.Child("arguments"))
        args = a->children;
    // Callbacks may be registered by the first frame's actions, so those must have run even if the
    // host calls straight after loading.
    EnterFirstFrame();
    return _avm->CallCallback(invoke.Attribute("name"), args, reply) ? kFlashOk : kFlashFail;
}

FlashResult SwfPlayerWindow::HostPlay() {
    Busy busy(*this);
    if (!_movie)
        return kFlashFail;
    SetPlaying(true);
    return kFlashOk;
}

FlashResult SwfPlayerWindow::HostStop() {
    Busy busy(*this);
    if (!_movie)
        return kFlashFail;
    SetPlaying(false);
    return kFlashOk;
}

// ---------------------------------------------------------------- loading

FlashResult SwfPlayerWindow::LoadMovie(const std::string& path) {
    // The old movie goes before the new one is read, so a refused file leaves the window with no
    // movie rather than the previous one.
    _movie.reset();
    _avm.reset();
    _display.clear();
    _frame = -1;
    _dirty = true;
    _moviePath = path;
    std::vector<uint8_t> bytes;
    std::string error;
    std::unique_ptr<swf::Movie> movie;
    if (ReadFileCapped(path, swf::Movie::kMaxMovieBytes + 8, bytes, error))
        movie = swf::Movie::Parse(bytes.data(), bytes.size(), error);
    if (!movie) {
        _log.DebugVar2(0, u"SWF player: the movie %S is refused and plays as no movie: %S", path, error);
        return kFlashFail;
    }
    if (!movie->skipped.empty())
        _log.DebugVar2(0, u"SWF player: the movie %S has tags outside the subset, skipped: %S", path,
                       Join(movie->skipped));
    _movie = std::move(movie);
    _avm = std::make_unique<swf::Avm1>(*this);
    // The movie's own colour replaces one the host set earlier; a host that wants its colour to
    // win sets it after loading.
    if (_movie->hasBackground)
        _background = static_cast<int32_t>(_movie->background.Argb() & 0xFFFFFF);
    // The variables outlive the movie they were set for, and each new Avm1 starts with all of
    // them, before any action runs.
    for (const auto& [name, value] : _flashVars)
        _avm->SetVariable(name, swf::Value::String(value));
    // A movie plays as soon as it is loaded. Its first frame is not entered here but by the next
    // call that needs it.
    _playing = true;
    _nextFrameAt = Now() + 1000.0 / _movie->frameRate;
    return kFlashOk;
}

// Splits first and decodes after, so an encoded & or = stays part of its value: "a=1&b=x%3Dy&c"
// sets a to 1, b to x=y and c to an empty string. Only the first = of a pair divides it. Names not
// mentioned keep their values.
void SwfPlayerWindow::SetFlashVars(const std::string& text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t amp = text.find('&', start);
        if (amp == std::string::npos)
            amp = text.size();
        const std::string pair = text.substr(start, amp - start);
        const size_t eq = pair.find('=');
        if (!pair.empty()) {
            std::string name = StringUtils::URLDecode(pair.substr(0, eq));
            std::string value = eq == std::string::npos ? std::string() : StringUtils::URLDecode(pair.substr(eq + 1));
            if (!name.empty()) {
                // A known name is overwritten in place, which leaves one entry per name. Beyond
                // 1000 names a new one still reaches the running movie but is not kept for later
                // loads.
                auto it = std::find_if(_flashVars.begin(), _flashVars.end(),
                                       [&name](const auto& v) { return v.first == name; });
                if (it != _flashVars.end())
                    it->second = value;
                else if (_flashVars.size() < 1000)
                    _flashVars.emplace_back(name, value);
                if (_avm)
                    _avm->SetVariable(name, swf::Value::String(value));
            }
        }
        start = amp + 1;
    }
}

// ---------------------------------------------------------------- picture

void SwfPlayerWindow::Render(std::vector<uint32_t>& out) {
    // Draws the whole picture anew each time; finding out what changed is left to ReportChanges.
    const int w = GetWidth(), h = GetHeight();
    swf::Renderer renderer(out, w, h);
    renderer.Clear(_transparent ? 0u : 0xFF000000u | static_cast<uint32_t>(_background & 0xFFFFFF));
    if (!_movie)
        return;
    // The stage is scaled to fit the window, keeping its proportions, and centred.
    const double stageW = (_movie->frameSize.xMax - _movie->frameSize.xMin) / 20.0;
    const double stageH = (_movie->frameSize.yMax - _movie->frameSize.yMin) / 20.0;
    double scale = 1;
    if (stageW > 0 && stageH > 0)
        scale = std::min(w / stageW, h / stageH);
    swf::Matrix stage;
    stage.a = stage.d = scale / 20.0;
    // The last term moves the stage's own left edge, which need not be 0, to the start of the
    // centred area. The next line does the same for the top.
    stage.tx = (w - std::max(stageW, 0.0) * scale) / 2 - _movie->frameSize.xMin * scale / 20.0;
    stage.ty = (h - std::max(stageH, 0.0) * scale) / 2 - _movie->frameSize.yMin * scale / 20.0;
    for (const auto& [depth, placed] : _display) {
        const swf::Matrix m = stage * placed.matrix;
        // Only shapes and texts draw themselves. A bitmap placed directly matches neither lookup
        // and is passed over.
        auto shape = _movie->shapes.find(placed.character);
        if (shape != _movie->shapes.end()) {
            renderer.DrawShape(shape->second, *_movie, m, placed.colorTransform);
            continue;
        }
        auto text = _movie->texts.find(placed.character);
        if (text != _movie->texts.end()) {
            const swf::EditText& field = text->second;
            std::string value = field.initialText;
            // A field bound to a variable shows the variable even when it is undefined, as empty
            // text. ApplyFrame has already seeded it with the initial text where needed.
            if (!field.variable.empty() && _avm) {
                swf::Value v = _avm->GetVariable(field.variable);
                value = v.type == swf::Value::Type::Undefined ? std::string() : _avm->ToString(v);
            }
            _text.Draw(renderer, field, value, m, placed.colorTransform);
        }
    }
}

// Compares two pictures in tiles of kTile pixels, joins changed neighbours in a row into runs, and
// stretches a run downwards while the next row has one of the same width. If tiles 2 to 4 changed
// in two rows, the listener hears of one rectangle instead of six.
void SwfPlayerWindow::ReportChanges(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after) {
    const int w = GetWidth(), h = GetHeight();
    const int tilesX = (w + kTile - 1) / kTile, tilesY = (h + kTile - 1) / kTile;
    struct Open {
        int x0, x1, y0, y1;
    };
    std::vector<Open> open, next;
    std::vector<Open> done;
    for (int ty = 0; ty < tilesY; ++ty) {
        const int y0 = ty * kTile, y1 = std::min(h, y0 + kTile);
        std::vector<bool> changed(tilesX, false);
        for (int y = y0; y < y1; ++y) {
            // Pixel rows are stored bottom-up while rectangles count from the top, so window row 0
            // is the last row of the buffer.
            const size_t row = static_cast<size_t>(h - 1 - y) * w;
            for (int tx = 0; tx < tilesX; ++tx) {
                if (changed[tx])
                    continue;
                const int x0 = tx * kTile, x1 = std::min(w, x0 + kTile);
                if (!std::equal(before.begin() + row + x0, before.begin() + row + x1, after.begin() + row + x0))
                    changed[tx] = true;
            }
        }
        next.clear();
        for (int tx = 0; tx < tilesX;) {
            if (!changed[tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < tilesX && changed[end])
                ++end;
            // The last tile may be narrower than kTile, hence the min, which keeps the rectangle
            // inside the window.
            const int x0 = tx * kTile, x1 = std::min(w, end * kTile);
            // Both edges must match. A run that grew or shrank starts a new rectangle, so the
            // results stay exact rows of tiles.
            auto same = std::find_if(open.begin(), open.end(), [&](const Open& o) { return o.x0 == x0 && o.x1 == x1; });
            if (same != open.end()) {
                same->y1 = y1;
                next.push_back(*same);
                open.erase(same);
            } else {
                next.push_back({x0, x1, y0, y1});
            }
            tx = end;
        }
        // What is still in open found no continuation in this row and is finished. The runs of
        // this row take its place as candidates for the next.
        done.insert(done.end(), open.begin(), open.end());
        open.swap(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    // Listeners are told only after all comparing is done. One that calls back and causes another
    // render then cannot disturb the comparison.
    for (const Open& o : done) {
        FlashNotifyUpdateRect n;
        n.left = o.x0;
        n.top = o.y0;
        n.right = o.x1;
        n.bottom = o.y1;
        Notify(n.header, FlashNotify::UpdateRect);
    }
}

bool SwfPlayerWindow::NeedsRender() const {
    return _dirty || (_avm && _avm->ChangeCount() != _renderedChanges);
}

void SwfPlayerWindow::Settle() {
    if (!NeedsRender())
        return;
    // The count and the flag are settled before rendering and reporting. A change made by a
    // listener during the report then shows up as new and is rendered in the next round; recorded
    // afterwards, it would be lost.
    if (_avm)
        _renderedChanges = _avm->ChangeCount();
    _dirty = false;
    Render(_scratch);
    // An equal picture produces no notification, though the movie may have changed.
    if (_scratch == _picture)
        return;
    // After the swap _scratch holds the old picture, and its memory is reused by the next render.
    _picture.swap(_scratch);
    ReportChanges(_scratch, _picture);
}

void SwfPlayerWindow::NotifyPaint() {
    FlashNotifyPaint n;
    // Lends out the live buffer, which later renders reuse, so it is valid only while the listener
    // runs.
    n.bits = reinterpret_cast<const uint8_t*>(_picture.data());
    n.width = GetWidth();
    n.height = GetHeight();
    Notify(n.header, FlashNotify::Paint);
}

// ---------------------------------------------------------------- messages

intptr_t SwfPlayerWindow::WindowProc(unsigned message, uintptr_t wParam, intptr_t lParam) {
    (void)wParam;
    Busy busy(*this);
    auto* asInt = reinterpret_cast<FlashMsgInt*>(lParam);
    auto* asText = reinterpret_cast<FlashMsgText*>(lParam);
    auto answer = [](auto* data, FlashResult r) {
        if (data)
            data->result = r;
    };
    // The answer for messages that do something only with a movie; they still fill in a value,
    // such as frame 0, when there is none.
    const FlashResult noMovie = _movie ? kFlashOk : kFlashNotLoaded;
    switch (message) {
    case FlashMsg::Paint:
        EnterFirstFrame();
        Settle();
        NotifyPaint();
        break;
    case FlashMsg::GetFrameBitmap: {
        auto* b = reinterpret_cast<FlashMsgBitmap*>(lParam);
        if (!b)
            break;
        EnterFirstFrame();
        // Brings _picture up to date within the message; waiting for the guard's end would hand
        // out the previous picture.
        Settle();
        b->bitmap = FlashBitmap::Create(GetWidth(), GetHeight(), _picture);
        b->result = b->bitmap ? kFlashOk : kFlashFail;
        break;
    }
    case FlashMsg::Back:
        PrevFrame();
        RunActions();
        break;
    case FlashMsg::Forward:
        NextFrame();
        RunActions();
        break;
    case FlashMsg::Rewind:
        // Rewinding leaves playing or stopped as it was, whereas Back and Forward stop the movie.
        Seek(0);
        RunActions();
        break;
    case FlashMsg::GotoFrame:
        if (!asInt)
            break;
        Seek(asInt->value);
        RunActions();
        answer(asInt, noMovie);
        break;
    case FlashMsg::GetCurrentFrame:
        if (!asInt)
            break;
        // Catches up with the clock first, so a host that only polls this value still sees the
        // movie advance. Frames count from 0.
        Pump();
        asInt->value = _movie ? std::max(_frame, 0) : 0;
        answer(asInt, noMovie);
        break;
    case FlashMsg::IsPlaying:
        if (!asInt)
            break;
        Pump();
        // True is answered as -1, here and for GetLoop.
        asInt->value = _movie && _playing ? -1 : 0;
        answer(asInt, noMovie);
        break;
    case FlashMsg::GetTotalFrames:
        if (!asInt)
            break;
        asInt->value = TotalFrames();
        answer(asInt, noMovie);
        break;
    case FlashMsg::PutQuality:
        if (!asInt)
            break;
        _quality = asInt->value;
        answer(asInt, kFlashOk);
        break;
    case FlashMsg::PutBackgroundColor:
        if (!asInt)
            break;
        _background = asInt->value & 0xFFFFFF;
        _dirty = true;
        answer(asInt, kFlashOk);
        break;
    case FlashMsg::GetBackgroundColor:
        if (!asInt)
            break;
        asInt->value = _background;
        answer(asInt, kFlashOk);
        break;
    case FlashMsg::PutLoop:
        if (!asInt)
            break;
        _loop = asInt->value != 0;
        answer(asInt, kFlashOk);
        break;
    case FlashMsg::GetLoop:
        if (!asInt)
            break;
        asInt->value = _loop ? -1 : 0;
        answer(asInt, kFlashOk);
        break;
    case FlashMsg::LoadMovie:
        if (!asText)
            break;
        answer(asText, asText->text ? LoadMovie(asText->text) : kFlashInvalidArg);
        break;
    case FlashMsg::PutWMode: {
        if (!asText)
            break;
        // The names are compared exactly, case included. An unknown mode keeps the current one and
        // answers kFlashInvalidArg.
        const std::string mode = asText->text ? asText->text : "";
        FlashResult r = kFlashOk;
        if (mode == "Transparent")
            _transparent = true;
        else if (mode == "Window" || mode == "Opaque")
            _transparent = false;
        else
            r = kFlashInvalidArg;
        _dirty = true;
        answer(asText, r);
        break;
    }
    case FlashMsg::PutFlashVars:
        if (!asText)
            break;
        SetFlashVars(asText->text ? asText->text : "");
        answer(asText, kFlashOk);
        break;
    case FlashMsg::PutFlashVarsW: {
        auto* w = reinterpret_cast<FlashMsgWideText*>(lParam);
        if (!w)
            break;
        SetFlashVars(w->text ? TextConvert::ToUtf8(w->text) : std::string());
        answer(w, kFlashOk);
        break;
    }
    case FlashMsg::PutAllowScriptAccess: {
        if (!asText)
            break;
        const std::string access = asText->text ? asText->text : "";
        // Any text other than exactly "never" leaves script access on. The flag governs calls from
        // the movie to the host, not those the host makes through CallFunction.
        _scriptAccess = access != "never";
        answer(asText, kFlashOk);
        break;
    }
    default:
        // Mouse and keys: the subset has no buttons, so they change nothing.
        break;
    }
    return 0;
}
