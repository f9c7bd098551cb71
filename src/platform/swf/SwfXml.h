#pragma once
// The little XML of movie calls: escaping, and a parser of one element tree that is strict
// about structure and bounded in depth and size (the texts come from movies and hosts).
#include <string>
#include <utility>
#include <vector>

namespace swf {

struct XmlNode {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlNode> children;
    std::string text; // character data directly inside, unescaped

    // "" when absent.
    std::string Attribute(const std::string& key) const;
    // Null when absent.
    const XmlNode* Child(const std::string& childName) const;
};

class Xml {
public:
    static constexpr int kMaxDepth = 32;
    static constexpr size_t kMaxNodes = 10000;

    // & < > " ' as entities.
    static std::string Escape(const std::string& text);
    // The five entities and numeric references; anything else is kept as it stands.
    static std::string Unescape(const std::string& text);
    // The first element of the text; false when it is not well formed (or too deep or large).
    static bool Parse(const std::string& text, XmlNode& root);
};

} // namespace swf
