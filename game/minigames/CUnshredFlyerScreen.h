#pragma once
// Unshred the flyer: a pet's flyer is cut into vertical strips dealt in random order; the
// player swaps groups of strips until the flyer reads in order, and neighbouring groups that
// continue each other join. Won: a bonus for the seconds left; lost by time: 50 off. A first
// loss repeats the storyline step, a second one goes on as if won; "next" after a loss goes on
// and keeps the pet.
#include <memory>
#include <string>
#include <vector>

#include "game/minigames/CMiniGameScreen.h"

class CastMemberImage;
class CastMemberTextImage;
class CFlyerStrip;
class CFlyerStripsGroup;
class ConfigFile;
class CUtfConfigFile;

class CUnshredFlyerScreen : public CMiniGameScreen {
public:
    enum State {
        kStateEnter = 1,   // deal
        kStateSpread = 2,  // the strips move from the deck to their places
        kStateSwapped = 4, // after a swap
        kStateLost = 5,
        kStateWon = 6,
        kStateLossCounted = 9,
        kStatePetHome = 10, // the pet goes home, the storyline goes on
        kStatePetStays = 11,
    };
    static constexpr int kMessageBoxId = 115;

    explicit CUnshredFlyerScreen(GameScriptLink* script);
    ~CUnshredFlyerScreen() override;

    void CreateScreenObjects() override;
    void DeleteScreenObjects() override;
    void DoState(int state) override;
    void Cue(CastMember* member, int type, int value) override;
    using CMiniGameScreen::Cue;
    void DialogButtonClicked(int dialogId, int itemId, int button) override;

    // A new round: the pet is chosen again and the screen's objects are made afresh.
    void Restart();
    // From a strip: select, deselect or swap.
    void StripClicked(int id);
    // The strips of the round's pet, dealt in random order, one group each.
    void Deal();
    void ClearBoard();
    // The row (the selected group 30 px up), or after the win the assembled flyer.
    void ArrangeGroups(bool instant);
    // The joins after a swap, then the win test.
    void CheckAfterSwap();
    // One pass over the list: each group with its left, then with its right neighbour.
    void MergeGroups();
    bool IsWinLayout() const;

    CUtfConfigFile* GetConfig() const { return _config.get(); }
    int GetStripWidth() const;
    bool IsWon() const { return _won; }
    const std::u16string& GetPetId() const { return _petId; }
    int GetStripCount() const { return _stripCount; }
    int GetFailureCount() const { return _failures; }
    const std::vector<std::unique_ptr<CFlyerStripsGroup>>& GetGroups() const { return _groups; }
    // The numbers of each group, left to right.
    std::vector<std::vector<int>> GetLayout() const;
    CastMemberImage* GetFoundImage() const { return _found; }
    CastMemberImage* GetFooterImage() const { return _footer; }
    CastMemberImage* GetBackground() const { return _background; }
    CastMemberTextImage* GetCaption() const { return _caption; }

    // Test seam: the strips as the groups, each list one group's numbers in order (strips of
    // the current pet); replaces the board.
    void SetLayoutForTest(const std::vector<std::vector<int>>& groups);

private:
    std::u16string ChoosePet();
    CFlyerStripsGroup* GroupOf(int k);
    CFlyerStripsGroup* SelectedGroup();
    bool InPlay();

    std::unique_ptr<CUtfConfigFile> _config;
    std::unique_ptr<ConfigFile> _resultAnim;
    std::unique_ptr<ConfigFile> _wonDescription, _lostDescription;
    bool _won = false;
    bool _mergePending = false;
    bool _dealt = false;
    std::u16string _petId;
    std::vector<std::unique_ptr<CFlyerStripsGroup>> _groups;
    int _failures = 0;
    int _stripCount = 1;
    // Members of the screen's cast.
    CastMemberImage* _background = nullptr;
    CastMemberTextImage* _caption = nullptr;
    CastMemberImage* _found = nullptr;
    CastMemberImage* _footer = nullptr;
};
