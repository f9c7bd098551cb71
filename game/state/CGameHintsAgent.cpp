/*
 * Registers with the counter for its lifetime and hands over its used hints on commit.
 */
#include "game/state/CGameHintsAgent.h"

#include "core/NumberConvert.h"
#include "game/state/CGameHints.h"

CGameHintsAgent::CGameHintsAgent(CMZelmyScreen* screen, CGameHints* counter) : _screen(screen), _counter(counter)
{
    if (_counter)
        _counter->AddAgent(this);
}

CGameHintsAgent::~CGameHintsAgent()
{
    // Otherwise the counter would still sum over a destroyed agent.
    if (_counter)
        _counter->RemoveAgent(this);
}

void CGameHintsAgent::CommitHints()
{
    if (_counter)
        _counter->SetValue(NumberConvert::ClampToInt(static_cast<long long>(_counter->GetValue()) - _used));
    // Otherwise the same hints would be subtracted twice.
    _used = 0;
}

int CGameHintsAgent::GetHintsLeft() const { return _counter ? _counter->GetHintsLeft() : 0; }
