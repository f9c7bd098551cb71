/*
 * Turns pictures and texts into finished movies by driving one local Writer per call: definitions,
 * depth changes and actions go in first, a ShowFrame closes each frame, and Finish returns the
 * bytes. Both builders keep the picture at one depth and the texts at higher ones, so the texts
 * draw over it. What is placed stays from frame to frame, so a depth is emptied before something
 * new goes there. Input that the checks refuse throws, and the half-built movie is dropped with
 * its Writer.
 */
#include "MovieBuilders.h"

#include <map>
#include <stdexcept>

namespace swfw {

namespace {

constexpr uint16_t kPictureDepth = 1;
constexpr uint16_t kTextDepth = 10;

// The cache key is the address, not the pixels: one Picture used on five pages is defined once,
// while two equal copies are defined twice.
uint16_t PictureShape(Writer& w, std::map<const Picture*, uint16_t>& shapes, const Picture* p) {
    auto it = shapes.find(p);
    if (it != shapes.end())
        return it->second;
    const uint16_t bitmap = w.DefineBitmap(p->argb, p->width, p->height);
    const uint16_t shape = w.DefineBitmapRect(bitmap, p->width, p->height);
    shapes[p] = shape;
    return shape;
}

// The edit-text field of a page text or strip label: its box and looks.
template <class Text>
Writer::TextField Field(const Text& t) {
    Writer::TextField f;
    f.x = t.x;
    f.y = t.y;
    f.width = t.width;
    f.height = t.height;
    f.fontPx = t.fontPx;
    f.color = t.color;
    f.align = t.align;
    return f;
}

} // namespace

std::vector<uint8_t> BuildPageMovie(const std::vector<Page>& pages, double frameRate, bool compress) {
    if (pages.empty() || !pages[0].picture)
        throw std::invalid_argument("a page movie needs at least one page");
    Writer w(pages[0].picture->width, pages[0].picture->height, frameRate);
    std::map<const Picture*, uint16_t> shapes;
    uint16_t font = 0;
    size_t previousTexts = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const Page& page = pages[i];
        if (!page.picture)
            throw std::invalid_argument("a page has no picture");
        const uint16_t shape = PictureShape(w, shapes, page.picture);
        // Ids start at 1, so 0 means that no font is defined yet; later pages share the first one.
        if (!page.texts.empty() && font == 0)
            font = w.DefineDeviceFont("_sans");
        if (i > 0)
            w.Remove(kPictureDepth);
        // Counts the texts of the page before, not of this one: three texts there empty depths 10,
        // 11 and 12.
        for (size_t k = 0; k < previousTexts; ++k)
            w.Remove(static_cast<uint16_t>(kTextDepth + k));
        w.Place(kPictureDepth, shape);
        Actions a;
        if (i == 0) {
            // Action 0x04 goes to the next frame and 0x05 to the previous one.
            a.AddCallback("AcceptedNextPage", Actions().Op(0x04));
            a.AddCallback("AcceptedPrevPage", Actions().Op(0x05));
        }
        a.Stop();
        for (size_t k = 0; k < page.texts.size(); ++k) {
            const PageText& t = page.texts[k];
            Writer::TextField f = Field(t);
            f.variable = "t" + std::to_string(i + 1) + "_" + std::to_string(k + 1);
            w.Place(static_cast<uint16_t>(kTextDepth + k), w.DefineEditText(font, f));
            // The call leaves its answer on the stack, and SetVariable stores it in the variable
            // that the field displays.
            a.ExternalCall("GetDialogText", {t.key}).SetVariable(f.variable);
        }
        previousTexts = page.texts.size();
        const bool last = i + 1 == pages.size();
        // Three pages send page=1, page=2 and page=FinalPage; a single page sends only the last
        // form.
        a.ExternalCall("RequestNextPage", {last ? std::string("page=FinalPage") : "page=" + std::to_string(i + 1)});
        // Pops the unused result of the call.
        a.Op(0x17);
        w.DoAction(a);
        w.ShowFrame();
    }
    return w.Finish(compress);
}

std::vector<uint8_t> BuildStripMovie(const std::vector<const Picture*>& frames, int repeat,
                                     const std::vector<StripLabel>& labels, double frameRate, bool compress) {
    if (frames.empty() || !frames[0])
        throw std::invalid_argument("a strip movie needs at least one picture");
    // Multiplies in 64 bits so that a huge repeat cannot overflow before the comparison.
    if (repeat < 1 || static_cast<long long>(repeat) * static_cast<long long>(frames.size()) > 16000)
        throw std::invalid_argument("a strip movie holds 1 to 16000 frames");
    Writer w(frames[0]->width, frames[0]->height, frameRate);
    std::map<const Picture*, uint16_t> shapes;
    uint16_t font = labels.empty() ? 0 : w.DefineDeviceFont("_sans");
    const Picture* shown = nullptr;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!frames[i])
            throw std::invalid_argument("a frame has no picture");
        // A run of the same picture needs no tags: A, A, B places A, leaves it for the second
        // frame, then swaps in B.
        if (frames[i] != shown) {
            const uint16_t shape = PictureShape(w, shapes, frames[i]);
            if (shown)
                w.Remove(kPictureDepth);
            w.Place(kPictureDepth, shape);
            shown = frames[i];
        }
        // Labels are placed once and stay, because later frames only empty the picture's depth.
        if (i == 0) {
            for (size_t k = 0; k < labels.size(); ++k) {
                Writer::TextField f = Field(labels[k]);
                f.multiline = false;
                f.wordWrap = false;
                f.variable = labels[k].variable;
                w.Place(static_cast<uint16_t>(kTextDepth + k), w.DefineEditText(font, f));
            }
        }
        for (int r = 0; r < repeat; ++r)
            w.ShowFrame();
    }
    return w.Finish(compress);
}

} // namespace swfw
