#pragma once
// One configured reaction of a search member: the action text "state:<state>[:<delay ms>]",
// where the state is a number or a name of the "Defines" of the member's animation. Executing
// it changes the member's state after the delay (at least 1 ms).
#include <string>
#include <vector>

#include "core/Debug.h"

class ConfigFile;
class CSearchCastMemberBase;
class CastMember;

class BehaviorEventAction : public Debug {
public:
    enum Kind { kNone = 0, kNumberedState = 1, kNamedState = 2 };

    BehaviorEventAction();
    // Reads the key's action text in the section and parses it when it is not empty.
    BehaviorEventAction(const std::u16string& eventKey, const std::u16string& section, ConfigFile* file);
    BehaviorEventAction(const BehaviorEventAction& other);
    BehaviorEventAction& operator=(const BehaviorEventAction& other);
    ~BehaviorEventAction() override;

    void Parse(const std::u16string& text);
    // The sender is not used.
    void Execute(CSearchCastMemberBase* member, CastMember* sender) const;

    int GetKind() const { return _kind; }
    int GetStateNumber() const { return _state; }
    int GetDelay() const { return _delay; }
    const std::vector<std::u16string>& GetTokens() const { return _tokens; }

private:
    std::vector<std::u16string> _tokens;
    int _kind = kNone;
    int _state = 0;
    int _delay = 0;
};
