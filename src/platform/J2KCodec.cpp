/*
 * Decodes JPEG 2000 data from memory through OpenJPEG. J2K_OpenMemory copies the bytes into a
 * J2KImage, picks the decoder by the first bytes and reads the header; OpenJPEG pulls the data
 * through the three stream callbacks, which share the image's data and position. J2K_GetInfoEx
 * answers from the header alone. The first successful J2K_Decode fills the handle's pixel buffer
 * and later calls return that same buffer. J2K_Close frees everything, including pixels already
 * handed out.
 */
#include "platform/J2KCodec.h"

#include <SDL/SDL_endian.h>
#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#if SDL_BYTEORDER != SDL_LIL_ENDIAN
#error "The sample order below is that of 32-bit pixels on a little-endian machine"
#endif

struct J2KImage {
    // Our own copy, because the stream still reads from it in J2K_Decode, long after
    // J2K_OpenMemory returned.
    std::vector<unsigned char> data;
    // Stays between 0 and data.size(); the callbacks subtract it from the size without a further
    // check.
    size_t position = 0;
    opj_codec_t* codec = nullptr;
    opj_stream_t* stream = nullptr;
    opj_image_t* image = nullptr;
    bool decoded = false;
    std::vector<unsigned char> pixels;
    int pitch = 0;

    // Each pointer may still be null, as J2K_OpenMemory deletes the image at whatever stage it
    // failed.
    ~J2KImage()
    {
        if (image)
            opj_image_destroy(image);
        if (stream)
            opj_stream_destroy(stream);
        if (codec)
            opj_destroy_codec(codec);
    }
};

namespace {

// Written only by J2K_OpenMemory, which has no room for a code in its result; the other functions
// return their codes and leave this alone.
thread_local int t_lastError = J2K_OK;

const unsigned char kJp2Signature[] = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
const unsigned char kCodestreamStart[] = {0xFF, 0x4F, 0xFF, 0x51};

bool StartsWith(const unsigned char* data, size_t size, const unsigned char* magic, size_t n)
{
    // The size is compared first, so data shorter than the magic is not read past its end.
    return size >= n && std::memcmp(data, magic, n) == 0;
}

// The memory stream OpenJPEG reads from.
OPJ_SIZE_T ReadBytes(void* buffer, OPJ_SIZE_T n, void* user)
{
    auto* image = static_cast<J2KImage*>(user);
    const size_t left = image->data.size() - image->position;
    // OpenJPEG takes -1 as the end of the stream. With 10 bytes of data, position 8 and a request
    // for 4, this call gives 2 and the next one gives -1.
    if (left == 0)
        return static_cast<OPJ_SIZE_T>(-1);
    const size_t count = std::min<size_t>(n, left);
    std::memcpy(buffer, image->data.data() + image->position, count);
    image->position += count;
    return count;
}

OPJ_OFF_T SkipBytes(OPJ_OFF_T n, void* user)
{
    auto* image = static_cast<J2KImage*>(user);
    if (n < 0)
        return -1;
    const size_t left = image->data.size() - image->position;
    // A skip past the end stops at the end and reports the shorter distance: at position 8 of 10,
    // a skip of 5 gives 2.
    const size_t count = std::min<size_t>(static_cast<size_t>(n), left);
    image->position += count;
    return static_cast<OPJ_OFF_T>(count);
}

OPJ_BOOL SeekTo(OPJ_OFF_T at, void* user)
{
    auto* image = static_cast<J2KImage*>(user);
    // The end itself is a valid position; the next read there reports the end of the stream.
    if (at < 0 || static_cast<unsigned long long>(at) > image->data.size())
        return OPJ_FALSE;
    image->position = static_cast<size_t>(at);
    return OPJ_TRUE;
}

// OpenJPEG's messages: damaged files are expected, the caller reports them.
void Quiet(const char*, void*) {}

int Fail(int code)
{
    t_lastError = code;
    return code;
}

} // namespace

