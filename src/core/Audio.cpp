/*
 * Wraps the SDL_mixer device without keeping state of its own: each getter asks Mix_QuerySpec
 * again, so the answers follow the device as it is now.
 */
#include "core/Audio.h"

#include <SDL/SDL_mixer.h>

bool Audio::Open(int chunkSize, int frequency, unsigned short format, int channels) {
    Close();
    return Mix_OpenAudio(frequency, format, channels, chunkSize) == 0;
}

void Audio::Close() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The result is the number of opens still outstanding. SDL_mixer shuts the device only at the
    // last matching close, so three opens take three passes.
    int times = Mix_QuerySpec(&frequency, &format, &channels);
    while (times-- > 0) {
        Mix_CloseAudio();
    }
}

int Audio::GetFrequency() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) > 0 ? frequency : 0;
}

unsigned short Audio::GetFormat() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) > 0 ? format : 0;
}

int Audio::GetChannels() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) > 0 ? channels : 0;
}
