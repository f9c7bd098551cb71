/*
 * Builds a cage from three sprites: the object itself is the back, and the front and the animal
 * are group members that the overrides keep in step with it. Open and Close record the new state
 * in a flag first and then start the animations; Show reads that flag to decide about the animal.
 * Once RemoveParts has run, these methods find null parts and leave them alone.
 */
#include "game/minigames/CCage.h"

#include "game/minigames/CMatchFlyerScreen.h"
#include "game/minigames/CMtfConfigFile.h"
#include "game/pets/CPetsInfo.h"

CCage::CCage(CMatchFlyerScreen* screen, const std::u16string& petId, int x, int y)
    : CastMemberImage(screen->GetScreenCast(), u"img_cage", x, y, kPriority, false), _screen(screen), _petId(petId)
{
    SetName(u"cage");
    _front = new CastMemberImage(screen->GetScreenCast(), u"img_cage", x, y, kPriority, false);
    _front->SetFrame(1, 0);
    CPetsInfo* pets = screen->GetPets();
    // The offset counts from the cage's corner: a cage at (100, 50) with offset (10, 20) puts the
    // animal at (110, 70).
    const FrPoint offset = screen->GetConfig() ? screen->GetConfig()->GetAnimalOffset() : FrPoint(0, 0);
    _animal = new CastMemberImage(screen->GetScreenCast(), pets ? pets->GetPetNormalImageById(petId) : std::u16string(),
                                  x + offset.x, y + offset.y, kPriority, false);
    _animal->SetName(u"animal");
    _animal->Hide();
    AddToGroup(_front);
    AddToGroup(_animal);
}

// The parts belong to the cast: RemoveParts lets them go before the cage goes.
CCage::~CCage() = default;

void CCage::Show()
{
    CastMemberImage::Show();
    if (_front)
        _front->Show();
    // Showing a closed cage must not give the pet away.
    if (_animal && _open)
        _animal->Show();
}

void CCage::Hide()
{
    CastMemberImage::Hide();
    if (_front)
        _front->Hide();
    if (_animal)
        _animal->Hide();
}

void CCage::SetPriority(int priority, bool allowBelowOne)
{
    CastMemberImage::SetPriority(priority, allowBelowOne);
    if (_front)
        _front->SetPriority(priority, allowBelowOne);
    if (_animal)
        _animal->SetPriority(priority, allowBelowOne);
}

void CCage::Open(bool instant)
{
    _open = true;
    if (!_front || !_animal)
        return;
    if (instant) {
        _front->ContinueAnimation(_screen->GetCageAnimation(), nullptr, 4, 1);
        _animal->SetScale(1.0f, 1.0f);
        _animal->Show();
    } else {
        _front->ContinueAnimation(_screen->GetCageAnimation(), nullptr, 0, 1);
        // Only the animal reports to the screen; the front gets no listener, so an opening sends
        // one end report, not two.
        _animal->ContinueAnimation(_screen->GetAnimalAnimation(), _screen, 0, 1);
    }
}

void CCage::Close(bool instant)
{
    _open = false;
    if (!_front || !_animal)
        return;
    if (!instant)
        _front->ContinueAnimation(_screen->GetCageAnimation(), nullptr, 2, 1);
    // The animal goes at once, without waiting for the front to finish closing.
    _animal->Hide();
}

void CCage::ShowMatched()
{
    if (_front)
        _front->ContinueAnimation(_screen->GetCageAnimation(), nullptr, 10, 1);
    if (_animal)
        _animal->ContinueAnimation(_screen->GetAnimalAnimation(), nullptr, 10, 1);
}

void CCage::RemoveParts()
{
    _screen->ReleaseFromGroup(this, _front);
    _screen->ReleaseFromGroup(this, _animal);
    _front = nullptr;
    _animal = nullptr;
}
