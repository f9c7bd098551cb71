#pragma once
// Builds one member of a search scene from a section of a data file (layout.cfg for layout
// elements, items.cfg for the items a search adds). One factory per member built.
#include <string>

class ConfigFile;
class CSearchScreen;

class CSearchItemFactory {
public:
    CSearchItemFactory(CSearchScreen* screen, const std::u16string& section, ConfigFile* names, ConfigFile* data,
                       ConfigFile* items);
    virtual ~CSearchItemFactory();
    CSearchItemFactory(const CSearchItemFactory&) = delete;
    CSearchItemFactory& operator=(const CSearchItemFactory&) = delete;

    virtual void Create() = 0;

protected:
    CSearchScreen* _screen; // none of these owned
    std::u16string _section;
    ConfigFile* _names;
    ConfigFile* _data;
    ConfigFile* _items;
};
