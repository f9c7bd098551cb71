#pragma once
// The base of every game screen: one 800x600 sprite of the main cast at priority 1000 that hosts
// a screen manager of its own. The game script makes each screen once, shows one at a time
// (SetScreenActive) and has it build and tear down its sprites (Create/DeleteScreenObjects).
//
// An inactive screen is in no cast and its inner screen manager is stopped; whoever holds the
// screen then owns it. An active one is a member of the script's cast, which owns it.
#include "sprites/ButtonListener.h"
#include "sprites/CastMemberAnimationManager.h"

class Cast;
class GameScriptLink;

class CMZelmyScreen : public CastMemberAnimationManager, public ButtonListener {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr int kPriority = 1000;

    explicit CMZelmyScreen(GameScriptLink* script);
    ~CMZelmyScreen() override;

    // A screen never belongs to a sprite group.
    void AddToGroup(CastMember* member) override;
    void RemoveFromGroup(CastMember* member) override;
    void GroupHide() override;
    void GroupShow(bool show) override;

    // Empties the screen's own cast, last member first; the cast deletes them at the end of
    // the frame.
    virtual void ClearScreenCast();
    virtual Cast* GetScreenCast();
    virtual void CreateScreenObjects();
    virtual void DeleteScreenObjects();
    virtual bool IsScreenActive();
    // Acts only on a change of the flag.
    virtual void SetScreenActive(bool active);
    virtual void OnScreenActiveChanged(bool active);

    GameScriptLink* GetScript() const { return _script; }

    // Takes a member the screen made out of whatever cast holds it; that cast deletes it at
    // the end of the frame (a member in no cast goes at once).
    void DiscardMember(CastMember* member);
    // DiscardMember, and the screen's pointer forgets the member.
    template <class T>
    void Discard(T*& member)
    {
        DiscardMember(member);
        member = nullptr;
    }

private:
    GameScriptLink* _script; // not owned
    bool _active = false;
};
