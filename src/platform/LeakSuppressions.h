#pragma once
// The leaks inside system libraries that the sanitizer builds should not report: X11, font
// configuration and the sound servers keep caches for the life of the process. Included once,
// by the file holding a program's main (the runtime looks the function up by name; unused in a
// build without sanitizers).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libSDL\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libfontconfig\n"
           "leak:libfreetype\n"
           "leak:libasound\n"
           "leak:libpulse\n"
           "leak:libdbus\n"
           "leak:libvorbis\n";
}
