/*
 * Builds the shared search panel and keeps its vehicle nodes in step with the list of pets found.
 * The constructor reads the layout, Create turns it into sprites, and each change to the list lays
 * it over the nodes again. Removal goes through TakeOut, which nulls the field, and a null field
 * is what lets Create make that sprite anew. The vehicle nodes stand in two lists, _nodes for the
 * layout and _further for showing and release, which are filled and emptied together.
 */
#include "game/panel/CLeftPanel.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "game/panel/CLeftPanelConfigFile.h"
#include "game/panel/CVehicleNode.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberButton.h"
#include "sprites/CastMemberImage.h"

namespace {

// Takes a member out of its cast; the cast deletes it at the end of the frame.
template <class T>
void TakeOut(T*& member)
{
    if (!member)
        return;
    // A member still in a cast is left to the cast to delete; one without a cast has no other
    // owner here and is deleted at once.
    if (Cast* cast = member->GetCast())
        cast->SafeDelete(member);
    else
        delete member;
    // The parameter is a reference to the pointer, so this clears the caller's own variable.
    member = nullptr;
}

} // namespace

CLeftPanel::CLeftPanel(GameScriptLink* script)
    : _script(script), _config(std::make_unique<CLeftPanelConfigFile>()),
      _vehicleAnimations(std::make_unique<ConfigFile>(u"cfg/animations/CutsceneScreen/VehicleNodeAnimations.cfg"))
{
    SetName(u"CLeftPanel");
}

CLeftPanel::~CLeftPanel() = default;

void CLeftPanel::CreateLoadingSplash(Cast* cast)
{
    // The splash can be made ahead of the rest of the panel; Create calls this again, and the test
    // keeps it from being made twice.
    if (_loadingSplash || !cast)
        return;
    _loadingSplash = new CastMemberImage(cast, u"img_loading_splash", 0, 0, kSplashPriority, false);
    _loadingSplash->SetName(u"img_loading_splash");
}

void CLeftPanel::Create(Cast* cast, ButtonListener* listener)
{
    if (!cast)
        return;
    CreateLoadingSplash(cast);
    const CLeftPanelConfigFile& c = *_config;
    // Both helpers fill a field only when it is null, so a repeated Create adds just what was
    // removed. A button that already exists keeps the listener it was given first.
    auto image = [&](CastMemberImage*& member, const char16_t* key, const FrPoint& pos) {
        if (member)
            return;
        member = new CastMemberImage(cast, key, pos.x, pos.y, kPriority, false);
        member->SetName(key);
    };
    image(_background, u"searchui_bg", c.bgPos);
    image(_timerBackground, u"searchui_timerbg", c.timerBgPos);
    image(_evidenceCase, u"searchui_evidencecase", c.evidencePos);
    image(_donationBox, u"searchui_donationbox", c.donationBoxPos);
    auto button = [&](CastMemberButton*& member, const char16_t* key, int id, const FrPoint& pos) {
        if (member)
            return;
        member = new CastMemberButton(cast, key, id, pos.x, pos.y, kPriority);
        member->SetName(key);
        member->SetEnabled(true);
        member->SetButtonListener(listener);
        member->UsePerPixelAccuracy(true);
    };
    button(_mapButton, u"searchui_mapbtn", kMapButton, c.mapPos);
    button(_hintButton, u"searchui_hintbtn", kHintButton, c.hintPos);
    button(_shelterButton, u"searchui_shelterbtn", kShelterButton, c.shelterPos);
    button(_menuButton, u"searchui_menubtn", kMenuButton, c.menuPos);
    // The nodes are made all together or not at all, in the order of the config's slots, which
    // LayoutVehicleSlots relies on.
    if (_nodes.empty()) {
        for (const CLeftPanelConfigFile::Slot& slot : c.slots) {
            auto* node = new CVehicleNode(cast, _script, slot.size, slot.pos, slot.priority);
            _nodes.push_back(node);
            _further.push_back(node);
        }
    }
}

