/*
 * Loads the pet catalogue into memory and answers lookups from it. LoadFromFile replaces the whole
 * list, FindPet turns an id into an index, and At is the single range check behind the index
 * lookups. Texts are read straight from the record, while picture names go through GetPetInfo,
 * which loads the image group first.
 */
#include "game/pets/CPetsInfo.h"

#include "core/ConfigFile.h"
#include "core/FileLimits.h"
#include "core/Format.h"
#include "core/NumberConvert.h"

CPetsInfo::CPetsInfo() { SetName(u"CPetsInfo"); }

CPetsInfo::~CPetsInfo() { Clear(); }

void CPetsInfo::Clear()
{
    if (!_loaded)
        return;
    // This destroys the records, which purge their loaded image groups. Record pointers handed out
    // earlier are dangling from here on.
    _records.clear();
    _loaded = false;
}

void CPetsInfo::LoadFromFile(const std::u16string& path)
{
    Clear();
    ConfigFile file(path);
    const int count = FileLimits::Count(NumberConvert::TruncateToInt(file.Value(u"Pets", u"Count", 0.0)), path,
                                        u"[Pets] Count");
    for (int i = 0; i < count; ++i) {
        // A missing Pet%d key does not end the loop: the record gets the id "unnamed_pet" and
        // reads the section "Pet_unnamed_pet".
        const std::u16string id = file.Value(u"Pets", Fmt::Format(u"Pet%d", i), u"unnamed_pet").Text();
        // The section and the image group share one name, so the id "rex" gives "Pet_rex" for
        // both.
        auto record = std::make_unique<CPetInfoRecord>(u"Pet_" + id);
        const std::u16string& section = record->GetGroup();
        record->id = id;
        // The field's present value serves as the default, so a missing key leaves what the record
        // was built with, such as "N/A" for the age.
        auto text = [&](const char16_t* key, std::u16string& field) { field = file.Value(section, key, field).Text(); };
        text(u"Name", record->Name);
        text(u"FullImage", record->FullImage);
        text(u"NormalImage", record->NormalImage);
        text(u"SmallImage", record->SmallImage);
        text(u"ThumbImage", record->ThumbImage);
        text(u"Kind", record->Kind);
        text(u"Age", record->Age);
        text(u"Description", record->Description);
        text(u"FoundIn", record->FoundIn);
        // The flag is stored as a number, and any value other than 0 counts as true.
        record->StoryPet = static_cast<double>(file.Value(section, u"StoryPet", 0.0)) != 0.0;
        _records.push_back(std::move(record));
    }
    _loaded = true;
}

int CPetsInfo::FindPet(const std::u16string& id) const
{
    // The search is linear and exact in case. If two pets share an id, the later one can be
    // reached only by its index.
    for (size_t i = 0; i < _records.size(); ++i) {
        if (_records[i]->id == id)
            return static_cast<int>(i);
    }
    return -1;
}

const CPetInfoRecord* CPetsInfo::At(int index) const
{
    // The -1 that FindPet gives for an unknown id ends here too, so the lookups by id need no test
    // of their own.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return _records[static_cast<size_t>(index)].get();
}

CPetInfoRecord* CPetsInfo::GetPetInfo(int index)
{
    // The cast lets At serve both const and loading callers; the records themselves are not const,
    // so changing one through this pointer is valid.
    auto* record = const_cast<CPetInfoRecord*>(At(index));
    if (record)
        record->LoadImages();
    return record;
}

// These four text getters use At, not GetPetInfo, so listing names or descriptions loads no
// pictures.
std::u16string CPetsInfo::GetPetName(int index) const { return At(index) ? At(index)->Name : u""; }
std::u16string CPetsInfo::GetPetKind(int index) const { return At(index) ? At(index)->Kind : u""; }
std::u16string CPetsInfo::GetPetAge(int index) const { return At(index) ? At(index)->Age : u""; }
std::u16string CPetsInfo::GetPetDescription(int index) const { return At(index) ? At(index)->Description : u""; }

std::u16string CPetsInfo::GetPetFullImage(int index)
{
    // Going through GetPetInfo loads the group before the name is returned, so the caller can use
    // the image name right away.
    CPetInfoRecord* record = GetPetInfo(index);
    return record ? record->FullImage : u"";
}

std::u16string CPetsInfo::GetPetNormalImage(int index)
{
    CPetInfoRecord* record = GetPetInfo(index);
    return record ? record->NormalImage : u"";
}

std::u16string CPetsInfo::GetPetThumbImage(int index)
{
    CPetInfoRecord* record = GetPetInfo(index);
    return record ? record->ThumbImage : u"";
}
