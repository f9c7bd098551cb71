/*
 * Reads one XML element tree from a string into XmlNode values and converts text to and from its
 * escaped form. Xml::Parse skips what precedes the first element, then XmlParser::Element calls
 * itself for each child; these calls share one position and one node count, and a structural error
 * at any level ends the parse with false. Names stay as written, while attribute values and text
 * pass through Xml::Unescape.
 */
#include "platform/swf/SwfXml.h"

#include <cctype>
#include <cstdlib>

namespace swf {

// Keys are compared exactly, case included, and the first of repeated attributes wins. An absent
// attribute and an empty one look the same to the caller.
std::string XmlNode::Attribute(const std::string& key) const {
    for (const auto& [k, v] : attributes)
        if (k == key)
            return v;
    return {};
}

const XmlNode* XmlNode::Child(const std::string& childName) const {
    for (const XmlNode& c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

std::string Xml::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
    return out;
}

namespace {

// Zero, surrogates and values above 0x10FFFF become U+FFFD, so a numeric reference can add neither
// a NUL nor invalid UTF-8. 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, unsigned long cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':';
}

// Cursor over a text it only refers to, so the string must outlive the parser. Its methods keep
// pos at or below s.size(), which Starts needs, since compare throws for a start past the end.
struct XmlParser {
    const std::string& s;
    size_t pos = 0;
    size_t nodes = 0;

    void SkipSpace() {
        while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos])))
            ++pos;
    }
    bool Starts(const char* lit) const { return s.compare(pos, std::char_traits<char>::length(lit), lit) == 0; }
    bool SkipPast(const char* lit) {
        size_t at = s.find(lit, pos);
        if (at == std::string::npos)
            return false;
        pos = at + std::char_traits<char>::length(lit);
        return true;
    }
    bool Name(std::string& out) {
        size_t start = pos;
        while (pos < s.size() && IsNameChar(s[pos]))
            ++pos;
        out = s.substr(start, pos - start);
        return !out.empty();
    }
    // Declarations, comments and white space before or between elements.
    bool SkipMisc() {
        for (;;) {
            SkipSpace();
            if (Starts("<?")) {
                if (!SkipPast("?>"))
                    return false;
            } else if (Starts("<!--")) {
                if (!SkipPast("-->"))
                    return false;
            } else {
                return true;
            }
        }
    }
    bool Element(XmlNode& node, int depth) {
        // The root has depth 0, so 33 nested levels pass and the next one fails. The depth limit
        // bounds the recursion; the node count, shared by the whole tree, bounds wide trees that
        // are not deep.
        if (depth > Xml::kMaxDepth || ++nodes > Xml::kMaxNodes)
            return false;
        if (pos >= s.size() || s[pos] != '<')
            return false;
        ++pos;
        if (!Name(node.name))
            return false;
        for (;;) {
            SkipSpace();
            if (pos >= s.size())
                return false;
            if (s[pos] == '/') {
                if (pos + 1 >= s.size() || s[pos + 1] != '>')
                    return false;
                pos += 2;
                return true;
            }
            if (s[pos] == '>') {
                ++pos;
                break;
            }
            std::string key;
            if (!Name(key))
                return false;
            SkipSpace();
            if (pos >= s.size() || s[pos] != '=')
                return false;
            ++pos;
            SkipSpace();
            if (pos >= s.size() || (s[pos] != '"' && s[pos] != '\''))
                return false;
            char quote = s[pos++];
            size_t end = s.find(quote, pos);
            if (end == std::string::npos)
                return false;
            node.attributes.emplace_back(key, Xml::Unescape(s.substr(pos, end - pos)));
            pos = end + 1;
        }
        // Collects this element's character data across comments and children: "a", a child and
        // "c" give the text "ac", and the child's place between them is not kept.
        std::string raw;
        for (;;) {
            if (pos >= s.size())
                return false;
            if (Starts("</")) {
                pos += 2;
                std::string close;
                if (!Name(close) || close != node.name)
                    return false;
                SkipSpace();
                if (pos >= s.size() || s[pos] != '>')
                    return false;
                ++pos;
                node.text = Xml::Unescape(raw);
                return true;
            }
            if (Starts("<!--")) {
                if (!SkipPast("-->"))
                    return false;
                continue;
            }
            // CDATA sections and processing instructions inside an element land here as well; no
            // name follows their bracket, so they fail the parse.
            if (s[pos] == '<') {
                node.children.emplace_back();
                if (!Element(node.children.back(), depth + 1))
                    return false;
                continue;
            }
            raw += s[pos++];
        }
    }
};

} // namespace

std::string Xml::Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        size_t semi = text.find(';', i);
        // At most nine characters may stand between the ampersand and the semicolon, enough for
        // #x10FFFF. Otherwise the ampersand is literal and the scan goes on with the next
        // character.
        if (semi == std::string::npos || semi - i > 10) {
            out += '&';
            continue;
        }
        std::string entity = text.substr(i + 1, semi - i - 1);
        if (entity == "amp") out += '&';
        else if (entity == "lt") out += '<';
        else if (entity == "gt") out += '>';
        else if (entity == "quot") out += '"';
        else if (entity == "apos") out += '\'';
        else if (entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x' || entity[1] == 'X';
            const std::string digits = entity.substr(hex ? 2 : 1);
            char* end = nullptr;
            unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
            if (digits.empty() || *end) {
                out += '&';
                continue;
            }
            AppendUtf8(out, cp);
        } else {
            out += '&';
            continue;
        }
        // Decoded output is not scanned again, so a doubly escaped entity loses one level per
        // call.
        i = semi;
    }
    return out;
}

// The root is cleared first, and after a failure it may hold the part read so far. What follows
// the first element is not looked at, so true says nothing about the rest of the text.
bool Xml::Parse(const std::string& text, XmlNode& root) {
    XmlParser p{text};
    root = XmlNode();
    if (!p.SkipMisc())
        return false;
    return p.Element(root, 0);
}

} // namespace swf
