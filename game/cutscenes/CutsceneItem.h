#pragma once
// One item of a cut-scene: the storyline's cut-scene value is a list of items joined by "|",
// played in order. An item is a kind and a value joined by "=", or a plain kind:
//
//   swf=<movie>[,<playlist>]  a page movie; <movie> is its path from the program folder, and
//                             the optional <playlist> names the music playlist started with it
//                             ("swf=images/cutscenes/flash/intro.swf,story_theme")
//   case_opened[=<image>]     the flyer of a missing pet; <image> names the flyer's picture in
//                             the image index (default "flyer_image")
//   case_closed[=<image>]     the same flyer with the found footer and the "case closed" stamp
//
// Blanks around an item, its kind, its movie and its playlist are dropped. Anything else is
// an unknown item, which the cut-scene screen skips.
#include <string>
#include <vector>

struct CutsceneItem {
    enum Kind { kUnknown, kMovie, kCaseOpened, kCaseClosed };

    Kind kind = kUnknown;
    std::u16string text;     // the item as written
    std::u16string movie;    // kMovie
    std::u16string playlist; // kMovie, may be empty
    std::u16string image;    // the flyer pages, may be empty

    static CutsceneItem Parse(const std::u16string& item);
    // The items of a cut-scene value, in order.
    static std::vector<std::u16string> Split(const std::u16string& list);
};
