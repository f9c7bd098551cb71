#pragma once
// Calls into a movie: the invoke request of a function name and text arguments, and the call
// through the kit's FPCCallFunctionBSTR with its counted strings; and the encoding of the
// values of Flash variables.
#include <string>
#include <vector>

#include "platform/FlashTypes.h"

class FlashInvoke {
public:
    // <invoke name="N" returntype="xml"><arguments><string>A1</string>...</arguments></invoke>,
    // the arguments element left out without arguments; the name and texts XML-escaped.
    static std::u16string Request(const std::u16string& name, const std::vector<std::u16string>& args);
    static std::u16string Escape(const std::u16string& text);
    // A value of Flash variables percent-encoded as UTF-8 (letters, digits and "-_.~" stay).
    static std::u16string EncodeVariable(const std::u16string& value);

    enum class Outcome { Answered, NoString, Failed };
    // Sends the request; the movie's XML answer in reply ("" when it gave none). NoString when
    // the counted string could not be made, Failed when the kit is not loaded or answers a
    // failure.
    static Outcome Call(FlashHwnd window, const std::u16string& request, std::u16string& reply);
};
