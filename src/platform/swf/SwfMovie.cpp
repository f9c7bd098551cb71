/*
 * Turns the bytes of an SWF file into a Movie. Movie::Parse checks the header, inflates the body
 * if needed and hands the tags to Parser. Tags that define characters fill the maps by id, while
 * placements, removals, actions and labels gather in the frame being built until a ShowFrame tag
 * closes it. A broken rule travels up as false with the reason in the shared error string, and the
 * half-built movie is dropped. Sizes and counts are checked against the limits before memory is
 * spent on them.
 */
#include "platform/swf/SwfMovie.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/swf/SwfReader.h"

namespace swf {

namespace {

enum Tag : uint16_t {
    kEnd = 0,
    kShowFrame = 1,
    kDefineShape = 2,
    kSetBackgroundColor = 9,
    kDoAction = 12,
    kDefineBitsLossless = 20,
    kDefineShape2 = 22,
    kPlaceObject2 = 26,
    kRemoveObject2 = 28,
    kDefineShape3 = 32,
    kDefineBitsLossless2 = 36,
    kDefineEditText = 37,
    kFrameLabel = 43,
    kFileAttributes = 69,
};

// Names of tags a movie may carry that the subset skips, for the log line.
std::string TagName(uint16_t code) {
    // Code 14 gives "DefineSound (14)", and a code without an entry, say 200, gives "tag 200".
    static const std::map<uint16_t, const char*> names = {
        {4, "PlaceObject"}, {5, "RemoveObject"}, {6, "DefineBits"}, {7, "DefineButton"}, {8, "JPEGTables"},
        {10, "DefineFont"}, {11, "DefineText"}, {13, "DefineFontInfo"}, {14, "DefineSound"}, {15, "StartSound"},
        {17, "DefineButtonSound"}, {18, "SoundStreamHead"}, {19, "SoundStreamBlock"}, {21, "DefineBitsJPEG2"},
        {24, "Protect"}, {32, "DefineShape3"}, {33, "DefineText2"}, {34, "DefineButton2"},
        {35, "DefineBitsJPEG3"}, {39, "DefineSprite"}, {45, "SoundStreamHead2"}, {46, "DefineMorphShape"},
        {48, "DefineFont2"}, {56, "ExportAssets"}, {57, "ImportAssets"}, {58, "EnableDebugger"},
        {59, "DoInitAction"}, {60, "DefineVideoStream"}, {61, "VideoFrame"}, {62, "DefineFontInfo2"},
        {64, "EnableDebugger2"}, {65, "ScriptLimits"}, {66, "SetTabIndex"}, {69, "FileAttributes"},
        {70, "PlaceObject3"}, {71, "ImportAssets2"}, {73, "DefineFontAlignZones"}, {74, "CSMTextSettings"},
        {75, "DefineFont3"}, {76, "SymbolClass"}, {77, "Metadata"}, {78, "DefineScalingGrid"},
        {82, "DoABC"}, {83, "DefineShape4"}, {84, "DefineMorphShape2"}, {86, "DefineSceneAndFrameLabelData"},
        {87, "DefineBinaryData"}, {88, "DefineFontName"}, {89, "StartSound2"}, {90, "DefineBitsJPEG4"},
        {91, "DefineFont4"}};
    auto it = names.find(code);
    return it != names.end() ? std::string(it->second) + " (" + std::to_string(code) + ")"
                             : "tag " + std::to_string(code);
}

// State of one parse. It writes straight into the movie, so it must not outlive the movie or the
// error string it refers to.
struct Parser {
    Parser(Movie& m, std::string& e) : movie(m), error(e) {}
    Movie& movie;
    std::string& error;
    // Running totals over the whole movie, since the limits on pixels and edges apply to all
    // bitmaps and all shapes together.
    size_t bitmapPixels = 0;
    size_t edges = 0;
    Frame current;
    // Tells whether tags after the last ShowFrame deserve a frame of their own. A label alone does
    // not set it.
    bool currentHasContent = false;

