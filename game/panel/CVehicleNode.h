#pragma once
// One vehicle slot of the left panel: the thumbnail of a pet found, or the empty picture
// "unloaded_visual" (invisible, alpha 0) while the slot has none.
#include <string>

#include "core/FrPoint.h"
#include "sprites/CastMemberImage.h"

class GameScriptLink;

class CVehicleNode : public CastMemberImage {
public:
    static constexpr const char16_t* kEmptyImage = u"unloaded_visual";

    CVehicleNode(Cast* cast, GameScriptLink* script, FrPoint size, FrPoint pos, int priority);
    ~CVehicleNode() override;

    // Shows the pet's thumbnail; the same pet again changes nothing.
    void SetPet(const std::u16string& petId);
    void Clear();

    const std::u16string& GetPetId() const { return _petId; }
    bool HasPet() const { return _hasPet; }

private:
    // The picture in the middle of the slot.
    void Place();

    GameScriptLink* _script; // not owned
    std::u16string _petId;
    bool _hasPet = false;
    FrPoint _size;
    FrPoint _pos;
};
