/*
 * Holds what the dialog controls share: typed lookups in a description section, picture loading
 * that turns an image without pixels into null, and a factory that picks the class by the
 * section's type. A control is created, then loaded, then added to a dialog; SetItem takes the
 * item made there and copies the loaded settings onto it. The control only borrows the item, so
 * ForgetItem has to clear the pointer when the dialog drops it.
 */
#include "dialogs/Control.h"

#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/NumberConvert.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/ControlAnimation.h"
#include "dialogs/ControlBackground.h"
#include "dialogs/ControlButton.h"
#include "dialogs/ControlCheckBox.h"
#include "dialogs/ControlInput.h"
#include "dialogs/ControlLabel.h"
#include "dialogs/ControlLine.h"
#include "dialogs/ControlListBox.h"
#include "dialogs/ControlRadio.h"
#include "dialogs/ControlRadioSet.h"
#include "dialogs/ControlSlider.h"
#include "dialogs/ControlTextBox.h"
#include "dialogs/DialogItem.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"

Control::Control() = default;
Control::Control(int type) : _type(type) {}
Control::~Control() = default;

int Control::ReadInt(ConfigFile* config, const std::u16string& section, const std::u16string& key, int def)
{
    // The default travels as a double, which holds any 32-bit int exactly, so it loses nothing on
    // the way.
    return NumberConvert::TruncateToInt(static_cast<double>(config->Value(section, key, static_cast<double>(def))));
}

double Control::ReadNumber(ConfigFile* config, const std::u16string& section, const std::u16string& key, double def)
{
    return static_cast<double>(config->Value(section, key, def));
}

bool Control::ReadFlag(ConfigFile* config, const std::u16string& section, const std::u16string& key, bool def)
{
    // Compared as a double, so 0.5 or -1 also counts as set; only 0 reads as false.
    return ReadNumber(config, section, key, def ? 1.0 : 0.0) != 0.0;
}

std::u16string Control::ReadText(ConfigFile* config, const std::u16string& section, const std::u16string& key,
                                 const std::u16string& def)
{
    return config->Value(section, key, def).Text();
}

int Control::ReadRequiredInt(ConfigFile* config, const std::u16string& section, const std::u16string& key)
{
    return NumberConvert::TruncateToInt(static_cast<double>(config->Value(section, key, u"NoDefault")));
}

std::u16string Control::ReadRequiredText(ConfigFile* config, const std::u16string& section,
                                         const std::u16string& key)
{
    return config->Value(section, key, u"NoDefault").Text();
}

Image* Control::IndexImage(ConfigFile* config, const std::u16string& section, const std::u16string& nameKey)
{
    // A missing or empty name ends here, before an image is requested.
    if (ReadText(config, section, nameKey, std::u16string()).empty())
        return nullptr;
    return LoadedImage(config, section, nameKey, std::u16string(), false);
}

// The caller owns the result and needs to test only for null.
Image* Control::LoadedImage(ConfigFile* config, const std::u16string& section, const std::u16string& resourceKey,
                            const std::u16string& fileKey, bool perPixel)
{
    Image* image = config->SmartNewImage(section, resourceKey, fileKey, perPixel, 1, 1);
    // A file that did not load gives an image without pixels: none.
    if (image && !image->GetCanvas()) {
        delete image;
        return nullptr;
    }
    return image;
}

int Control::FrameW(Image* image)
{
    if (!image || !image->GetCanvas())
        return 0;
    ImageResource* grid = image->GetImageResource();
    // Without a grid of frames the whole image counts as one frame.
    return grid && grid->GetNumFrames() > 0 ? grid->GetMyW() : image->GetW();
}

int Control::FrameH(Image* image)
{
    if (!image || !image->GetCanvas())
        return 0;
    ImageResource* grid = image->GetImageResource();
    return grid && grid->GetNumRows() > 0 ? grid->GetMyH() : image->GetH();
}

Control* Control::CreateControlFromConfig(ConfigFile* config, const std::u16string& section)
{
    if (!config)
        return nullptr;
    // A missing type comes back as "NoDefault", matches no name below and ends in null. The caller
    // owns the new control, which has read nothing until its Load runs.
    const std::u16string type = ReadText(config, section, u"type", u"NoDefault");
    if (type == u"animation")
        return new ControlAnimation();
    if (type == u"background")
        return new ControlBackground();
    if (type == u"button")
        return new ControlButton();
    if (type == u"checkbox")
        return new ControlCheckBox();
    if (type == u"input")
        return new ControlInput();
    if (type == u"label")
        return new ControlLabel();
    if (type == u"radio")
        return new ControlRadio();
    if (type == u"radioset")
        return new ControlRadioSet();
    if (type == u"slider")
        return new ControlSlider();
    if (type == u"textbox")
        return new ControlTextBox();
    if (type == u"line")
        return new ControlLine();
    if (type == u"listbox")
        return new ControlListBox();
    return nullptr;
}

// The base adds nothing and only logs the call; a control class that shows something overrides
// this.
void Control::AddTo(CastMemberDialog*)
{
    Debug log(u"Control");
    log.DebugSet(__FILE__, __LINE__);
    log.DebugVar2(-1, u"Control::AddTo virtual function called");
}

int Control::GetH() { return 0; }
int Control::GetW() { return 0; }

void Control::SetItem(DialogItem* item)
{
    // Null is kept too, which detaches the control from its former item. The settings are copied
    // at this moment, so Load has to come before.
    _item = item;
    if (!item)
        return;
    item->SetPin(_pin);
    item->SetNoMargins(_noMargins);
    item->SetVisible(_visible != 0);
    item->SetInactive(!_enabled);
    item->SetTooltipCfg(_tooltip);
}

bool Control::Load(ConfigFile* config, const std::u16string& section)
{
    _position = config->ValueAsPoint(section, u"pos", FrPoint(-1, -1));
    // The present id is the default, so an id set beforehand survives a section without the key,
    // while the pin falls back to 0.
    _id = ReadInt(config, section, u"id", _id);
    _pin = ReadInt(config, section, u"pin", 0);
    // Only exactly 1 drops the margins; 2 leaves them, unlike a key read with ReadFlag.
    _noMargins = ReadNumber(config, section, u"nomargins", 0.0) == 1.0;
    _visible = ReadInt(config, section, u"visible", 1);
    _tooltip = ReadText(config, section, u"tooltip", std::u16string());
    return true;
}

// Moves the item alone; _position keeps the loaded place.
void Control::Move(int x, int y)
{
    if (_item)
        _item->Move(x, y);
}

// Takes over old: it is deleted once a replacement has loaded, so the caller must store the result
// in its place.
Image* Control::NewImage(ConfigFile* config, Image* old, const std::u16string& section, const std::u16string& key,
                         bool perPixel, int framesAcross, int framesDown)
{
    Image* image = config->NewImage(section, key, perPixel, framesAcross, framesDown);
    // A file that did not load gives an image without pixels: none.
    if (image && !image->GetCanvas()) {
        delete image;
        image = nullptr;
    }
    if (!image)
        return old;
    delete old;
    return image;
}

void Control::ForgetItem(DialogItem* item)
{
    // A notice about an earlier item must not clear a newer one.
    if (_item == item)
        _item = nullptr;
}
