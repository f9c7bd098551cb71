/*
 * Subtracts the agents' uncommitted hints from the stored value whenever the number left is asked
 * for.
 */
#include "game/state/CGameHints.h"

#include "core/NumberConvert.h"
#include "game/state/CGameHintsAgent.h"

int CGameHints::GetHintsLeft() const
{
    // With 5 stored and agents at 2 and 4 the difference is -1, read as 0.
    const long long left = _value - SumOf([](const CGameHintsAgent& agent) { return agent.GetUsed(); });
    return left <= 0 ? 0 : NumberConvert::ClampToInt(left);
}

CGameHints::CGameHints() = default;
CGameHints::~CGameHints() = default;
bool CGameHints::AddAgent(CGameHintsAgent* agent) { return Attach(agent); }
bool CGameHints::RemoveAgent(CGameHintsAgent* agent) { return Detach(agent); }
