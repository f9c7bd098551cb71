#pragma once
// One hidden-object search: a location, a search number, played fresh or as a replay. The game
// script makes one per (location, number, replay), caches it and shows it. It builds the scene
// from the location's four data files (LoadSearch), owns the HUD of a search (hints text, clue
// headings, timer, donation box, hints agent, wrong-click penalizer), the clue list and the
// end-of-search dialog, and runs the search through its states:
//   1 enter, 16 wait for the props, 17 start, 6 play, 7 after a collection, 8 a hint shows,
//   9 lost (time out), 10 won, 11-15 leave (replay, next step, map, menu).
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/SearchScreenLink.h"
#include "game/screens/CMZelmyScreen.h"
#include "game/search/CSearchSelection.h"

class CastMemberText;
class CCommonDonationBox;
class CCommonGameTimer;
class CGameHintsAgent;
class CMClueText;
class ConfigFile;
class CPenalizer;
class CSearchCastMemberBase;
class CSearchConfigFile;
class CSearchScreenAnimation;
class CSearchScreenItem;
class CSearchScreenProp;
class CZVGameStateData;

class CSearchScreen : public CMZelmyScreen, public SearchScreenLink {
public:
    enum State {
        kStateEnter = 1,
        kStatePlay = 6,
        kStateCollected = 7,
        kStateHint = 8,
        kStateLost = 9,
        kStateWon = 10,
        kStateReplay = 11,
        kStateNextStep = 12,
        kStateAdvance = 13,
        kStateMap = 14,
        kStateMenu = 15,
        kStateLoading = 16,
        kStateStart = 17,
    };
    enum ButtonId { kShelterButton = 101, kHintButton = 102, kMapButton = 103 };
    static constexpr int kFirstPriority = 10000;
    static constexpr int kPriorityStep = -10;
    static constexpr int kWrongClickCountdown = 5;
    static constexpr int kWrongClickDeduction = 30;
    // Presses in the left panel (x up to 150) are never wrong clicks.
    static constexpr int kWrongClickMinX = 150;
    static constexpr int kHudPriority = 10;
    static constexpr int kSparklePriority = 30;
    static constexpr const char16_t* kSparkleImage = u"img_sparkle";
    static constexpr const char16_t* kSparkleName = u"HintSparkle";
    static constexpr const char16_t* kLocationFolder = u"cfg/animations/SearchScreen/";
    static constexpr const char16_t* kImageFolder = u"images/SearchScreen/";

    explicit CSearchScreen(GameScriptLink* script);
    // Meant to follow DeleteScreenObjects (as the script's release of its cache does): a screen
    // deleted with its objects still made takes them out of the script's cast, which must then
    // still exist.
    ~CSearchScreen() override;

    // The forced search of the script, when it has one, wins.
    void SetSearch(const std::u16string& location, int number, bool replay);
    void LoadLocationImages();
    void LoadSearch(bool replay);

    // A file of the location: "cfg/animations/SearchScreen/<location>/<file>" for
    // configurations, "images/SearchScreen/<location>/<file>" for pictures, where a ".png"
    // picture is the JPEG 2000 file of the same name: "j2k://.../<name>.jp2".
    std::u16string ResolvePath(const std::u16string& file, bool isConfiguration) const;
    int NextPriority();

    // --- the scene (the scene build and the members call these)
    // The clue name comes from the names file: "%s_%d" (id, search number), else the id's
    // key, else the id.
    void RegisterItem(CSearchScreenItem* item, ConfigFile* names);
    void AddProp(CSearchScreenProp* prop);
    void AddAnimation(CSearchScreenAnimation* animation);
    void RequestAbove(CSearchCastMemberBase* member, const std::u16string& elementId);
    void RequestBelow(CSearchCastMemberBase* member, const std::u16string& elementId);
    void ApplyLayering();
    void SetLayerPriority(const std::u16string& elementId, int priority);
    int GetLayerPriority(const std::u16string& elementId) const;
    // A clue item may be taken only while its clue line is one of the lines shown.
    bool ConfirmClueClick(CSearchScreenItem* item);
    // State 7 after a collection, only during play.
    void EnterCollectionPause();
    void OnItemCollected(CSearchScreenItem* item);
    bool ShowHint();

    // --- props loading in the background
    void AddLoadingProp(CSearchScreenProp* prop);
    void PropLoaded(CSearchScreenProp* prop);
    void LoadAllProps();
    void UnloadAllProps();

    // --- the clue list
    void AddClueLine(CSearchScreenItem* item);
    void RemoveClue(CSearchScreenItem* item);
    void RefreshClueLines();
    std::u16string ClueDisplayName(const std::u16string& key) const;
    using ClueLine = std::pair<std::u16string, CMClueText*>;
    std::vector<ClueLine>::iterator FindClueLine(const std::u16string& key);
    // A removed line's animation is over: the line goes.
    void RemovedClueLineDone(CMClueText* line);

    int CountRemainingClues() override;
    bool AllCluesCollected();
    std::vector<std::u16string> GetPetIds() override { return _petIds; }
    std::vector<std::u16string> GetFoundPets() override { return _petsFound; }

    // --- CMZelmyScreen, CastMember, CueListener, ButtonListener
    void CreateScreenObjects() override;
    void DeleteScreenObjects() override;
    void OnScreenActiveChanged(bool active) override;
    void DoState(int state) override;
    bool Clicked(Receiver* receiver, int button) override;
    void OnMouseUp(int x, int y, int button) override;
    void Cue(CastMember* member, int type, int value) override;
    using CMZelmyScreen::Cue;
    void ButtonClicked(int id, int button) override;

