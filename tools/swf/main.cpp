// orvex-swf: makes the SWF movies of the game's data (page movies and frame strips) from PNG
// pictures. Run with --help for the command line.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MovieBuilders.h"
#include "platform/AtomicFile.h"

namespace {

// Printed to stdout for --help and to stderr after a command line error. The defaults and accepted
// values named here are typed by hand, so a change to the option handling or starting values in
// Run needs the same change here.
const char kUsage[] =
    "usage:\n"
    "  orvex-swf pages -o OUT.swf [options] --page IMAGE [--text KEY:X,Y,W,H]... [--page IMAGE ...]\n"
    "  orvex-swf strip -o OUT.swf [options] [--repeat N] [--label VAR:X,Y,W,H]... IMAGE...\n"
    "\n"
    "pages  A page movie: one page per frame, each showing its picture. A page stops, asks the\n"
    "       game for each of its texts with ExternalInterface.call(\"GetDialogText\", KEY) and\n"
    "       shows the answer in the box X,Y,W,H (pixels), then calls \"RequestNextPage\" with\n"
    "       \"page=N\" (\"page=FinalPage\" on the last page). It turns when the game calls\n"
    "       \"AcceptedNextPage\" or \"AcceptedPrevPage\". The stage has the first page's size.\n"
    "strip  A frame strip: one frame per IMAGE (each shown N frames with --repeat), for\n"
    "       \"renderswf://\" images and full-screen movies. --label shows the movie variable VAR\n"
    "       (for example \"frame\", which the image renderer sets) in the box on every frame.\n"
    "\n"
    "options:\n"
    "  -o, --output FILE    the movie to write (replaced atomically)\n"
    "  --rate FPS           frame rate (default 24)\n"
    "  --plain              write an uncompressed movie (FWS); default zlib-compressed (CWS)\n"
    "  --font-size PX       text size of the --text and --label boxes that follow (default 18)\n"
    "  --text-color RRGGBB  their colour (default 000000)\n"
    "  --align left|center|right  their alignment (default left)\n"
    "  -h, --help           this text\n"
    "\n"
    "IMAGE is any picture SDL_image reads (PNG above all). Exit status: 0 written, 1 failed,\n"
    "2 bad command line.\n";

// Thrown for mistakes in the command line, as opposed to failures while working. main tells the
// two apart by this type: Usage ends with status 2 and the help text, other exceptions with status
// 1 and the message alone.
struct Usage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The name becomes a text's key or a label's variable, depending on the option. After ParseBox, w
// and h are at least 1, while x and y may be negative.
struct Box {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

// NAME:X,Y,W,H
Box ParseBox(const std::string& text) {
    // Splits at the last colon, so the name may hold colons itself: "a:b:1,2,30,40" gives the name
    // "a:b" and the box 1,2,30,40. A colon in first place would leave the name empty and is
    // refused.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        throw Usage("expected NAME:X,Y,W,H, got \"" + text + "\"");
    Box b;
    b.name = text.substr(0, colon);
    int consumed = 0;
    // %n stores how many characters the four numbers took, and the character after them must be
    // the terminating zero. "T:1,2,30,40px" reads four numbers but stops at the "p", so it is
    // refused. consumed is set only once all four have matched, which is why the count is tested
    // first.
    if (std::sscanf(text.c_str() + colon + 1, "%d,%d,%d,%d%n", &b.x, &b.y, &b.w, &b.h, &consumed) != 4 ||
        text[colon + 1 + consumed] != 0 || b.w < 1 || b.h < 1)
        throw Usage("expected NAME:X,Y,W,H with a positive size, got \"" + text + "\"");
    return b;
}

// Accepts a whole decimal number from lo to hi, both included; what names the value in the error
// message.
int ParseInt(const std::string& text, int lo, int hi, const char* what) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // An empty string needs its own test, because strtol then returns 0 with end already at the
    // terminator. "12px" fails on *end, and a number too big for long is clamped by strtol and
    // fails the range test.
    if (text.empty() || *end || v < lo || v > hi)
        throw Usage(std::string("bad ") + what + ": \"" + text + "\"");
    return static_cast<int>(v);
}

swfw::Picture LoadPicture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        throw std::runtime_error("cannot read the picture " + path + ": " + IMG_GetError());
    // Describes 32-bit pixels with alpha in the top byte, then red, green and blue, so opaque red
    // is 0xFFFF0000. Masks and shifts state the same layout twice and must change together.
    SDL_PixelFormat format = {};
    format.BitsPerPixel = 32;
    format.BytesPerPixel = 4;
    format.Rmask = 0x00FF0000;
    format.Gmask = 0x0000FF00;
    format.Bmask = 0x000000FF;
    format.Amask = 0xFF000000;
    format.Rshift = 16;
    format.Gshift = 8;
    format.Bshift = 0;
    format.Ashift = 24;
    format.alpha = 255;
    SDL_Surface* argb = SDL_ConvertSurface(loaded, &format, SDL_SWSURFACE);
    // Released before the result is tested, so the source surface is also freed when the
    // conversion fails.
    SDL_FreeSurface(loaded);
    if (!argb)
        throw std::runtime_error("cannot convert the picture " + path);
    swfw::Picture p;
    p.width = argb->w;
    p.height = argb->h;
    p.argb.resize(static_cast<size_t>(p.width) * p.height);
    // Copies row by row because pitch, the byte distance between surface rows, can be larger than
    // width * 4, while p.argb holds its rows without gaps.
    SDL_LockSurface(argb);
    for (int y = 0; y < p.height; ++y)
        std::memcpy(&p.argb[static_cast<size_t>(y) * p.width], static_cast<uint8_t*>(argb->pixels) + y * argb->pitch,
                    static_cast<size_t>(p.width) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return p;
}

int Run(int argc, char** argv) {
    if (argc < 2)
        throw Usage("no command");
    // The command must come first, since it decides which options the loop below accepts.
    const std::string command = argv[1];
    if (command == "-h" || command == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command != "pages" && command != "strip")
        throw Usage("unknown command \"" + command + "\"");
    std::string output;
    double rate = 24;
    bool compress = true;
    int fontPx = 18, repeat = 1, align = 0;
    swfw::Rgba color;
    // Owns each loaded picture under its path. The builders get plain pointers into it, so it has
    // to outlive the calls that build the movie.
    std::map<std::string, std::unique_ptr<swfw::Picture>> pictures;
    // Parsing only records paths, each with the texts of its page; pictures are loaded after the
    // whole command line has been accepted.
    std::vector<std::pair<std::string, std::vector<swfw::PageText>>> pages;
    std::vector<std::string> frames;
    std::vector<swfw::StripLabel> labels;
    // A page text or strip label in the box, with the looks the options so far give.
    auto place = [&](auto& text, const Box& b) {
        text.x = b.x;
        text.y = b.y;
        text.width = b.w;
        text.height = b.h;
        text.fontPx = fontPx;
        text.color = color;
        text.align = align;
    };
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument, whatever it looks like, and moves i past it so that the loop
        // doesn't read it as an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw Usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "-o" || arg == "--output") {
            output = value();
        } else if (arg == "--rate") {
            rate = ParseInt(value(), 1, 120, "frame rate");
        } else if (arg == "--plain") {
            compress = false;
        } else if (arg == "--font-size") {
            fontPx = ParseInt(value(), 1, 400, "font size");
        } else if (arg == "--text-color") {
            const std::string v = value();
            unsigned rgb = 0;
            int consumed = 0;
            // consumed catches input that stops being hexadecimal early: "12G456" yields one
            // number but uses only 2 of the 6 characters.
            if (v.size() != 6 || std::sscanf(v.c_str(), "%6x%n", &rgb, &consumed) != 1 || consumed != 6)
                throw Usage("bad colour: \"" + v + "\" (RRGGBB)");
            // The casts keep the low byte of each shift: FF8000 gives FF, then 80 from FF80, then
            // 00.
            color = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
        } else if (arg == "--align") {
            const std::string v = value();
            // The numbers don't follow the order in the help text: right is 1 and center is 2.
            if (v == "left") align = 0;
            else if (v == "right") align = 1;
            else if (v == "center") align = 2;
            else throw Usage("bad alignment: \"" + v + "\"");
        } else if (arg == "--page" && command == "pages") {
            pages.push_back({value(), {}});
        } else if (arg == "--text" && command == "pages") {
            if (pages.empty())
                throw Usage("--text before the first --page");
            Box b = ParseBox(value());
            swfw::PageText t;
            t.key = b.name;
            place(t, b);
            // A text belongs to the latest --page before it, so the order of arguments matters.
            pages.back().second.push_back(t);
        } else if (arg == "--repeat" && command == "strip") {
            repeat = ParseInt(value(), 1, 16000, "repeat count");
        } else if (arg == "--label" && command == "strip") {
            Box b = ParseBox(value());
            swfw::StripLabel l;
            l.variable = b.name;
            place(l, b);
            labels.push_back(l);
        } else if (!arg.empty() && arg[0] != '-' && command == "strip") {
            frames.push_back(arg);
        } else {
            throw Usage("unknown option \"" + arg + "\" for " + command);
        }
    }
    if (output.empty())
        throw Usage("no output file (-o)");
    // Loads a picture at its first use and returns the same pointer for a repeated path, so a
    // frame listed ten times is read once.
    auto picture = [&pictures](const std::string& path) {
        auto& slot = pictures[path];
        if (!slot)
            slot = std::make_unique<swfw::Picture>(LoadPicture(path));
        return slot.get();
    };
    std::vector<uint8_t> movie;
    if (command == "pages") {
        if (pages.empty())
            throw Usage("no --page");
        std::vector<swfw::Page> built;
        for (auto& [path, texts] : pages)
            built.push_back({picture(path), texts});
        movie = swfw::BuildPageMovie(built, rate, compress);
    } else {
        if (frames.empty())
            throw Usage("no pictures");
        std::vector<const swfw::Picture*> built;
        for (const std::string& path : frames)
            built.push_back(picture(path));
        movie = swfw::BuildStripMovie(built, repeat, labels, rate, compress);
    }
    // The movie is complete in memory by now, so a picture that can't be read ends the run before
    // the output file is touched.
    if (!AtomicFile::WriteWhole(output, movie.data(), movie.size()))
        throw std::runtime_error("cannot write " + output);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        // Usage has to be caught first: it derives from std::exception, and the general handler
        // would otherwise take it and return 1 without the help text.
        return Run(argc, argv);
    } catch (const Usage& e) {
        std::fprintf(stderr, "orvex-swf: %s\n\n%s", e.what(), kUsage);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvex-swf: %s\n", e.what());
        return 1;
    }
}
