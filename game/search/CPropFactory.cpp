/*
 * Reads a section's picture and position, makes a CSearchScreenProp from them and hands it to the
 * screen. It passes null for the items file, so _items must not be used here.
 */
#include "game/search/CPropFactory.h"

#include "core/ConfigFile.h"
#include "core/NumberConvert.h"
#include "game/search/CSearchConfigFile.h"
#include "game/search/CSearchScreen.h"
#include "game/search/CSearchScreenProp.h"

CPropFactory::CPropFactory(CSearchScreen* screen, const std::u16string& section, ConfigFile* names, ConfigFile* data)
    : CSearchItemFactory(screen, section, names, data, nullptr)
{
}

void CPropFactory::Create()
{
    const std::u16string image = _screen->ResolvePath(_data->Value(_section, u"img", std::u16string()).Text(), false);
    const FrPoint pos = _data->ValueAsPoint(_section, u"pos", FrPoint(0, 0));
    const FrPoint& offset = _screen->GetConfig()->searchOffset;
    const int priority = _screen->NextPriority();
    // The layout position is shifted by the screen's search offset; a sum too large for an int
    // stops at the limit.
    auto* prop = new CSearchScreenProp(_screen, image, _section, NumberConvert::SaturatingAdd(pos.x, offset.x),
                                       NumberConvert::SaturatingAdd(pos.y, offset.y), priority);
    _screen->AddProp(prop);
    const std::u16string id = _data->Value(_section, u"id", std::u16string()).Text();
    // Lets other members ask to lie above or below this prop; without an id they cannot name it.
    if (!id.empty())
        _screen->SetLayerPriority(id, priority);
}
