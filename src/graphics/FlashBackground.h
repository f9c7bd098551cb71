#pragma once
// The background renderer: draws one frame of a movie, the application's size, into an image
// that the cast copies into its background and then frees.
#include <string>

class Image;

// False without a kit, a window, when the movie does not load or no picture of the whole
// window arrives (the renderer is then freed).
bool RenderFlashBackground(const std::u16string& movie, int frame);
void FreeFlashBackground();
// Null while nothing is rendered.
Image* GetFlashBackgroundImage();
