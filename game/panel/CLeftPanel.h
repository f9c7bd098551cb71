#pragma once
// The common search interface that the game screens share on the main cast: the panel's
// pictures (background, timer background, evidence case, donation box), its four buttons
// (100 menu, 101 shelter, 102 hint, 103 map), the loading splash, and the vehicle slots with
// the thumbnails of the pets found, the newest in the first slot.
//
// The cast owns the sprites; the panel keeps pointers and forgets them when it takes them out.
#include <memory>
#include <string>
#include <vector>

#include "core/Debug.h"

class ButtonListener;
class Cast;
class CastMember;
class CastMemberButton;
class CastMemberImage;
class CLeftPanelConfigFile;
class ConfigFile;
class CVehicleNode;
class GameScriptLink;

class CLeftPanel : public Debug {
public:
    enum ButtonId { kMenuButton = 100, kShelterButton = 101, kHintButton = 102, kMapButton = 103 };
    static constexpr int kPriority = 20;
    // Behind the panel, in front of the screens (1000): the panel's buttons stay in reach.
    static constexpr int kSplashPriority = 25;

    // Reads "cfg/leftpanel.cfg" and the vehicle slots' animation file.
    explicit CLeftPanel(GameScriptLink* script);
    ~CLeftPanel() override;

    // Makes, in the cast, each sprite that is missing; the buttons report to the listener.
    void Create(Cast* cast, ButtonListener* listener);
    // The loading splash alone, when missing.
    void CreateLoadingSplash(Cast* cast);

    void ShowSearchUI(bool show);
    void ShowLoadingSplash(bool show);
    bool IsLoadingSplashVisible();
    CastMemberButton* GetButton(int id) const;
    void EnableButton(int id, bool enabled);

    // A pet found: appended to the slots' list, and the slots laid out again.
    void AddVehiclePet(const std::u16string& petId);
    // The list again from the game state's pets, then those the cached searches found, each
    // pet once, and laid out.
    void UpdateVehicleSlots(const std::vector<std::u16string>& statePets,
                            const std::vector<std::u16string>& searchPets);
    // The newest pets of the list go to the slots, the newest to the first; slots left over are
    // cleared.
    void LayoutVehicleSlots();
    const std::vector<std::u16string>& GetVehicleSlots() const { return _vehicleSlots; }
    const std::vector<CVehicleNode*>& GetVehicleNodes() const { return _nodes; }

    // Takes the further sprites (the vehicle nodes) out of their cast, last first, to be deleted.
    void ReleaseSearchUI();
    // Takes the panel's pictures and buttons out of their cast, to be deleted.
    void RemovePanelSprites();
    // Takes the loading splash out of its cast, to be deleted.
    void RemoveLoadingSplash();

    CastMemberImage* GetLoadingSplash() const { return _loadingSplash; }
    CLeftPanelConfigFile* GetConfig() const { return _config.get(); }
    ConfigFile* GetVehicleAnimations() const { return _vehicleAnimations.get(); }

private:
    std::vector<CastMember*> PanelSprites() const;

    GameScriptLink* _script; // not owned
    std::unique_ptr<CLeftPanelConfigFile> _config;
    std::unique_ptr<ConfigFile> _vehicleAnimations;
    CastMemberImage* _loadingSplash = nullptr;
    CastMemberImage* _background = nullptr;
    CastMemberImage* _timerBackground = nullptr;
    CastMemberImage* _evidenceCase = nullptr;
    CastMemberImage* _donationBox = nullptr;
    CastMemberButton* _mapButton = nullptr;
    CastMemberButton* _hintButton = nullptr;
    CastMemberButton* _shelterButton = nullptr;
    CastMemberButton* _menuButton = nullptr;
    std::vector<CastMember*> _further;   // the vehicle nodes among them
    std::vector<CVehicleNode*> _nodes;   // in slot order
    std::vector<std::u16string> _vehicleSlots;
};
