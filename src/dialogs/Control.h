#pragma once
// One control of a dialog description: reads its section of the description file (Load) and
// turns it into items of a dialog through the dialog's add operations (AddTo). The items
// belong to the dialog; the control keeps the last one it made.
#include <string>

#include "core/FrPoint.h"

class CastMemberDialog;
class Color;
class ConfigFile;
class DialogItem;
class Image;

class Control {
public:
    // The type codes, as the "type" key names them.
    enum Type {
        TYPE_NONE = 0,
        TYPE_ANIMATION = 1,
        TYPE_BACKGROUND = 2,
        TYPE_BUTTON = 3,
        TYPE_CHECKBOX = 4,
        TYPE_INPUT = 5,
        TYPE_LABEL = 6,
        TYPE_RADIO = 7,
        TYPE_RADIOSET = 8,
        TYPE_SLIDER = 9,
        TYPE_TEXTBOX = 10,
        TYPE_LINE = 11,
        TYPE_LISTBOX = 12
    };

    Control();
    explicit Control(int type);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual void AddTo(CastMemberDialog* dialog);
    virtual int GetH();
    virtual int GetW();
    // Keeps the item and gives it the control's pin, margins flag, visibility, state and tooltip.
    virtual void SetItem(DialogItem* item);
    // Reads the section; false when something the control needs is missing (it is added anyway).
    virtual bool Load(ConfigFile* config, const std::u16string& section);
    virtual void Move(int x, int y);
    // The image of the key, replacing old; old stays when the key gives none.
    virtual Image* NewImage(ConfigFile* config, Image* old, const std::u16string& section, const std::u16string& key,
                            bool perPixel, int framesAcross, int framesDown);
    // The dialog dropped the item: the control no longer points at it.
    virtual void ForgetItem(DialogItem* item);

    DialogItem* GetItem() const { return _item; }
    int GetType() const { return _type; }
    int GetID() const { return _id; }
    int GetPin() const { return _pin; }
    bool GetNoMargins() const { return _noMargins; }
    const FrPoint& GetPosition() const { return _position; }
    bool GetEnabled() const { return _enabled; }
    bool GetCombine() const { return _combine; }
    // Whatever the description says (a description may always combine some of its controls).
    void SetCombine(bool on) { _combine = on; }

    // A new control of the class the section's "type" names (compared exactly), or null.
    static Control* CreateControlFromConfig(ConfigFile* config, const std::u16string& section);

    // Lookups of a control section; numbers become ints only through NumberConvert.
    static int ReadInt(ConfigFile* config, const std::u16string& section, const std::u16string& key, int def);
    static double ReadNumber(ConfigFile* config, const std::u16string& section, const std::u16string& key, double def);
    static bool ReadFlag(ConfigFile* config, const std::u16string& section, const std::u16string& key, bool def);
    static std::u16string ReadText(ConfigFile* config, const std::u16string& section, const std::u16string& key,
                                   const std::u16string& def);
    // A required key ("NoDefault"): a missing one is reported by the lookup and reads as 0.
    static int ReadRequiredInt(ConfigFile* config, const std::u16string& section, const std::u16string& key);
    static std::u16string ReadRequiredText(ConfigFile* config, const std::u16string& section,
                                           const std::u16string& key);
    // An image of the image index by name (with the index's frames and colour key), or null.
    static Image* IndexImage(ConfigFile* config, const std::u16string& section, const std::u16string& nameKey);
    // The section's picture as SmartNewImage finds it (the file of fileKey, else the image
    // index's name of resourceKey), or null when there is none or it has no pixels.
    static Image* LoadedImage(ConfigFile* config, const std::u16string& section, const std::u16string& resourceKey,
                              const std::u16string& fileKey, bool perPixel);
    // The width and height of one frame of an image's grid; 0 without an image.
    static int FrameW(Image* image);
    static int FrameH(Image* image);

protected:
    bool _enabled = true;
    int _id = 0;
    int _pin = 0;
    bool _noMargins = false;
    FrPoint _position{-1, -1};
    int _visible = 1;
    int _type = TYPE_NONE;
    std::u16string _tooltip;
    bool _combine = false;
    DialogItem* _item = nullptr; // the dialog owns it
};
