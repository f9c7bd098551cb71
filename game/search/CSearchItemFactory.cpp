/*
 * Stores what a derived Create() needs; the files are plain pointers and must outlive the factory.
 */
#include "game/search/CSearchItemFactory.h"

CSearchItemFactory::CSearchItemFactory(CSearchScreen* screen, const std::u16string& section, ConfigFile* names,
                                       ConfigFile* data, ConfigFile* items)
    : _screen(screen),
      _section(section),
      _names(names),
      _data(data),
      _items(items)
{
}

CSearchItemFactory::~CSearchItemFactory() = default;
