#pragma once
// A parsed SWF movie of the subset the player plays (see README.md beside this file): the
// header, the characters (bitmaps, shapes, edit texts) and, per frame, the display-list changes,
// the actions and the label. Parsing checks every read; a movie that breaks any rule of the
// subset is refused as a whole.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/swf/SwfTypes.h"

namespace swf {

struct ControlTag {
    bool remove = false;
    uint16_t depth = 0;   // for a removal
    PlaceObject place;    // for a placement
};

using ActionBlock = std::shared_ptr<const std::vector<uint8_t>>;

struct Frame {
    std::vector<ControlTag> control;
    std::vector<ActionBlock> actions;
    std::string label;
};

class Movie {
public:
    // Limits of the subset.
    static constexpr size_t kMaxMovieBytes = 64u * 1024 * 1024;
    static constexpr int kMaxBitmapSide = 8192;
    static constexpr size_t kMaxBitmapPixels = 32u * 1024 * 1024; // all bitmaps of a movie together
    static constexpr size_t kMaxEdges = 1u << 20;                  // all shapes together

    // Null with the reason in error when the movie is refused.
    static std::unique_ptr<Movie> Parse(const uint8_t* data, size_t size, std::string& error);

    int version = 0;
    Rect frameSize;
    double frameRate = 12;   // frames per second
    int declaredFrames = 0;
    bool hasBackground = false;
    Rgba background{255, 255, 255, 255};
    std::vector<Frame> frames;
    std::map<std::string, int> labels; // label -> frame
    std::map<uint16_t, Bitmap> bitmaps;
    std::map<uint16_t, Shape> shapes;
    std::map<uint16_t, EditText> texts;
    // Names of the tag kinds that were skipped, for the one log line per movie.
    std::set<std::string> skipped;

    int FrameCount() const { return static_cast<int>(frames.size()); }
    // -1 when no frame has the label (matched exactly, then ignoring case).
    int FindLabel(const std::string& label) const;
    bool HasCharacter(uint16_t id) const { return bitmaps.count(id) || shapes.count(id) || texts.count(id); }
};

// Inflates a zlib stream into exactly `expected` bytes; false when the stream is broken, ends
// early or (with exact) goes on past them. Without exact a longer stream is cut there.
bool Inflate(const uint8_t* data, size_t size, size_t expected, std::vector<uint8_t>& out, bool exact);

} // namespace swf
