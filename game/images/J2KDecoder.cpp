/*
 * Runs one decode through the codec. Open gets a handle and has ReadInfo copy the picture's
 * dimensions; Decode then lets the codec set pixels, size and pitch. Once a handle exists, a
 * failure resets the decoder, and the error text is written after that because Reset clears it.
 */
#include "game/images/J2KDecoder.h"

#include "core/TextConvert.h"

void J2KDecoder::Reset()
{
    if (handle)
        J2K_Close(handle);
    handle = nullptr;
    width = height = components = depth = 0;
    unused[0] = unused[1] = unused[2] = 0;
    errorText.clear();
    pixels = nullptr;
    size = 0;
    pitch = 0;
}

int J2KDecoder::Open(const unsigned char* data, size_t n)
{
    if (handle)
        Reset();
    handle = J2K_OpenMemory(data, n);
    return ReadInfo();
}

int J2KDecoder::ReadInfo()
{
    // Opening failed. A last error of J2K_OK is turned into J2K_ERR_ARGUMENT, so a missing handle
    // is never reported as 0.
    if (!handle) {
        const int error = J2K_getLastError();
        errorText = TextConvert::WidenSigned(J2K_getErrorStr(error));
        return error != J2K_OK ? error : J2K_ERR_ARGUMENT;
    }
    J2K_INFO info;
    const int result = J2K_GetInfoEx(handle, &info);
    if (result != J2K_OK) {
        Reset();
        errorText = TextConvert::WidenSigned(J2K_getErrorStr(result));
        return result;
    }
    width = info.Width;
    height = info.Height;
    components = info.Components;
    unused[0] = info.Signed;
    unused[1] = info.ColourSpace;
    unused[2] = info.Tiles;
    depth = info.Depth;
    return 0;
}

int J2KDecoder::Decode(const char* options)
{
    int w = 0, h = 0;
    int result = J2K_GetResolutionDimensionsByStr(handle, options, &w, &h);
    // Ignored options do not stop the decode; other errors skip it and end in the Reset below.
    if (result == J2K_OK || result == J2K_OPTIONS_IGNORED)
        result = J2K_Decode(handle, &pixels, &size, options, &pitch);
    if (result == J2K_OK)
        return 0;
    Reset();
    errorText = TextConvert::WidenSigned(J2K_getErrorStr(result));
    return result;
}
