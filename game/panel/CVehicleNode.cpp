/*
 * Shows one pet's thumbnail centred in a fixed slot. SetPet and Clear swap the picture, centre it
 * again and switch the alpha between 255 and 0, so an empty slot stays in the cast but unseen.
 */
#include "game/panel/CVehicleNode.h"

#include "game/flow/GameScriptLink.h"
#include "game/pets/CPetsInfo.h"

CVehicleNode::CVehicleNode(Cast* cast, GameScriptLink* script, FrPoint size, FrPoint pos, int priority)
    : CastMemberImage(cast, kEmptyImage, pos.x, pos.y, 10, false), _script(script), _size(size), _pos(pos)
{
    SetName(u"CVehicleNode");
    SetPriority(priority);
    SetAlpha(0);
    SetScale(1.0f, 1.0f);
    Place();
}

CVehicleNode::~CVehicleNode() = default;

void CVehicleNode::SetPet(const std::u16string& petId)
{
    if (_hasPet && petId == _petId)
        return;
    _petId = petId;
    _hasPet = true;
    CPetsInfo* pets = _script ? _script->GetPetsInfo() : nullptr;
    const std::u16string thumb = pets ? pets->GetPetThumbImageById(petId) : std::u16string();
    if (thumb.empty())
        DebugVar2(1, u"no thumbnail for pet \"%s\"", petId);
    else
        SetImageResource(thumb);
    // Centring follows the change of picture, because it depends on the new picture's width and
    // height.
    Place();
    SetAlpha(255);
}

void CVehicleNode::Clear()
{
    if (!_hasPet)
        return;
    _hasPet = false;
    _petId.clear();
    SetImageResource(kEmptyImage);
    Place();
    SetAlpha(0);
    SetScale(1.0f, 1.0f);
}

// A picture 16 wide in a slot 22 wide at x = 100 goes to 100 + 6 / 2 = 103. One 30 wide goes to 96
// and sticks out by 4 on both sides.
void CVehicleNode::Place() { Move(_pos.x + (_size.x - GetW()) / 2, _pos.y + (_size.y - GetH()) / 2, false); }