    // Returns false so that callers can write "return Refuse(...)". The first reason is kept,
    // because the innermost failure is the most precise one.
    bool Refuse(const std::string& why) {
        if (error.empty())
            error = why;
        return false;
    }

    bool ParseTags(Reader& r);
    bool Lossless(Reader& r, bool withAlpha);
    bool DefineShape(Reader& r, int shapeVersion);
    bool FillStyles(Reader& r, int shapeVersion, Shape& shape, int& groupBase, int& groupCount);
    bool LineStyles(Reader& r, int shapeVersion);
    bool EditTextTag(Reader& r);
    bool PlaceObject2(Reader& r);
};

// The upper ten bits of the header are the tag code and the lower six the length: 0x0243 is code 9
// with 3 bytes. A length of 0x3F means that the real one follows in 32 bits.
bool Parser::ParseTags(Reader& r) {
    while (r.Remaining() > 0) {
        uint16_t header = r.U16();
        uint16_t code = header >> 6;
        uint32_t length = header & 0x3F;
        if (length == 0x3F)
            length = r.U32();
        if (r.Failed() || length > r.Remaining())
            return Refuse("a tag runs past the end of the movie");
        // Each tag gets a reader bounded to its own bytes, and the outer reader moves on at once.
        // A handler that reads too little or tries to read too much therefore cannot shift the
        // start of the next tag.
        Reader tag(r.Here(), length);
        r.Skip(length);
        bool ok = true;
        switch (code) {
        case kEnd:
            if (currentHasContent)
                movie.frames.push_back(std::move(current));
            return true;
        case kShowFrame:
            if (movie.frames.size() >= 16000)
                return Refuse("more than 16000 frames");
            movie.frames.push_back(std::move(current));
            // A moved-from frame has unspecified content, so it is replaced before the next tags
            // add to it.
            current = Frame();
            currentHasContent = false;
            break;
        case kSetBackgroundColor:
            movie.background = tag.ReadRgb();
            movie.hasBackground = true;
            break;
        case kDoAction:
            // The bytes are copied because the buffer being parsed is gone after Parse. The shared
            // pointer lets a queue hold the block without another copy.
            current.actions.push_back(std::make_shared<const std::vector<uint8_t>>(tag.Here(), tag.Here() + length));
            currentHasContent = true;
            break;
        case kDefineBitsLossless:
        case kDefineBitsLossless2:
            ok = Lossless(tag, code == kDefineBitsLossless2);
            break;
        case kDefineShape:
            ok = DefineShape(tag, 1);
            break;
        case kDefineShape2:
            ok = DefineShape(tag, 2);
            break;
        case kDefineShape3:
            ok = DefineShape(tag, 3);
            break;
        case kDefineEditText:
            ok = EditTextTag(tag);
            break;
        case kPlaceObject2:
            ok = PlaceObject2(tag);
            currentHasContent = true;
            break;
        case kRemoveObject2: {
            ControlTag c;
            c.remove = true;
            c.depth = tag.U16();
            if (tag.Failed())
                return Refuse("a RemoveObject2 tag is cut short");
            current.control.push_back(c);
            currentHasContent = true;
            break;
        }
        case kFrameLabel: {
            current.label = tag.String();
            if (tag.Failed())
                return Refuse("a FrameLabel tag is cut short");
            // The frame being built is not in the list yet, so the list's size is its index.
            int index = static_cast<int>(movie.frames.size());
            // emplace keeps the first entry, so a label used twice leads to the earlier frame.
            movie.labels.emplace(current.label, index);
            break;
        }
        case kFileAttributes:
            break; // flags for other players (script version, network access): nothing here
        default:
            movie.skipped.insert(TagName(code));
            break;
        }
        if (!ok)
            return false;
    }
    // No End tag: what was read stands.
    if (currentHasContent)
        movie.frames.push_back(std::move(current));
    return true;
}

// Straight alpha from the format's premultiplied colours.
uint32_t Unpremultiply(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    if (a == 0)
        return 0;
    if (a < 255) {
        r = static_cast<uint8_t>(std::min(255, r * 255 / a));
        g = static_cast<uint8_t>(std::min(255, g * 255 / a));
        b = static_cast<uint8_t>(std::min(255, b * 255 / a));
    }
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

// Handles 8-bit indexed (3), 15-bit (4) and 32-bit (5) pixels and stores them all as straight
// ARGB. Dimensions and the movie's pixel total are checked before anything is inflated or
// allocated.
bool Parser::Lossless(Reader& r, bool withAlpha) {
    uint16_t id = r.U16();
    uint8_t format = r.U8();
    int width = r.U16();
    int height = r.U16();
    // The table size is stored less one, so the byte 255 means 256 colours.
    int tableSize = format == 3 ? r.U8() + 1 : 0;
    if (r.Failed())
        return Refuse("a lossless bitmap is cut short");
    if (width > Movie::kMaxBitmapSide || height > Movie::kMaxBitmapSide)
        return Refuse("a bitmap is larger than 8192 pixels on a side");
    const size_t pixels = static_cast<size_t>(width) * height;
    if (bitmapPixels + pixels > Movie::kMaxBitmapPixels)
        return Refuse("the bitmaps of the movie hold too many pixels");
    bitmapPixels += pixels;
    size_t rowBytes;
    size_t tableBytes = 0;
    const size_t colourBytes = withAlpha ? 4 : 3;
    if (format == 3) {
        // Rows are padded to a multiple of 4 bytes: a width of 5 takes 8 bytes here, and a width
        // of 3 in the 16-bit format takes 8 rather than 6. Format 5 needs no padding.
        rowBytes = (static_cast<size_t>(width) + 3) & ~size_t(3);
        tableBytes = tableSize * colourBytes;
    } else if (format == 4 && !withAlpha) {
        rowBytes = (static_cast<size_t>(width) * 2 + 3) & ~size_t(3);
    } else if (format == 5) {
        rowBytes = static_cast<size_t>(width) * 4;
    } else {
        return Refuse("a lossless bitmap has an unknown format");
    }
    std::vector<uint8_t> raw;
    // The colour table and the rows share one stream. A stream that is too short fails here, which
    // is what keeps the unchecked reads of the loops below within raw.
    if (!Inflate(r.Here(), r.Remaining(), tableBytes + rowBytes * height, raw, false))
        return Refuse("the data of a lossless bitmap does not inflate");
    Bitmap bm;
    bm.width = width;
    bm.height = height;
    bm.pixels.resize(pixels);
    const uint8_t* table = raw.data();
    const uint8_t* data = raw.data() + tableBytes;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = data + rowBytes * y;
        uint32_t* out = bm.pixels.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if (format == 3) {
                int index = row[x];
                // An index past the table becomes a transparent pixel, even in a bitmap without
                // alpha, and so also clears the opaque flag below.
                if (index >= tableSize) {
                    out[x] = 0;
                } else {
                    // Table entries hold red, green, blue, then alpha, while the 32-bit pixels
                    // further down hold their first byte, the alpha, ahead of the colours. The
                    // argument orders of the two Unpremultiply calls differ for that reason.
                    const uint8_t* c = table + index * colourBytes;
                    out[x] = withAlpha ? Unpremultiply(c[3], c[0], c[1], c[2])
                                       : 0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
                }
            } else if (format == 4) {
                // A big-endian 16-bit value with five bits per colour; the top bit is ignored.
                // Scaling by 255 / 31 maps 31 to 255 and 16 to 131.
                unsigned v = unsigned(row[x * 2]) << 8 | row[x * 2 + 1];
                unsigned r5 = (v >> 10) & 31, g5 = (v >> 5) & 31, b5 = v & 31;
                out[x] = 0xFF000000u | uint32_t(r5 * 255 / 31) << 16 | uint32_t(g5 * 255 / 31) << 8 | (b5 * 255 / 31);
            } else {
                const uint8_t* p = row + x * 4;
                out[x] = withAlpha ? Unpremultiply(p[0], p[1], p[2], p[3])
                                   : 0xFF000000u | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
            }
        }
    }
    bm.opaque = std::all_of(bm.pixels.begin(), bm.pixels.end(), [](uint32_t p) { return (p >> 24) == 255; });
    // emplace again: the first bitmap with an id stands and a later one is dropped. Shapes and
    // texts follow the same rule.
    movie.bitmaps.emplace(id, std::move(bm));
    return true;
}

// Appends one group of fills to the shape and reports where it starts and how many it has. Style
// numbers in shape records count within the current group, so DefineShape needs both to turn them
// into indices of shape.fills.
bool Parser::FillStyles(Reader& r, int shapeVersion, Shape& shape, int& groupBase, int& groupCount) {
    int count = r.U8();
    // From version 2 on, 255 announces a 16-bit count. In version 1 it is simply 255 styles.
    if (count == 0xFF && shapeVersion >= 2)
        count = r.U16();
    groupBase = static_cast<int>(shape.fills.size());
    groupCount = count;
    for (int i = 0; i < count; ++i) {
        FillStyle f;
        uint8_t type = r.U8();
        if (type == 0x00) {
            f.kind = FillKind::Solid;
            f.color = shapeVersion >= 3 ? r.ReadRgba() : r.ReadRgb();
        } else if (type == 0x10 || type == 0x12 || type == 0x13) {
            // Gradients are outside the subset: drawn in their first colour.
            r.ReadMatrix();
            r.Align();
            // The two 2-bit fields are read only to reach the 4-bit number of stops behind them.
            r.UB(2);
            r.UB(2);
            unsigned n = r.UB(4);
            r.Align();
            for (unsigned g = 0; g < n; ++g) {
                r.U8();
                Rgba c = shapeVersion >= 3 ? r.ReadRgba() : r.ReadRgb();
                if (g == 0)
                    f.color = c;
            }
            // This gradient type carries two more bytes after its stops; left unread, they would
            // be taken for the next style.
            if (type == 0x13)
                r.U16();
            f.kind = FillKind::Solid;
        } else if (type >= 0x40 && type <= 0x43) {
            f.kind = FillKind::Bitmap;
            f.bitmapId = r.U16();
            f.matrix = r.ReadMatrix();
            f.repeat = type == 0x40 || type == 0x42;
        } else {
            return Refuse("a shape has a fill style of an unknown type");
        }
        // Checked for every style, so a short tag with a huge count stops at the first missing
        // byte instead of piling up fills.
        if (r.Failed())
            return Refuse("a shape's fill styles are cut short");
        shape.fills.push_back(f);
    }
    return !r.Failed() || Refuse("a shape's fill styles are cut short");
}

bool Parser::LineStyles(Reader& r, int shapeVersion) {
    int count = r.U8();
    if (count == 0xFF && shapeVersion >= 2)
        count = r.U16();
    // Lines are outside the subset: read past and not drawn.
    r.Skip(static_cast<size_t>(count) * (shapeVersion >= 3 ? 6 : 5));
    return !r.Failed() || Refuse("a shape's line styles are cut short");
}

// Walks the shape's bit-packed records with a current position and two current fills, and turns
// straight and curved records into straight edges. Coordinates stay in the file's units,
// twentieths of a pixel. Each edge stores indices of fills for its two sides, -1 for none.
bool Parser::DefineShape(Reader& r, int shapeVersion) {
    uint16_t id = r.U16();
    Shape shape;
    shape.bounds = r.ReadRect();
    int base = 0, count = 0;
    if (!FillStyles(r, shapeVersion, shape, base, count) || !LineStyles(r, shapeVersion))
        return false;
    r.Align();
    unsigned fillBits = r.UB(4);
    unsigned lineBits = r.UB(4);
    int32_t x = 0, y = 0;
    int fill0 = -1, fill1 = -1;
    // Style numbers start at 1, with 0 for no fill. In a group of 2 fills that begins at index 3,
    // number 1 gives 3, 2 gives 4, and 3 is out of range and gives -1.
    auto style = [&](uint32_t v) { return v == 0 || static_cast<int>(v) > count ? -1 : base + static_cast<int>(v) - 1; };
    // An edge without a fill on either side would paint nothing, so it is neither stored nor
    // counted. Callers still move the position past it.
    auto add = [&](double x0, double y0, double x1, double y1) {
        if (fill0 < 0 && fill1 < 0)
            return true;
        if (++edges > Movie::kMaxEdges)
            return Refuse("the shapes of the movie have too many edges");
        shape.edges.push_back({x0, y0, x1, y1, fill0, fill1});
        return true;
    };
    for (;;) {
        if (r.Failed())
            return Refuse("a shape's records are cut short");
        // A 0 bit starts a style change record, and one with all five flags clear ends the shape.
        // The fields that follow stand in a fixed order, so they must be read in this one.
        if (r.UB(1) == 0) {
            unsigned newStyles = r.UB(1);
            unsigned lineStyle = r.UB(1);
            unsigned fillStyle1 = r.UB(1);
            unsigned fillStyle0 = r.UB(1);
            unsigned moveTo = r.UB(1);
            if (!newStyles && !lineStyle && !fillStyle1 && !fillStyle0 && !moveTo)
                break;
            if (moveTo) {
                unsigned n = r.UB(5);
                // A move sets the position outright, while edges are relative to it.
                x = r.SB(n);
                y = r.SB(n);
            }
            if (fillStyle0)
                fill0 = style(r.UB(fillBits));
            if (fillStyle1)
                fill1 = style(r.UB(fillBits));
            if (lineStyle)
                r.UB(lineBits);
            if (newStyles) {
                if (shapeVersion < 2)
                    return Refuse("a DefineShape carries new styles");
                // The new group is appended after the old fills, so edges already stored keep
                // valid indices. The bit widths of style numbers are replaced along with it.
                if (!FillStyles(r, shapeVersion, shape, base, count) || !LineStyles(r, shapeVersion))
                    return false;
                r.Align();
                fillBits = r.UB(4);
                lineBits = r.UB(4);
                fill0 = fill1 = -1;
            }
            continue;
        }
        if (r.UB(1)) { // straight
            // Widths are stored less 2. The next bit chooses a general line; without it, one more
            // bit tells a vertical line from a horizontal one, and only the axis that moves is
            // stored.
            unsigned n = r.UB(4) + 2;
            int32_t dx = 0, dy = 0;
            if (r.UB(1)) {
                dx = r.SB(n);
                dy = r.SB(n);
            } else if (r.UB(1)) {
                dy = r.SB(n);
            } else {
                dx = r.SB(n);
            }
            if (!add(x, y, double(x) + dx, double(y) + dy))
                return false;
            x += dx;
            y += dy;
        } else { // curved: flattened into straight pieces
            unsigned n = r.UB(4) + 2;
            // The control point is relative to the current position and the end point to the
            // control point.
            int32_t cx = x + r.SB(n), cy = y + r.SB(n);
            int32_t ax = cx + r.SB(n), ay = cy + r.SB(n);
            double len = std::hypot(double(cx) - x, double(cy) - y) + std::hypot(double(ax) - cx, double(ay) - cy);
            // One piece for each 40 units of the control polygon's length, between 1 and 32: a
            // length of 200 gives 6 pieces, and 2000 would give 51 but is held to 32.
            int pieces = std::clamp(static_cast<int>(len / 40.0) + 1, 1, 32);
            double px = x, py = y;
            for (int i = 1; i <= pieces; ++i) {
                // At the last piece t is 1, so the point falls on the curve's end and the next
                // edge joins without a gap.
                double t = double(i) / pieces, u = 1 - t;
                double qx = u * u * x + 2 * u * t * cx + t * t * ax;
                double qy = u * u * y + 2 * u * t * cy + t * t * ay;
                if (!add(px, py, qx, qy))
                    return false;
                px = qx;
                py = qy;
            }
            x = ax;
            y = ay;
        }
    }
    // The check at the loop's top is not reached when an end record breaks out, so a failure in
    // the last read is caught here.
    if (r.Failed())
        return Refuse("a shape's records are cut short");
    movie.shapes.emplace(id, std::move(shape));
    return true;
}

// The flags come in a fixed bit order and decide which optional fields follow. Fields the player
// has no use for are still read, because skipping one would shift all the fields after it.
bool Parser::EditTextTag(Reader& r) {
    uint16_t id = r.U16();
    EditText t;
    t.bounds = r.ReadRect();
    bool hasText = r.UB(1), wordWrap = r.UB(1), multiline = r.UB(1);
    r.UB(1); // password
    r.UB(1); // read-only
    bool hasColor = r.UB(1), hasMaxLength = r.UB(1), hasFont = r.UB(1);
    bool hasFontClass = r.UB(1);
    r.UB(1); // auto size
    bool hasLayout = r.UB(1);
    r.UB(1); // no select
    bool border = r.UB(1);
    r.UB(1); // was static
    bool html = r.UB(1);
    r.UB(1); // use outlines
    r.Align();
    if (hasFont)
        r.U16();
    if (hasFontClass)
        r.String();
    if (hasFont || hasFontClass)
        t.fontHeight = r.U16();
    if (hasColor) {
        t.color = r.ReadRgba();
        t.hasColor = true;
    }
    if (hasMaxLength)
        r.U16();
    if (hasLayout) {
        t.align = r.U8();
        t.leftMargin = r.U16();
        t.rightMargin = r.U16();
        t.indent = r.U16();
        t.leading = r.S16();
    }
    t.variable = r.String();
    if (hasText)
        t.initialText = r.String();
    if (r.Failed())
        return Refuse("a DefineEditText tag is cut short");
    t.wordWrap = wordWrap;
    t.multiline = multiline;
    t.html = html;
    t.border = border;
    movie.texts.emplace(id, std::move(t));
    return true;
}

// Only records what the tag says. Whether it places, replaces or changes a character is decided
// when the frame is applied, as that depends on what stands at the depth by then.
bool Parser::PlaceObject2(Reader& r) {
    ControlTag c;
    PlaceObject& p = c.place;
    uint8_t flags = r.U8();
    p.depth = r.U16();
    p.move = flags & 0x01;
    p.hasCharacter = flags & 0x02;
    p.hasMatrix = flags & 0x04;
    p.hasColorTransform = flags & 0x08;
    const bool hasRatio = flags & 0x10;
    p.hasName = flags & 0x20;
    const bool hasClipDepth = flags & 0x40;
    if (p.hasCharacter)
        p.characterId = r.U16();
    if (p.hasMatrix)
        p.matrix = r.ReadMatrix();
    if (p.hasColorTransform)
        p.colorTransform = r.ReadColorTransform(true);
    if (hasRatio)
        r.U16();
    if (p.hasName)
        p.name = r.String();
    if (hasClipDepth)
        r.U16();
    // Clip actions belong to sprites, which the subset does not play: not read.
    if (r.Failed())
        return Refuse("a PlaceObject2 tag is cut short");
    current.control.push_back(std::move(c));
    return true;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    // The casts to unsigned char matter: tolower is undefined for negative values, which bytes
    // above 127 are where char is signed.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

bool Inflate(const uint8_t* data, size_t size, size_t expected, std::vector<uint8_t>& out, bool exact) {
    out.assign(expected, 0);
    z_stream z;
    std::memset(&z, 0, sizeof z);
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(std::min<size_t>(size, 0xFFFFFFFFu));
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(expected);
    // With nothing expected there is no output room to offer, so inflate is not called; the exact
    // check below still runs the stream.
    int rc = expected ? inflate(&z, Z_FINISH) : Z_OK;
    const size_t produced = expected - z.avail_out;
    // Z_BUF_ERROR is accepted because a full output buffer with stream left over ends that way.
    // The byte count is what proves the data complete.
    bool ok = produced == expected && (rc == Z_STREAM_END || rc == Z_OK || rc == Z_BUF_ERROR);
    if (ok && exact && rc != Z_STREAM_END) {
        // The stream must end right here: one more byte means it is longer than declared.
        uint8_t extra;
        // A stream can fill the output without having reported its end yet. One spare byte lets
        // zlib finish; it must do so and leave the byte unused.
        z.next_out = &extra;
        z.avail_out = 1;
        rc = inflate(&z, Z_FINISH);
        ok = rc == Z_STREAM_END && z.avail_out == 1;
    }
    inflateEnd(&z);
    return ok;
}

int Movie::FindLabel(const std::string& label) const {
    auto it = labels.find(label);
    if (it != labels.end())
        return it->second;
    // The map is sorted, so among labels that differ only in case the first in byte order wins:
    // "INTRO" finds "Intro" before "intro".
    for (const auto& [name, frame] : labels)
        if (EqualNoCase(name, label))
            return frame;
    return -1;
}

// Checks run from cheap to costly: signature, declared length, then the body. No partly read movie
// is handed out.
std::unique_ptr<Movie> Movie::Parse(const uint8_t* data, size_t size, std::string& error) {
    error.clear();
    if (!data || size < 8) {
        error = "the file is too short for a movie header";
        return nullptr;
    }
    const bool compressed = data[0] == 'C' && data[1] == 'W' && data[2] == 'S';
    if (!compressed && !(data[0] == 'F' && data[1] == 'W' && data[2] == 'S')) {
        error = "the file is not an uncompressed (FWS) or zlib-compressed (CWS) movie";
        return nullptr;
    }
    auto movie = std::make_unique<Movie>();
    movie->version = data[3];
    // Little-endian, and counted over the uncompressed movie with its 8-byte header: 10 27 00 00
    // in hex is 10000 bytes, so the body has 9992. The range checks below keep the subtraction
    // from wrapping and bound the inflate buffer.
    const uint32_t declared = uint32_t(data[4]) | uint32_t(data[5]) << 8 | uint32_t(data[6]) << 16 |
                              uint32_t(data[7]) << 24;
    if (declared > kMaxMovieBytes) {
        error = "the movie declares more than 64 MB";
        return nullptr;
    }
    if (declared < 8) {
        error = "the movie declares a length shorter than its header";
        return nullptr;
    }
    // Declared out here because the readers point into it until the last tag is parsed.
    std::vector<uint8_t> body;
    const uint8_t* bodyData;
    size_t bodySize = declared - 8;
    if (compressed) {
        if (!Inflate(data + 8, size - 8, bodySize, body, true)) {
            error = "the compressed movie does not inflate to its declared length";
            return nullptr;
        }
        bodyData = body.data();
    } else {
        // A longer file is fine: bytes past the declared length are not read.
        if (size < declared) {
            error = "the movie is shorter than its declared length";
            return nullptr;
        }
        bodyData = data + 8;
    }
    Reader r(bodyData, bodySize);
    movie->frameSize = r.ReadRect();
    // 0x0C00 is 12 frames per second once divided by 256. A rate of 0 is raised to 1, so dividing
    // by frameRate is possible everywhere.
    uint16_t rate = r.U16();
    // Kept for information; FrameCount goes by the frames actually parsed.
    movie->declaredFrames = r.U16();
    if (r.Failed()) {
        error = "the movie header is cut short";
        return nullptr;
    }
    // Frame rate 8.8 fixed point; the player keeps it between 1 and 120.
    movie->frameRate = std::clamp(rate / 256.0, 1.0, 120.0);
    Reader tags(r.Here(), r.Remaining());
    Parser p(*movie, error);
    if (!p.ParseTags(tags))
        return nullptr;
    // Placements of characters that do not exist, or edges of fills that do not exist, are
    // harmless: the display list simply skips them.
    return movie;
}

} // namespace swf
