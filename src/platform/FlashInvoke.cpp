#include "platform/FlashInvoke.h"

#include "core/TextConvert.h"
#include "platform/FlashKit.h"
#include "platform/FlashWindows.h"

std::u16string FlashInvoke::Escape(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        case u'\'': out += u"&apos;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::u16string FlashInvoke::EncodeVariable(const std::u16string& value) {
    static const char hex[] = "0123456789ABCDEF";
    std::u16string out;
    for (unsigned char c : TextConvert::ToUtf8(value)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char16_t>(c);
        } else {
            out += u'%';
            out += static_cast<char16_t>(hex[c >> 4]);
            out += static_cast<char16_t>(hex[c & 15]);
        }
    }
    return out;
}

std::u16string FlashInvoke::Request(const std::u16string& name, const std::vector<std::u16string>& args) {
    std::u16string request = u"<invoke name=\"" + Escape(name) + u"\" returntype=\"xml\">";
    if (!args.empty()) {
        request += u"<arguments>";
        for (const std::u16string& a : args)
            request += u"<string>" + Escape(a) + u"</string>";
        request += u"</arguments>";
    }
    return request + u"</invoke>";
}

FlashInvoke::Outcome FlashInvoke::Call(FlashHwnd window, const std::u16string& request, std::u16string& reply) {
    reply.clear();
    if (!FlashKit::IsLoaded() || !FlashKit::Get().FPCCallFunctionBSTR)
        return Outcome::Failed;
    FlashBSTR in = FlashSysAllocString(request.c_str());
    if (!in)
        return Outcome::NoString;
    FlashBSTR out = nullptr;
    const FlashResult r = FlashKit::Get().FPCCallFunctionBSTR(window, in, &out);
    FlashSysFreeString(in);
    if (out) {
        reply = out;
        FlashSysFreeString(out);
    }
    return FlashFailed(r) ? Outcome::Failed : Outcome::Answered;
}
