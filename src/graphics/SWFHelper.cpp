#include "graphics/SWFHelper.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/Format.h"
#include "core/NumberConvert.h"
#include "core/TextConvert.h"
#include "graphics/Canvas.h"
#include "platform/FlashBitmap.h"
#include "platform/FlashInvoke.h"
#include "platform/FlashKit.h"
#include "platform/FlashWindows.h"

namespace {

constexpr size_t kSchemeLength = 12; // "renderswf://"
// The longest row of a side-by-side strip. At 4 bytes a pixel that is 16383 pixels; a wider strip
// is stacked instead.
constexpr int kMaxRowBytes = 65535;

// The number right after name in the options (as _wtoi reads it), or fallback when absent.
int OptionNumber(const std::u16string& options, const std::u16string& name, int fallback) {
    const size_t at = options.find(name);
    if (at == std::u16string::npos)
        return fallback;
    size_t i = at + name.size();
    while (i < options.size() && (options[i] == u' ' || options[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < options.size() && (options[i] == u'-' || options[i] == u'+'))
        negative = options[i++] == u'-';
    // Capped at every digit, so a long number cannot overflow. The cap is one above INT_MAX so
    // that -2147483648 can still be read; ClampToInt brings a positive value back into range.
    long long value = 0;
    for (; i < options.size() && options[i] >= u'0' && options[i] <= u'9'; ++i)
        value = std::min<long long>(value * 10 + (options[i] - u'0'), INT_MAX + 1LL);
    // A name that is present but has no digits after it gives 0, not the fallback.
    return NumberConvert::ClampToInt(negative ? -value : value);
}

// The text after name up to the next "&" ("" when absent).
std::u16string OptionText(const std::u16string& options, const std::u16string& name) {
    const size_t at = options.find(name);
    if (at == std::u16string::npos)
        return {};
    const size_t start = at + name.size();
    const size_t end = options.find(u'&', start);
    return options.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
}


} // namespace

// ---------------------------------------------------------------- shared parts

FlashHwnd CreateFlashRendererWindow(int width, int height) {
    if (!FlashKit::IsLoaded())
        return 0;
    return FlashWindows::CreateWindowEx(0, kFlashWindowClass, "", kFlashStyleChild, 0, 0, width, height, 0);
}

// The message carries the address of a local struct into which the answer is written, so this
// relies on the send returning only after the message was handled.
FlashResult SendFlashValue(FlashHwnd window, unsigned message, int32_t value) {
    FlashMsgInt m;
    m.value = value;
    FlashWindows::SendMessage(window, message, 0, reinterpret_cast<intptr_t>(&m));
    return m.result;
}

FlashResult SendFlashText(FlashHwnd window, unsigned message, const char* text) {
    FlashMsgText m;
    m.text = text;
    FlashWindows::SendMessage(window, message, 0, reinterpret_cast<intptr_t>(&m));
    return m.result;
}

int32_t QueryFlashValue(FlashHwnd window, unsigned message, int32_t fallback) {
    FlashMsgInt m;
    FlashWindows::SendMessage(window, message, 0, reinterpret_cast<intptr_t>(&m));
    return FlashFailed(m.result) ? fallback : m.value;
}

void OnFullScreenFlashPaint(FlashHwnd window, void* user, FlashNotifyHeader* notification) {
    (void)window;
    // The code is checked before the cast below, because only a Paint notification has the larger
    // struct behind its header.
    if (!user || !notification || notification->code != FlashNotify::Paint)
        return;
    auto* paint = reinterpret_cast<FlashNotifyPaint*>(notification);
    auto* slot = static_cast<FlashPaintedPicture*>(user);
    // Only the pointer is stored and no pixels are copied, so the slot is usable just as long as
    // the sender keeps the picture.
    slot->bits = paint->bits;
    slot->width = paint->width;
    slot->height = paint->height;
}

// Expects 4 bytes a pixel in the order blue, green, red, alpha, with rows packed without padding
// and the bottom row first.
void CopyBottomUpPart(const uint8_t* bits, int pictureW, int pictureH, int sx, int sy, int w, int h,
                      SDL_Surface* surface, int dx, int dy) {
    if (!surface || !bits || pictureW < 1 || pictureH < 1)
        return;
    // Clip the part to the picture, then to the surface, moving both corners alike.
    int left = std::max({sx, 0, sx - dx}), top = std::max({sy, 0, sy - dy});
    // With sx 0, w 100, a picture 80 wide, a surface 50 wide and dx 10 this is min(100, 80, 40) =
    // 40, so source columns 0 to 39 land on 10 to 49.
    int right = std::min({sx + w, pictureW, sx + surface->w - dx});
    int bottom = std::min({sy + h, pictureH, sy + surface->h - dy});
    if (left >= right || top >= bottom)
        return;
    const SDL_PixelFormat* f = surface->format;
    // With these masks a little-endian machine stores a pixel in the same byte order as the
    // source, so whole rows can be copied. Without an alpha mask the fourth byte is simply unused.
    const bool direct = f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
                        f->Bmask == 0x000000FFu && (f->Amask == 0xFF000000u || f->Amask == 0);
    const bool lock = SDL_MUSTLOCK(surface);
    if (lock && SDL_LockSurface(surface) != 0)
        return;
    for (int y = top; y < bottom; ++y) {
        // Flips the rows: in a picture 60 high, y 0 reads stored row 59.
        const uint8_t* src = bits + (static_cast<size_t>(pictureH - 1 - y) * pictureW + left) * 4;
        // Steps by pitch, not by width, since surface rows may be padded.
        uint8_t* dst = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y - sy + dy) * surface->pitch;
        // Turns the clipped source column into a surface column: sx 10 and dx -4 give left 14 and
        // tx0 = 14 - 10 - 4 = 0.
        const int tx0 = left - sx + dx, count = right - left;
        if (direct) {
            std::memcpy(dst + tx0 * 4, src, static_cast<size_t>(count) * 4);
            continue;
        }
        for (int i = 0; i < count; ++i, src += 4) {
            const Uint32 v = SDL_MapRGBA(surface->format, src[2], src[1], src[0], src[3]);
            uint8_t* d = dst + (tx0 + i) * f->BytesPerPixel;
            switch (f->BytesPerPixel) {
            case 1: *d = static_cast<uint8_t>(v); break;
            case 2: *reinterpret_cast<Uint16*>(d) = static_cast<Uint16>(v); break;
            case 3:
                // There is no 3-byte integer to store through, so the pixel is written byte by
                // byte, lowest first.
                d[0] = static_cast<uint8_t>(v);
                d[1] = static_cast<uint8_t>(v >> 8);
                d[2] = static_cast<uint8_t>(v >> 16);
                break;
            default: std::memcpy(d, &v, 4); break;
            }
        }
    }
    if (lock)
        SDL_UnlockSurface(surface);
}

void CopyRowsBottomUp(int width, SDL_Surface* surface, int x, int y, const uint8_t* bits, int rows) {
    CopyBottomUpPart(bits, width, rows, 0, 0, width, rows, surface, x, y);
}

// ---------------------------------------------------------------- movie images

SDL_Surface* SWFHelperLoadAsSDLSurface(const std::u16string& path) {
    if (!FlashKit::IsLoaded())
        return nullptr;
    const size_t scheme = path.find(u"renderswf://");
    if (scheme == std::u16string::npos)
        return nullptr;
    const std::u16string rest = path.substr(scheme + kSchemeLength);
    const size_t question = rest.find(u'?');
    // Without a "?" question is npos, and substr then takes all of rest.
    const std::u16string movie = rest.substr(0, question);
    std::u16string options = question == std::u16string::npos ? u"cfg=cfg/renderswf.cfg" : rest.substr(question + 1);

    if (options.find(u"cfg=") != std::u16string::npos) {
        const std::u16string file = OptionText(options, u"cfg=");
        std::u16string section = OptionText(options, u"section=");
        if (options.find(u"section=") == std::u16string::npos)
            section = u"variables";
        // File and section must be read before the options are cleared. From here on only the
        // section's values count: a width given in the path next to cfg= is dropped.
        ConfigFile config(file);
        options.clear();
        // Builds "key=value&" pairs, the form that OptionNumber and OptionText read and that is
        // sent to the movie as its variables.
        for (const std::u16string& key : config.GetKeysInSection(section))
            options += key + u"=" + FlashInvoke::EncodeVariable(config.Value(section, key, u"NoDefault").Text()) + u"&";
    }
    int width = OptionNumber(options, u"width=", 80);
    int height = OptionNumber(options, u"height=", 60);
    // Also catches a value without digits, which OptionNumber reads as 0.
    if (width < 1)
        width = 80;
    if (height < 1)
        height = 60;

    const FlashHwnd window = CreateFlashRendererWindow(width, height);
    if (!window)
        return nullptr;
    Debug log;
    const std::string narrowOptions = TextConvert::ToUtf8(options);
    // A refused setting is logged and the work goes on; among the messages only a failed LoadMovie
    // gives up.
    if (FlashFailed(SendFlashText(window, FlashMsg::PutFlashVars, narrowOptions.c_str())))
        log.DebugVar2(1, u"Failed to send parameters to the SWFHelperLoadAsSDLSurface - %s", options);
    if (FlashFailed(SendFlashText(window, FlashMsg::PutWMode, "Transparent")))
        log.DebugVar2(1, u"FPCM_PUT_WMODE - failed?");
    const std::string moviePath = FlashMoviePath(movie);
    // A movie that does not load draws nothing: the path is then tried as a file.
    if (FlashFailed(SendFlashText(window, FlashMsg::LoadMovie, moviePath.c_str()))) {
        log.DebugVar2(1, u"SWFHelperLoadAsSDLSurface: the movie %S did not load", moviePath);
        FlashWindows::DestroyWindow(window);
        return nullptr;
    }
    SendFlashValue(window, FlashMsg::PutQuality, 1);
    if (FlashFailed(SendFlashText(window, FlashMsg::PutAllowScriptAccess, "always")))
        log.DebugVar2(1, u"FPCM_PUT_ALLOWSCRIPTACCESS - failed?");

    // A movie that reports one frame, or does not answer, can still be drawn several times:
    // frames= then sets the count, and the loop below tells the movie which frame is wanted.
    int count = QueryFlashValue(window, FlashMsg::GetTotalFrames, 1);
    if (count <= 1)
        count = std::max(1, OptionNumber(options, u"frames=", 1));
    // For frames 80 wide, 204 of them need 65280 bytes a row and stay side by side; 205 need 65600
    // and are stacked.
    const bool vertical = static_cast<long long>(count) * width * 4 > kMaxRowBytes;
    const long long surfaceW = vertical ? width : static_cast<long long>(count) * width;
    const long long surfaceH = vertical ? static_cast<long long>(count) * height : height;
    // Tested in 64 bits before the sizes are narrowed to int for the surface.
    if (surfaceW > Canvas::kMaxImageSide || surfaceH > Canvas::kMaxImageSide ||
        surfaceW * surfaceH > Canvas::kMaxImagePixels) {
        log.DebugVar2(0, u"SWFHelperLoadAsSDLSurface: %d frames of %dx%d make too large a picture", count, width,
                      height);
        FlashWindows::DestroyWindow(window);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(surfaceW), static_cast<int>(surfaceH),
                                                32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u);
    if (!surface) {
        FlashWindows::DestroyWindow(window);
        return nullptr;
    }
    if (options.find(u"play=true") != std::u16string::npos)
        FlashKit::Get().FPC_Play(window);
    const std::u16string call = OptionText(options, u"call=");

    // Frames count from 0: for three frames the movie is sent frame=0&frames=3 up to
    // frame=2&frames=3.
    for (int f = 0; f < count; ++f) {
        const std::string vars = TextConvert::ToUtf8(Fmt::Format(u"frame=%d&frames=%d", f, count));
        if (FlashFailed(SendFlashText(window, FlashMsg::PutFlashVars, vars.c_str())))
            log.DebugVar2(1, u"FPCM_PUT_FLASHVARS - failed?");
        if (FlashFailed(SendFlashValue(window, FlashMsg::GotoFrame, f)))
            log.DebugVar2(2, u"FPCM_GOTOFRAME - failed?");
        // Called after the jump and before the bitmap is fetched, so what the call changes can
        // show in this frame. Its answer is not used.
        if (!call.empty()) {
            std::u16string ignored;
            FlashInvoke::Call(window, FlashInvoke::Request(call, {}), ignored);
        }
        FlashMsgBitmap b;
        FlashWindows::SendMessage(window, FlashMsg::GetFrameBitmap, 0, reinterpret_cast<intptr_t>(&b));
        FlashBitmap::Info info;
        // The copy works out its row offsets from width and height, so a bitmap of another size is
        // skipped and its place in the surface stays as created.
        if (!FlashFailed(b.result) && FlashBitmap::Get(b.bitmap, info) && info.bits && info.width == width &&
            info.height == height)
            CopyRowsBottomUp(width, surface, vertical ? 0 : f * width, vertical ? f * height : 0, info.bits, height);
        // Done for each frame, used or not, and only after the copy has read the bitmap's bits.
        FlashBitmap::Delete(b.bitmap);
    }
    FlashWindows::DestroyWindow(window);
    // The caller owns the surface and has to free it.
    return surface;
}
