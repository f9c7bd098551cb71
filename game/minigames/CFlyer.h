#pragma once
// One flyer card of match the flyer: "img_flyer" on the screen's cast, with four details in
// its group that follow its place, scale, priority and visibility: the pet's picture, its
// name, kind and age, and description. The details show while the flyer is open; its
// animation ("flyer.cfg") shows them at cue point 1 and hides them at cue point 2. A card
// picture of two frames has the flyer's back in frame 0 and its front in frame 1: an unread
// flyer lies face down, so the stack is no pile of empty flyers.
#include <string>
#include <vector>

#include "sprites/CastMemberImage.h"

class CastMemberTextImage;
class CMatchFlyerScreen;
class Font;

class CFlyer : public CastMemberImage {
public:
    static constexpr int kPriority = 8;

    CFlyer(CMatchFlyerScreen* screen, const std::u16string& petId);
    ~CFlyer() override;

    void Show() override;
    void Hide() override;
    using CastMemberImage::Show;
    void SetPriority(int priority, bool allowBelowOne = false) override;
    void OnMove(int x, int y, bool stepped) override;
    void OnScale() override;
    void CuePoint(int point) override;
    using CastMemberImage::CuePoint;

    // Not instant: the opening (state 0) or closing (state 3) animation, reporting to the
    // screen. Instant: a visible flyer is shown again as it now is.
    void Open(bool instant);
    void Close(bool instant);
    // The details leave the group and the cast, which deletes them.
    void RemoveDetails();

    bool IsOpen() const { return _open; }
    const std::u16string& GetPetId() const { return _petId; }
    CastMemberImage* GetPicture() const { return _picture; }
    CastMemberTextImage* GetNameLine() const { return _name; }
    CastMemberTextImage* GetKindLine() const { return _kind; }
    CastMemberTextImage* GetDescriptionLine() const { return _description; }
    std::vector<CastMember*> GetDetails() const;

private:
    CastMemberTextImage* NewLine(const std::u16string& text, Font* font);
    void ShowSide(bool front);
    void PlaceLine(CastMemberTextImage* line, Font* font, int posY);

    CMatchFlyerScreen* _screen; // not owned
    bool _open = false;
    std::u16string _petId;
    // Members of the screen's cast, which owns them.
    CastMemberImage* _picture = nullptr;
    CastMemberTextImage* _name = nullptr;
    CastMemberTextImage* _kind = nullptr;
    CastMemberTextImage* _description = nullptr;
};
