/*
 * Makes one animation from two configuration files and adds it to the screen. The data section
 * supplies the id, which names the item's section in the items file.
 */
#include "game/search/CAnimationFactory.h"

#include "core/ConfigFile.h"
#include "core/NumberConvert.h"
#include "game/search/CSearchConfigFile.h"
#include "game/search/CSearchScreen.h"
#include "game/search/CSearchScreenAnimation.h"

void CAnimationFactory::Create()
{
    const std::u16string id = _data->Value(_section, u"id", std::u16string()).Text();
    if (id.empty())
        return;
    // The item's own picture wins; an empty one falls back to the data section.
    std::u16string image = _items->Value(id, u"img", std::u16string()).Text();
    if (image.empty())
        image = _data->Value(_section, u"img", std::u16string()).Text();
    // Here the key's presence decides, so an item placed at 0,0 keeps that position.
    FrPoint pos = _items->ValueExists(id, u"pos") ? _items->ValueAsPoint(id, u"pos", FrPoint(0, 0))
                                                  : _data->ValueAsPoint(_section, u"pos", FrPoint(0, 0));
    const FrPoint& offset = _screen->GetConfig()->searchOffset;
    auto* animation = new CSearchScreenAnimation(_screen, image, NumberConvert::SaturatingAdd(pos.x, offset.x),
                                                 NumberConvert::SaturatingAdd(pos.y, offset.y),
                                                 _screen->NextPriority(), id, _items);
    _screen->AddAnimation(animation);
}
