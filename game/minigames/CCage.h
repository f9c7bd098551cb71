#pragma once
// One cage of match the flyer: "img_cage" at its place in the grid, a front (a second
// "img_cage" showing frame 1) and the pet's picture inside ("animal", hidden until the cage
// opens), both in its group, following its visibility and priority.
#include <string>

#include "sprites/CastMemberImage.h"

class CMatchFlyerScreen;

class CCage : public CastMemberImage {
public:
    static constexpr int kPriority = 8;

    CCage(CMatchFlyerScreen* screen, const std::u16string& petId, int x, int y);
    ~CCage() override;

    void Show() override;
    void Hide() override;
    using CastMemberImage::Show;
    void SetPriority(int priority, bool allowBelowOne = false) override;

    // Instant: the front shows its open state (4) and the animal stands at full size. Not
    // instant: the front opens (state 0) and the animal comes out (state 0 of "animal.cfg"),
    // whose end tells the screen.
    void Open(bool instant);
    // The animal hides; not instant, the front closes (state 2).
    void Close(bool instant);
    // The matched look: state 10 of the front and of the animal.
    void ShowMatched();
    // The front and the animal leave the group and the cast, which deletes them.
    void RemoveParts();

    bool IsOpen() const { return _open; }
    const std::u16string& GetPetId() const { return _petId; }
    CastMemberImage* GetFront() const { return _front; }
    CastMemberImage* GetAnimal() const { return _animal; }

private:
    CMatchFlyerScreen* _screen; // not owned
    bool _open = false;
    std::u16string _petId;
    // Members of the screen's cast, which owns them.
    CastMemberImage* _front = nullptr;
    CastMemberImage* _animal = nullptr;
};
