#pragma once
// The catalogue of all pets, read once from "cfg/Pets.cfg": section "Pets" (Count, Pet%d with
// the ids) and one section "Pet_<id>" per pet. Screens look pets up by id or by index; asking
// for a pet's record or its picture names loads its image group.
#include <memory>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "game/pets/CPetInfoRecord.h"

class CPetsInfo : public Debug {
public:
    static constexpr const char16_t* kFileName = u"cfg/Pets.cfg";

    CPetsInfo();
    ~CPetsInfo() override;

    void LoadFromFile(const std::u16string& path);
    void Clear();
    bool IsLoaded() const { return _loaded; }
    int GetCount() const { return static_cast<int>(_records.size()); }

    // Index of the first pet with exactly this id, else -1.
    int FindPet(const std::u16string& id) const;
    // Null (and nothing loaded) for an index outside the list.
    CPetInfoRecord* GetPetInfo(int index);
    // The record without loading its pictures; null for an index outside the list.
    const CPetInfoRecord* GetPetRecord(int index) const { return At(index); }
    std::u16string GetPetName(int index) const;
    std::u16string GetPetKind(int index) const;
    std::u16string GetPetAge(int index) const;
    std::u16string GetPetDescription(int index) const;
    std::u16string GetPetFullImage(int index);
    std::u16string GetPetNormalImage(int index);
    std::u16string GetPetThumbImage(int index);

    CPetInfoRecord* GetPetInfoById(const std::u16string& id) { return GetPetInfo(FindPet(id)); }
    std::u16string GetPetNameById(const std::u16string& id) const { return GetPetName(FindPet(id)); }
    std::u16string GetPetKindById(const std::u16string& id) const { return GetPetKind(FindPet(id)); }
    std::u16string GetPetAgeById(const std::u16string& id) const { return GetPetAge(FindPet(id)); }
    std::u16string GetPetDescriptionById(const std::u16string& id) const { return GetPetDescription(FindPet(id)); }
    std::u16string GetPetFullImageById(const std::u16string& id) { return GetPetFullImage(FindPet(id)); }
    std::u16string GetPetNormalImageById(const std::u16string& id) { return GetPetNormalImage(FindPet(id)); }
    std::u16string GetPetThumbImageById(const std::u16string& id) { return GetPetThumbImage(FindPet(id)); }

private:
    const CPetInfoRecord* At(int index) const;

    bool _loaded = false;
    std::vector<std::unique_ptr<CPetInfoRecord>> _records;
};