std::vector<CastMember*> CLeftPanel::PanelSprites() const
{
    // Entries are null before Create and after RemovePanelSprites, so callers must test each one.
    return {_background, _timerBackground, _evidenceCase, _donationBox,
            _mapButton,  _hintButton,      _shelterButton, _menuButton};
}

void CLeftPanel::ShowSearchUI(bool show)
{
    for (CastMember* member : PanelSprites())
        if (member)
            member->Show(show);
    // No null test is needed here: Create puts only new nodes in this list. Nodes without a pet
    // are shown too, but their alpha of 0 keeps them unseen.
    for (CastMember* member : _further)
        member->Show(show);
}

void CLeftPanel::ShowLoadingSplash(bool show)
{
    if (!_loadingSplash)
        return;
    // Full opacity is set again on each call, so an alpha left from earlier does not carry over to
    // the next showing.
    _loadingSplash->SetAlpha(255);
    _loadingSplash->Show(show);
}

bool CLeftPanel::IsLoadingSplashVisible() { return _loadingSplash && _loadingSplash->IsVisible(); }

CastMemberButton* CLeftPanel::GetButton(int id) const
{
    // The result is null for an unknown id and also for a button not yet made or already taken
    // out.
    switch (id) {
    case kMenuButton:
        return _menuButton;
    case kShelterButton:
        return _shelterButton;
    case kHintButton:
        return _hintButton;
    case kMapButton:
        return _mapButton;
    default:
        return nullptr;
    }
}

void CLeftPanel::EnableButton(int id, bool enabled)
{
    if (CastMemberButton* b = GetButton(id))
        b->SetEnabled(enabled);
}

void CLeftPanel::AddVehiclePet(const std::u16string& petId)
{
    // Duplicates are filtered only in UpdateVehicleSlots; an id passed here twice is listed twice.
    _vehicleSlots.push_back(petId);
    LayoutVehicleSlots();
}

void CLeftPanel::UpdateVehicleSlots(const std::vector<std::u16string>& statePets,
                                    const std::vector<std::u16string>& searchPets)
{
    _vehicleSlots.clear();
    // The first occurrence of a pet fixes its place. State pets A, B and search pets B, C give A,
    // B, C, so C counts as the newest and goes to the first slot.
    for (const auto* list : {&statePets, &searchPets})
        for (const std::u16string& pet : *list)
            if (std::find(_vehicleSlots.begin(), _vehicleSlots.end(), pet) == _vehicleSlots.end())
                _vehicleSlots.push_back(pet);
    LayoutVehicleSlots();
}

void CLeftPanel::LayoutVehicleSlots()
{
    // With five pets and three nodes, next falls from 5 to 2 and the nodes show entries 4, 3 and
    // 2. With two pets they show entries 1 and 0, and the third node is cleared. Testing for zero
    // before the decrement keeps the unsigned counter from wrapping.
    size_t next = _vehicleSlots.size(); // one past the newest pet not yet given a slot
    for (CVehicleNode* node : _nodes) {
        if (next > 0)
            node->SetPet(_vehicleSlots[--next]);
        else
            node->Clear();
    }
}

void CLeftPanel::ReleaseSearchUI()
{
    while (!_further.empty()) {
        // TakeOut nulls only this local copy, so the entry is popped from the list separately and
        // no stale pointer stays behind.
        CastMember* last = _further.back();
        _further.pop_back();
        TakeOut(last);
    }
    // These are the same nodes, already handed over, so the pointers are just dropped. The empty
    // list lets Create build new nodes; the pet list is kept, and LayoutVehicleSlots must run
    // after that to fill them.
    _nodes.clear();
}

void CLeftPanel::RemovePanelSprites()
{
    // The loop runs over the addresses of the fields, so that TakeOut nulls the fields themselves
    // and not copies.
    for (CastMemberImage** member : {&_background, &_timerBackground, &_evidenceCase, &_donationBox})
        TakeOut(*member);
    for (CastMemberButton** member : {&_mapButton, &_hintButton, &_shelterButton, &_menuButton})
        TakeOut(*member);
}

void CLeftPanel::RemoveLoadingSplash() { TakeOut(_loadingSplash); }
