#pragma once
// The map: pages with a tab along the top, a page picture and location buttons; the player
// picks the level's next search here. Only the page of the selected location shows; tabs of
// pages with nothing left are greyed. The clue-list texts, the donation total and the time
// left sit on the script's cast above the screen; the time runs down while the map is shown.
// The open searches live in the buttons while the map is shown and in the game state's map
// part (Map_GameStateData) otherwise: Refresh reads them from there, SaveMapState writes them
// back.
//
// "cfg/map.cfg": [Pages] Count; [Map] PagePos; [Page%d] TabImg, MapImg, Locations;
// [Page%d_Loc%d] Img, Pos, LocCount, Loc%d_Id ("name" or "name,1" for the set mark),
// Loc%d_Sets, RemainedCluesPos (relative to Pos); and the keys CMapConfigFile reads.
// "cfg/animations/Map/tabs.cfg": the tab pictures' animation script (states 0 and 6).
#include <memory>
#include <string>
#include <vector>

#include "game/flow/MapScreenLink.h"
#include "game/screens/CMZelmyScreen.h"

class CastMemberImage;
class CastMemberText;
class CastMemberTextImage;
class CCommonDonationBox;
class CCommonGameTimer;
class CMapConfigFile;
class CMapLocationButton;
class ConfigFile;
class Map_GameStateData;

class CMapScreen : public CMZelmyScreen, public MapScreenLink {
public:
    static constexpr int kShelterButton = 101;
    static constexpr int kFirstTab = 500;
    static constexpr int kFirstLocation = 600;
    // Tab frames.
    enum { kTabNormal = 0, kTabSelected = 1, kTabEmpty = 2 };

    explicit CMapScreen(GameScriptLink* script);
    ~CMapScreen() override;

    void DoState(int state) override;
    void CreateScreenObjects() override;
    void DeleteScreenObjects() override;
    void OnScreenActiveChanged(bool active) override;
    void ButtonClicked(int id, int value) override;
    // Numbered cues (the widgets') do not move the screen's state.
    void Cue(CastMember* member, int type, int value) override;
    using CMZelmyScreen::Cue;

    // Rebuilds the buttons' open searches from the game state and shows the selected page.
    void Refresh();
    // Writes the buttons' open searches into the game state.
    void SaveMapState();
    // 0 for a negative page or a map without pages, the page count for a page past the last
    // (both change nothing); else the page.
    int ShowPage(int page);
    bool PageHasOpenSearches(int page);

    // MapScreenLink
    void CloseAllLocations() override;
    int FindLocationButton(const std::u16string& location) override;
    bool SetSearchOpen(const std::u16string& location, int number) override;
    bool IsSearchClosed(const std::u16string& location, int number) override;

    Map_GameStateData* GetMapState();

    // For the location buttons and tests.
    CMapConfigFile* GetConfig() const { return _config.get(); }
    bool IsBuilt() const { return _built; }
    int GetSelectedButton() const { return _selected; }
    int GetPageCount() const { return static_cast<int>(_pages.size()); }
    const std::vector<CMapLocationButton*>& GetLocationButtons() const { return _buttons; }
    const std::vector<CastMemberImage*>& GetTabs() const { return _tabs; }
    const std::vector<CastMemberImage*>& GetTabHotSpots() const { return _tabHotSpots; }
    const std::vector<CastMemberImage*>& GetPages() const { return _pages; }
    CastMemberTextImage* GetStatusLine() const { return _statusLine; }
    CastMemberTextImage* GetClueText1() const { return _clueText1; }
    CastMemberTextImage* GetClueText2() const { return _clueText2; }
    CastMemberText* GetCluesRemainingCaption() const { return _cluesRemainingCaption; }
    CastMemberText* GetCluesRemainingNumber() const { return _cluesRemainingNumber; }
    CCommonGameTimer* GetTimeWidget() const { return _timeWidget; }
    CCommonDonationBox* GetDonationWidget() const { return _donationWidget; }

private:
    void BuildPages();
    // The time the map's timer used goes into the level's time, and the timer starts from 0.
    void CommitMapTime();
    void RunTabAnimation(CastMemberImage* tab, int state);

    bool _built = false;
    std::unique_ptr<CMapConfigFile> _config;
    // Members of the script's cast (or of the screen's), owned through it.
    CCommonGameTimer* _timeWidget = nullptr;
    CCommonDonationBox* _donationWidget = nullptr;
    CastMemberTextImage* _statusLine = nullptr;
    CastMemberTextImage* _clueText1 = nullptr;
    CastMemberTextImage* _clueText2 = nullptr;
    CastMemberText* _cluesRemainingCaption = nullptr;
    CastMemberText* _cluesRemainingNumber = nullptr;
    std::unique_ptr<ConfigFile> _tabAnimations;
    std::vector<CastMemberImage*> _tabs;
    std::vector<CastMemberImage*> _tabHotSpots;
    std::vector<CastMemberImage*> _pages;
    std::vector<CMapLocationButton*> _buttons;
    int _selected = -1;
};
