#pragma once
// A findable item of a search scene, named "Search.Item:{id:<id>}". A click on it (in play,
// while it is collectable) tells the scene with three event texts; a plain item then collects
// itself, an animated one waits for its script or its events to send it to state 1001. State
// 1001 plays the take-away animation, and its end tells the screen (cue 13), which takes the
// item out of the scene.
#include <string>

#include "game/search/CSearchCastMemberBase.h"

class CSearchScreenItem : public CSearchCastMemberBase {
public:
    // The state that collects the item.
    static constexpr int kCollectState = 1001;
    // The state of "cfg/animations/SearchScreen/ClickAndGoAway.cfg" that starts the take-away
    // animation; the animation ends with "Done", which reports cue 13 to the screen.
    static constexpr int kTakeAwayState = 0;
    static constexpr const char16_t* kTakeAwayFile = u"cfg/animations/SearchScreen/ClickAndGoAway.cfg";
    // How far the found sparkle flies, in pixels.
    static constexpr int kSparkleDistance = 60;

    // A plain item showing the image (owned from now on).
    CSearchScreenItem(CSearchScreen* screen, Image* image, int x, int y, int priority, const std::u16string& section,
                      ConfigFile* itemsFile);
    // An animated item showing the image-index picture of the name.
    CSearchScreenItem(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                      const std::u16string& section, ConfigFile* itemsFile);
    ~CSearchScreenItem() override;

    virtual void Collect();

    bool PreventInput() override;
    bool OnPixel(int x, int y) override;
    bool Clicked(Receiver* receiver, int button) override;
    void DoState(int state) override;
    using CSearchCastMemberBase::OnBroadcast;
    // Not while it is being collected; then OnItemBroadcast.
    void OnBroadcast(CastMember* sender, const std::u16string& message, const BroadcastArgs& args) override;

    void SetCollectable(bool collectable) { _collectable = collectable; }
    bool IsCollectable() const { return _collectable; }
    // On its way out of the scene (state 1001 ran): it answers no more texts, so that nothing
    // sends it out of its take-away animation, whose end takes it out of the scene.
    bool IsCollecting() const { return _collecting; }
    bool IsClue() const { return _clue != 0; }
    const std::u16string& GetClueKey() const { return _clueKey; }
    void SetClueKey(const std::u16string& key) { _clueKey = key; }
    const std::u16string& GetPetId() const { return _petId; }
    bool IsHinted() const { return _hinted; }
    void SetHinted(bool hinted) { _hinted = hinted; }

    // The take-away animation, opened on first use and shared; released with the last search
    // screen.
    static ConfigFile* GetTakeAwayAnimation();
    static void ReleaseTakeAwayAnimation();

protected:
    // The texts an item answers while it is in the scene; a special item adds its own and then
    // calls this.
    virtual void OnItemBroadcast(CastMember* sender, const std::u16string& message, const BroadcastArgs& args);

private:
    void ReadItemConfig(const std::u16string& section, ConfigFile* itemsFile);

    std::u16string _clueKey;
    std::u16string _petId;
    bool _collectable = true;
    bool _collecting = false;
    int _clue = 1;
    bool _hinted = false;
};
