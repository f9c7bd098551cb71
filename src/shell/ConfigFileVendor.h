#pragma once
// "cfg/vendor.cfg": the distributor of the build and the main menu's two optional link
// buttons, the host link ([hostlink], the site that hosts the game) and the distributor link
// ([distlink]). The framework reads it once at construction; a build without a distributor id
// does not start.
//
// A link section holds url, relpos (required), shadow, imgusecolorkey, img (a strip of four
// frames: normal, pressed, hover, inactive), imgperpixel and imgperpixelaccuracy.
//
// relpos places the button against the screen: "<anchor>,<dx>,<dy>", the anchor one of
// topleft, top, topright, left, center, right, bottomleft, bottom, bottomright (any case).
// Against a left or right edge dx is the gap between that edge and the button; against the
// top or bottom edge dy is the gap likewise; on an axis where the anchor is centred the button
// is centred and the offset moves it right or down. With a w x h button on a W x H screen:
//   x = dx (left), W - w - dx (right), (W - w) / 2 + dx (centred)
//   y = dy (top),  H - h - dy (bottom), (H - h) / 2 + dy (centred)
#include <memory>
#include <string>

#include "core/ConfigFile.h"
#include "core/FrPoint.h"

class Image;

class ConfigFileVendor : public ConfigFile {
public:
    // Where a link button sits, read from relpos.
    struct RelPos {
        int horizontal = 0; // -1 left edge, 0 centred, 1 right edge
        int vertical = 0;   // -1 top edge, 0 centred, 1 bottom edge
        int dx = 0;
        int dy = 0;
        // The button's top left corner for a button of w x h on a screen of screenW x screenH.
        FrPoint Place(int w, int h, int screenW, int screenH) const;
        // False (and the value untouched) for text that is not of the form above.
        static bool Parse(const std::u16string& text, RelPos& out);
    };
    struct Link {
        std::u16string url;
        RelPos relPos;
        FrPoint shadow;
        bool useColorKey = false;
        std::unique_ptr<Image> image; // four frames; null: no button
        int perPixel = 0;
        bool perPixelAccuracy = false;
    };

    explicit ConfigFileVendor(const std::u16string& path);
    ~ConfigFileVendor() override;

    // The distributor id, empty when the file names none.
    const std::u16string& GetVendorId() const { return _vendorId; }
    // The program may contact the update server (default yes).
    bool CanConnect() const { return _canConnect; }
    // The link buttons; null when the file gives no usable button for it.
    const Link* GetHostLink() const { return _hostLink.get(); }
    const Link* GetDistLink() const { return _distLink.get(); }

private:
    std::unique_ptr<Link> ReadLink(const std::u16string& section);

    std::u16string _vendorId;
    bool _canConnect = true;
    std::unique_ptr<Link> _hostLink;
    std::unique_ptr<Link> _distLink;
};
