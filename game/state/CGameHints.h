#pragma once
// The hints available. The hint agents of the open search screens count the hints used there.
#include "game/state/GameCounter.h"

class CGameHintsAgent;

class CGameHints : public GameCounter<CGameHintsAgent> {
public:
    CGameHints();
    ~CGameHints() override;
    // The value minus every attached agent's used hints; 0 when that is 0 or less.
    int GetHintsLeft() const;
    bool AddAgent(CGameHintsAgent* agent);
    bool RemoveAgent(CGameHintsAgent* agent);
};
