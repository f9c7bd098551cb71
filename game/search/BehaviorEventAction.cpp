/*
 * Turns an action text into a kind, a state and a delay, which Execute can then apply to a member
 * any number of times. A numbered state is converted while parsing. A named one stays a token and
 * is looked up in the member's own defines on each Execute, so one action can lead to different
 * numbers on different members. Text that is no valid action leaves the kind at kNone, and Execute
 * then does nothing.
 */
#include "game/search/BehaviorEventAction.h"

#include <cstdint>

#include "core/ConfigFile.h"
#include "core/NumberConvert.h"
#include "core/StringUtils.h"
#include "game/search/CSearchCastMemberBase.h"

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

} // namespace

BehaviorEventAction::BehaviorEventAction() { SetName(u"BehaviorEventAction"); }

BehaviorEventAction::BehaviorEventAction(const std::u16string& eventKey, const std::u16string& section,
                                         ConfigFile* file)
{
    SetName(u"BehaviorEventAction");
    const std::u16string text = file ? file->Value(section, eventKey, std::u16string()).Text() : std::u16string();
    if (!text.empty())
        Parse(text);
}

BehaviorEventAction::BehaviorEventAction(const BehaviorEventAction& other)
    : Debug(other),
      _tokens(other._tokens),
      _kind(other._kind),
      _state(other._state),
      _delay(other._delay)
{
}

BehaviorEventAction& BehaviorEventAction::operator=(const BehaviorEventAction& other)
{
    Debug::operator=(other);
    _tokens = other._tokens;
    _kind = other._kind;
    _state = other._state;
    _delay = other._delay;
    return *this;
}

BehaviorEventAction::~BehaviorEventAction() = default;

void BehaviorEventAction::Parse(const std::u16string& text)
{
    // Everything is reset first, so the early return below leaves nothing of a previously parsed
    // action.
    _tokens.clear();
    _kind = kNone;
    _state = 0;
    _delay = 0;
    StringUtils::Tokenize(text, _tokens, u":", false);
    // "state" alone names no state: no action.
    if (_tokens.size() < 2 || _tokens[0] != u"state")
        return;
    // Only the first character decides: "-5" is a name.
    if (!_tokens[1].empty() && IsDigit(_tokens[1][0])) {
        _kind = kNumberedState;
        _state = NumberConvert::LeadingInt(_tokens[1]);
    } else {
        _kind = kNamedState;
    }
    const int delay = _tokens.size() > 2 ? NumberConvert::LeadingInt(_tokens[2]) : 0;
    // A missing, zero or negative delay becomes 1: "state:200" waits 1, "state:200:500" waits 500.
    _delay = delay >= 1 ? delay : 1;
}

void BehaviorEventAction::Execute(CSearchCastMemberBase* member, CastMember* sender) const
{
    (void)sender;
    if (!member)
        return;
    // The second token exists here, since Parse sets this kind after checking for two tokens.
    if (_kind == kNumberedState)
        member->ChangeState(_state, _delay);
    else if (_kind == kNamedState)
        member->ChangeState(member->GetDefine(_tokens[1]), _delay);
}
