#pragma once
// One TrueType face at one point size and style, with text measurement.
#include <memory>
#include <string>
#include <vector>

#include <SDL/SDL.h>

#include "core/Color.h"
#include "core/Debug.h"
#include "core/Dimension.h"
#include "core/FileLimits.h"

typedef struct _TTF_Font TTF_Font;

class Font : public Debug {
public:
    // The largest size a face is opened at (sizes come from files).
    static constexpr int kMaxSize = FileLimits::kMaxFontSize;

    Font();
    Font(const std::u16string& file, int size);
    Font(const std::u16string& file, int size, int style);
    // Copies share the face; it is closed when the last holder lets it go.
    Font(const Font& other);
    Font& operator=(const Font& other);
    ~Font() override;

    // Closes any open face, then opens the file at the size and sets the style.
    // On failure logs the error and leaves the font without a face.
    bool Init(const std::u16string& file, int size, int style);
    void Close();
    void SetStyle(int style);

    int Ascent() const;
    int Descent() const;
    int GetH() const;
    int LineSkip() const;
    bool Monospaced() const;

    // (widest line, sum of the line heights); lines are cut at every line feed.
    Dimension TextDim(const std::u16string& text);
    // Appends the lines; height = last line's height + LineSkip x (entries - 1).
    void ParseStr(const std::u16string& text, std::vector<std::u16string>& lines);
    void ParseStr(const std::u16string& text, std::vector<std::u16string>& lines, Dimension& dim);

    // Antialiased rendering in one colour (32-bit with alpha), with `spacing` extra pixels
    // between adjacent characters; spacing 0 is the library's own output. Null on failure
    // (the SDL error text tells why).
    SDL_Surface* RenderBlended(const std::u16string& text, const Color& color, int spacing) const;

    // The face, or null when none is open.
    TTF_Font* GetTTF() const { return _font ? _font->face : nullptr; }
    bool IsOpen() const { return GetTTF() != nullptr; }

    // Size of one line as SDL_ttf measures it; (0, 0) without a face.
    bool SizeLine(const std::u16string& line, int& w, int& h) const;

    // Splits at every line feed; the text after the last one is the last line (possibly empty).
    static std::vector<std::u16string> SplitLines(const std::u16string& text);

private:
    // The open face together with its hold on the TrueType library, shared by copies.
    struct Face {
        TTF_Font* face = nullptr;
        Face(TTF_Font* f) : face(f) {}
        ~Face();
        Face(const Face&) = delete;
        Face& operator=(const Face&) = delete;
    };

    SDL_Surface* RenderSpaced(const std::u16string& text, const Color& color, int spacing) const;

    std::shared_ptr<Face> _font;
};
