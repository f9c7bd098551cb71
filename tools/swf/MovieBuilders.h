#pragma once
// The two kinds of movie the tool makes: page movies (one page per frame, talking to the game
// through ExternalInterface) and frame-strip movies (one picture per frame, for images drawn
// from movies).
#include <cstdint>
#include <string>
#include <vector>

#include "SwfWriter.h"

namespace swfw {

// A picture: width x height values of 0xAARRGGBB, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

struct PageText {
    std::string key; // asked for with GetDialogText
    int x = 0, y = 0, width = 200, height = 40;
    int fontPx = 18;
    Rgba color;
    int align = 0; // 0 left, 1 right, 2 centre
};

struct Page {
    const Picture* picture = nullptr;
    std::vector<PageText> texts;
};

// Every page: stops, asks for each of its texts with ExternalInterface.call("GetDialogText",
// key) and shows the answer, then calls "RequestNextPage" with "page=N" (N from 1), the last
// page with "page=FinalPage". The movie turns a page when the host calls "AcceptedNextPage" or
// "AcceptedPrevPage". The stage has the size of the first page.
std::vector<uint8_t> BuildPageMovie(const std::vector<Page>& pages, double frameRate, bool compress);

struct StripLabel {
    std::string variable; // the movie variable shown
    int x = 0, y = 0, width = 100, height = 30;
    int fontPx = 18;
    Rgba color;
    int align = 0;
};

// One frame per picture (each shown `repeat` frames), labels on every frame. The stage has
// the size of the first picture. Nothing stops the movie: it plays to its end (or loops).
std::vector<uint8_t> BuildStripMovie(const std::vector<const Picture*>& frames, int repeat,
                                     const std::vector<StripLabel>& labels, double frameRate, bool compress);

} // namespace swfw