J2K_HANDLE J2K_OpenMemory(const unsigned char* data, size_t size)
{
    if (!data || size == 0) {
        Fail(J2K_ERR_ARGUMENT);
        return nullptr;
    }
    OPJ_CODEC_FORMAT format;
    if (StartsWith(data, size, kJp2Signature, sizeof kJp2Signature)) {
        format = OPJ_CODEC_JP2;
    } else if (StartsWith(data, size, kCodestreamStart, sizeof kCodestreamStart)) {
        format = OPJ_CODEC_J2K;
    } else {
        Fail(J2K_ERR_FORMAT);
        return nullptr;
    }
    auto* image = new (std::nothrow) J2KImage;
    if (!image) {
        Fail(J2K_ERR_MEMORY);
        return nullptr;
    }
    // The allocation failure is turned into an error code here, so that no exception reaches the
    // caller and the new image is not leaked.
    try {
        image->data.assign(data, data + size);
    } catch (const std::bad_alloc&) {
        delete image;
        Fail(J2K_ERR_MEMORY);
        return nullptr;
    }
    image->codec = opj_create_decompress(format);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    bool ok = image->codec != nullptr;
    if (ok) {
        opj_set_info_handler(image->codec, Quiet, nullptr);
        opj_set_warning_handler(image->codec, Quiet, nullptr);
        opj_set_error_handler(image->codec, Quiet, nullptr);
        // In strict mode a codestream that is cut short fails to decode instead of giving a partly
        // filled image.
        ok = opj_setup_decoder(image->codec, &parameters) && opj_decoder_set_strict_mode(image->codec, OPJ_TRUE);
    }
    if (ok) {
        image->stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
        ok = image->stream != nullptr;
    }
    if (ok) {
        opj_stream_set_read_function(image->stream, ReadBytes);
        opj_stream_set_skip_function(image->stream, SkipBytes);
        opj_stream_set_seek_function(image->stream, SeekTo);
        // No free function is passed: the image owns the stream, and its destructor destroys the
        // stream.
        opj_stream_set_user_data(image->stream, image, nullptr);
        opj_stream_set_user_data_length(image->stream, image->data.size());
        // The later functions rely on these checks: there is at least one component, so comps[0]
        // exists, and width and height are above zero.
        ok = opj_read_header(image->stream, image->codec, &image->image) && image->image &&
             image->image->numcomps > 0 && image->image->comps && image->image->x1 > image->image->x0 &&
             image->image->y1 > image->image->y0;
    }
    // Any failure since the codec was created ends here under one code, a failed decoder setup
    // included.
    if (!ok) {
        delete image;
        Fail(J2K_ERR_HEADER);
        return nullptr;
    }
    t_lastError = J2K_OK;
    return image;
}

int J2K_GetInfoEx(J2K_HANDLE handle, J2K_INFO* info)
{
    if (!handle || !info)
        return J2K_ERR_ARGUMENT;
    const opj_image_t* image = handle->image;
    *info = J2K_INFO();
    // The image area need not start at 0: x0 = 16 and x1 = 80 give a width of 64.
    info->Width = static_cast<int>(image->x1 - image->x0);
    info->Height = static_cast<int>(image->y1 - image->y0);
    info->Components = static_cast<int>(image->numcomps);
    info->Signed = image->comps[0].sgnd ? 1 : 0;
    info->ColourSpace = static_cast<int>(image->color_space);
    // Without codestream information Tiles stays 0. The structure is allocated for us and has to
    // be destroyed here.
    if (opj_codestream_info_v2_t* cs = opj_get_cstr_info(handle->codec)) {
        info->Tiles = static_cast<int>(cs->tw * cs->th);
        opj_destroy_cstr_info(&cs);
    }
    info->Depth = static_cast<int>(image->comps[0].prec);
    // Depths of 8, 8 and 8 give 8, while 8, 8 and 1 give 0. A component whose signedness differs
    // from the first one's also makes it 0.
    for (OPJ_UINT32 c = 1; c < image->numcomps; ++c) {
        if (image->comps[c].prec != image->comps[0].prec || image->comps[c].sgnd != image->comps[0].sgnd)
            info->Depth = 0;
    }
    return J2K_OK;
}

int J2K_GetResolutionDimensionsByStr(J2K_HANDLE handle, const char* options, int* width, int* height)
{
    J2K_INFO info;
    if (!width || !height || J2K_GetInfoEx(handle, &info) != J2K_OK)
        return J2K_ERR_ARGUMENT;
    *width = info.Width;
    *height = info.Height;
    // Width and height are filled in for both results; J2K_OPTIONS_IGNORED only says that the full
    // size was given despite the option text.
    return options && *options ? J2K_OPTIONS_IGNORED : J2K_OK;
}