    // --- queries
    const std::u16string& GetLocation() const { return _location; }
    int GetSearchNumber() const { return _searchNumber; }
    bool IsReplay() const { return _replay; }
    CSearchConfigFile* GetConfig() const { return _config.get(); }
    CPenalizer* GetPenalizer() const { return _penalizer; }
    CCommonGameTimer* GetTimeLeftWidget() const { return _timeLeft; }
    CCommonDonationBox* GetDonationBox() const { return _donationBox; }
    CGameHintsAgent* GetHintsAgent() const { return _hintsAgent.get(); }
    int GetItemsCollected() const { return _itemsCollected; }
    int GetWrongClickCountdown() const { return _wrongClickCountdown; }
    const std::vector<CSearchScreenItem*>& GetItems() const { return _items; }
    const std::vector<CSearchScreenProp*>& GetProps() const { return _props; }
    const std::vector<CSearchScreenAnimation*>& GetAnimations() const { return _animations; }
    const std::vector<CSearchScreenProp*>& GetLoadingProps() const { return _loadingProps; }
    const std::vector<CastMember*>& GetSparkles() const { return _sparkles; }
    const std::vector<ClueLine>& GetClueLines() const { return _clueLines; }
    const std::vector<CMClueText*>& GetRemovedClueLines() const { return _removedClueLines; }
    const std::map<std::u16string, std::vector<CSearchScreenItem*>>& GetClueItems() const { return _clueItems; }
    const std::vector<std::u16string>& GetSearchItemNames() const { return _searchItemNames; }
    const CSearchSelection::ElementList& GetElements() const { return _elements; }
    CastMemberText* GetHintsText() const { return _hintsText; }
    CastMemberText* GetClickCluesText() const { return _clickCluesText; }
    CastMemberText* GetCluesRemainingText() const { return _cluesRemainingText; }
    CastMemberText* GetRemainingNumberText() const { return _remainingNumber; }
    CastMember* GetEndDialog() const { return _endDialog; }
    bool ObjectsCreated() const { return _objectsCreated; }
    bool IsTimerArmed() const { return _timerArmed; }

    // A location name that may be joined into a path: [A-Za-z0-9_-] only, or one the map
    // knows that is a plain path component.
    bool LocationUsable(const std::u16string& location);

private:
    CZVGameStateData* GameState() const;
    void EnableButton(int id, bool enabled);
    int DeveloperSetting(const char16_t* key) const;
    void SetHintButton();
    void RefreshHintsText();
    void RefreshRemainingNumber();
    void RemoveMember(CastMember* member);
    void RemoveSparkles();
    void ClearScene();
    void ClearClueList();
    void OpenEndDialog(int type, ConfigFile* config);
    void CloseEndDialog();
    bool InPlay();
    void BuildLayoutElement(int index, ConfigFile* layout, ConfigFile* items, ConfigFile* names);
    void BuildItem(const std::u16string& section, ConfigFile* data, ConfigFile* items, ConfigFile* names);
    void StateLost();
    void StateWon();

    std::vector<std::u16string> _petIds;
    std::vector<std::u16string> _petsFound;
    std::unique_ptr<CSearchConfigFile> _config;
    std::u16string _location;
    int _searchNumber = 0;
    int _nextPriority = kFirstPriority;
    int _priorityStep = kPriorityStep;
    int _wrongClickCountdown = kWrongClickCountdown;
    // The members below are members of a cast (the screen's own or the script's), which owns
    // them; the screen removes them.
    std::vector<CSearchScreenProp*> _props;
    std::vector<CSearchScreenItem*> _items;
    std::vector<CSearchScreenAnimation*> _animations;
    std::vector<CastMember*> _sparkles;
    CastMemberText* _hintsText = nullptr;
    CastMemberText* _clickCluesText = nullptr;
    CastMemberText* _cluesRemainingText = nullptr;
    CastMemberText* _remainingNumber = nullptr;
    CCommonGameTimer* _timeLeft = nullptr;
    CCommonDonationBox* _donationBox = nullptr;
    std::unique_ptr<CGameHintsAgent> _hintsAgent;
    std::unique_ptr<ConfigFile> _completeDialogConfig;
    std::unique_ptr<ConfigFile> _failDialogConfig;
    CastMember* _endDialog = nullptr; // the script's cast owns it
    std::vector<std::u16string> _searchItemNames;
    std::map<std::u16string, int> _layerPriorities;
    std::vector<std::pair<CSearchCastMemberBase*, std::u16string>> _above;
    std::vector<std::pair<CSearchCastMemberBase*, std::u16string>> _below;
    std::vector<ClueLine> _clueLines;
    std::map<std::u16string, std::vector<CSearchScreenItem*>> _clueItems;
    // Lines playing their removal animation, deleted when it ends or with the screen's objects.
    std::vector<CMClueText*> _removedClueLines;
    bool _propsLoaded = false;
    bool _replay = false;
    CPenalizer* _penalizer = nullptr;
    int _itemsCollected = 0;
    std::vector<CSearchScreenProp*> _loadingProps;
    bool _objectsCreated = false;
    bool _timerArmed = false;
    CSearchSelection::ElementList _elements;

    static int _instances;
};
