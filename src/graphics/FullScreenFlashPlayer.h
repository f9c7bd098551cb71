#pragma once
// The full-screen movie player (process-wide, main thread): plays a movie in a player window of
// the application's size and copies its frames into a frame image, every third step with high
// detail and every sixth otherwise; with a stop frame it stops there. The cast reads the window
// and the frame image while it shows the movie.
#include <string>

#include "platform/FlashTypes.h"

class Image;

// Stops a running movie first. False without a kit, a window, or when the movie does not load.
bool StartFullScreenFlashPlayer(const std::u16string& movie, bool keep, int startFrame, int stopFrame);
// Once per frame of the cast while the movie plays.
void StepFullScreenFlashPlayer();
void CopyFullScreenFlashFrame();
void StopFullScreenFlashPlayer();

FlashHwnd GetFullScreenFlashWindow();
// Null while no movie runs.
Image* GetFullScreenFlashFrameImage();
// True only when the player answers that it plays.
bool FullScreenFlashPlaying();