int J2K_Decode(J2K_HANDLE handle, unsigned char** pixels, size_t* size, const char* options, int* pitch)
{
    (void)options;
    if (!handle || !pixels || !size || !pitch)
        return J2K_ERR_ARGUMENT;
    opj_image_t* image = handle->image;
    if (!handle->decoded) {
        const size_t w = image->x1 - image->x0, h = image->y1 - image->y0, n = image->numcomps;
        // Unsupported images are refused from the header, before the cost of decoding.
        for (size_t c = 0; c < n; ++c) {
            if (image->comps[c].dx != 1 || image->comps[c].dy != 1)
                return J2K_ERR_SUBSAMPLED;
            if (image->comps[c].prec != 8)
                return J2K_ERR_DEPTH;
        }
        // Both limits are inclusive: 8192 x 8192 pixels with 4 components meets each of them
        // exactly and passes, a fifth component would exceed the byte limit.
        if (static_cast<long long>(w) * static_cast<long long>(h) > kJ2KMaxPixels ||
            static_cast<long long>(w * h) * static_cast<long long>(n) > kJ2KMaxBytes)
            return J2K_ERR_TOO_LARGE;
        if (!opj_decode(handle->codec, handle->stream, image) || !opj_end_decompress(handle->codec, handle->stream))
            return J2K_ERR_DECODE;
        // The loop below reads w * h samples from every component, so each must really have that
        // size after decoding.
        for (size_t c = 0; c < n; ++c) {
            const opj_image_comp_t& comp = image->comps[c];
            if (!comp.data || comp.w != w || comp.h != h)
                return J2K_ERR_DECODE;
        }
        try {
            handle->pixels.assign(w * h * n, 0);
        } catch (const std::bad_alloc&) {
            return J2K_ERR_MEMORY;
        }
        // Red, green, blue (and alpha) become B, G, R (A): the bytes of 0xAARRGGBB pixels.
        size_t order[4] = {0, 1, 2, 3};
        // With 3 or 4 components the order becomes 2, 1, 0, 3, so the first byte out comes from
        // component 2, blue. One or two components keep their order.
        if (n == 3 || n == 4)
            std::swap(order[0], order[2]);
        unsigned char* out = handle->pixels.data();
        for (size_t i = 0; i < w * h; ++i) {
            for (size_t k = 0; k < n; ++k) {
                // Components after the fourth are copied in their own order; the table has only
                // four entries.
                const size_t c = k < 4 ? order[k] : k;
                int v = image->comps[c].data[i];
                // Moves signed samples from -128..127 to 0..255.
                if (image->comps[c].sgnd)
                    v += 128;
                *out++ = static_cast<unsigned char>(std::clamp(v, 0, 255));
            }
        }
        // Rows follow each other without padding: 100 pixels of 3 components give a pitch of 300.
        handle->pitch = static_cast<int>(w * n);
        // Set only once the buffer is complete, so a failed attempt is not taken for a finished
        // one.
        handle->decoded = true;
    }
    *pixels = handle->pixels.data();
    *size = handle->pixels.size();
    *pitch = handle->pitch;
    return J2K_OK;
}

void J2K_Close(J2K_HANDLE handle) { delete handle; }

int J2K_getLastError() { return t_lastError; }

const char* J2K_getErrorStr(int code)
{
    switch (code) {
    case J2K_OK: return "no error";
    case J2K_ERR_ARGUMENT: return "no image data";
    case J2K_ERR_FORMAT: return "not a JPEG 2000 file";
    case J2K_ERR_HEADER: return "the JPEG 2000 header is damaged";
    case J2K_ERR_SUBSAMPLED: return "subsampled components are not supported";
    case J2K_ERR_DEPTH: return "only 8-bit samples are supported";
    case J2K_ERR_TOO_LARGE: return "the image is too large";
    case J2K_ERR_DECODE: return "the JPEG 2000 data is damaged or cut short";
    case J2K_ERR_MEMORY: return "out of memory";
    case J2K_OPTIONS_IGNORED: return "options ignored";
    default: return "unknown error";
    }
}
