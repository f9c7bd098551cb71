#pragma once
// Counts the hints one search screen used, so that the hints counter only changes when the
// search ends (CommitHints).
class CGameHints;
class CMZelmyScreen;

class CGameHintsAgent {
public:
    // Attaches itself to a counter that is given.
    CGameHintsAgent(CMZelmyScreen* screen, CGameHints* counter);
    virtual ~CGameHintsAgent();
    CGameHintsAgent(const CGameHintsAgent&) = delete;
    CGameHintsAgent& operator=(const CGameHintsAgent&) = delete;

    void UseHint() { ++_used; }
    // The counter takes the used hints (clamped at 0); used starts again from 0.
    void CommitHints();
    int GetHintsLeft() const;
    int GetUsed() const { return _used; }
    CMZelmyScreen* GetScreen() const { return _screen; }
    CGameHints* GetCounter() const { return _counter; }
    // Called by the counter when it lets the agent go.
    void ForgetCounter() { _counter = nullptr; }

private:
    CMZelmyScreen* _screen; // not owned
    CGameHints* _counter;   // not owned, may be null
    int _used = 0;
};
