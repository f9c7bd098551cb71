/*
 * Builds one findable item from a section of the location's data and hands it to the screen.
 * Create reads the id and position, then takes one of two ways: without an animation in the items
 * file it loads a picture itself, otherwise it leaves the choice of class to MakeAnimatedItem,
 * which looks the name up in a fixed table of maker functions.
 */
#include "game/search/CSimpleItemFactory.h"

#include "core/ConfigFile.h"
#include "core/NumberConvert.h"
#include "game/search/CFrenchRestaurant_PigPeekaboo.h"
#include "game/search/CMagicShop_BlinkingCat.h"
#include "game/search/CMagicShop_Falcon.h"
#include "game/search/CMagicShop_FlyingDove.h"
#include "game/search/CMagicShop_Mutt.h"
#include "game/search/CMagicShop_Poodle.h"
#include "game/search/COffsiteStorage_ScarabBehavior.h"
#include "game/search/COldForestDay_RocketAndFireBehavior.h"
#include "game/search/CSearchConfigFile.h"
#include "game/search/CSearchScreen.h"
#include "game/search/CWaterTreatmentNight_DaisyBehavior.h"
#include "game/search/CWaterTreatment_OllieBehavior.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"

namespace {

// A constructor has no address to store in a table, so each class gets an ordinary function
// instead; T needs this parameter list and CSearchScreenItem as a base.
template <class T>
CSearchScreenItem* Make(CSearchScreen* screen, const std::u16string& image, int x, int y, int priority,
                        const std::u16string& id, ConfigFile* items)
{
    return new T(screen, image, x, y, priority, id, items);
}

using Maker = CSearchScreenItem* (*)(CSearchScreen*, const std::u16string&, int, int, int, const std::u16string&,
                                     ConfigFile*);

struct Special {
    const char16_t* name;
    Maker make;
};

// A new behaviour class needs its header above and a row here; the name is compared whole and with
// its case.
const Special kSpecials[] = {
    {u"CMagicShop_BlinkingCat", &Make<CMagicShop_BlinkingCat>},
    {u"CMagicShop_FlyingDove", &Make<CMagicShop_FlyingDove>},
    {u"CMagicShop_Falcon", &Make<CMagicShop_Falcon>},
    {u"CMagicShop_Poodle", &Make<CMagicShop_Poodle>},
    {u"CMagicShop_Mutt", &Make<CMagicShop_Mutt>},
    {u"COffsiteStorage_ScarabBehavior", &Make<COffsiteStorage_ScarabBehavior>},
    {u"COldForestDay_RocketAndFireBehavior", &Make<COldForestDay_RocketAndFireBehavior>},
    {u"CFrenchRestaurant_PigPeekaboo", &Make<CFrenchRestaurant_PigPeekaboo>},
    {u"CWaterTreatment_OllieBehavior", &Make<CWaterTreatment_OllieBehavior>},
    {u"CWaterTreatmentNight_DaisyBehavior", &Make<CWaterTreatmentNight_DaisyBehavior>},
};

} // namespace

CSearchScreenItem* CSimpleItemFactory::MakeAnimatedItem(const std::u16string& special, CSearchScreen* screen,
                                                        const std::u16string& imageName, int x, int y, int priority,
                                                        const std::u16string& id, ConfigFile* items)
{
    // An empty name is settled before the table, so it does not end in the null of an unknown
    // name.
    if (special.empty())
        return new CSearchScreenItem(screen, imageName, x, y, priority, id, items);
    for (const Special& s : kSpecials) {
        if (special == s.name)
            return s.make(screen, imageName, x, y, priority, id, items);
    }
    return nullptr;
}

void CSimpleItemFactory::Create()
{
    const std::u16string id = _data->Value(_section, u"id", std::u16string()).Text();
    // Without an id there is nothing to look up in the items file, and leaving here also takes no
    // priority from the screen.
    if (id.empty())
        return;
    const FrPoint pos = _data->ValueAsPoint(_section, u"pos", FrPoint(0, 0));
    const FrPoint& offset = _screen->GetConfig()->searchOffset;
    // The search offset shifts the position from the data: 100 with an offset of -30 gives 70. The
    // sum saturates instead of overflowing.
    const int x = NumberConvert::SaturatingAdd(pos.x, offset.x), y = NumberConvert::SaturatingAdd(pos.y, offset.y);
    const int priority = _screen->NextPriority();
    const std::u16string animation = _items->Value(id, u"animation", std::u16string()).Text();
    CSearchScreenItem* item = nullptr;
    if (animation.empty()) {
        // Plain items keep the alpha of their file: their transparent parts take no clicks.
        const std::u16string path =
            _screen->ResolvePath(_data->Value(_section, u"img", std::u16string()).Text(), false);
        auto* image = new Image(path, Canvas::PerPixelFormat());
        item = new CSearchScreenItem(_screen, image, x, y, priority, id, _items);
    } else {
        const std::u16string special = _items->Value(id, u"special", std::u16string()).Text();
        const std::u16string image = _items->Value(id, u"img", std::u16string()).Text();
        // A "special" that names no class builds nothing.
        item = MakeAnimatedItem(special, _screen, image, x, y, priority, id, _items);
    }
    // A null item is not registered, though its priority has been taken.
    if (item)
        _screen->RegisterItem(item, _names);
}
