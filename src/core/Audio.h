#pragma once
// The SDL_mixer output device: open, close and what it actually got.

class Audio {
public:
    // Closes the device first, then opens it; true on success.
    static bool Open(int chunkSize, int frequency, unsigned short format, int channels);
    // Closes the device as many times as it was opened.
    static void Close();

    // The device's actual values, 0 when it is not open.
    static int GetFrequency();
    static unsigned short GetFormat();
    static int GetChannels();
};
