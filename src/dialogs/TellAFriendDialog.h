#pragma once
// Asks for the player's and a friend's e-mail address to recommend the game to the friend:
// a resizable dialog from its description's dialog section with two inputs, their labels and
// a body text. The options dialog opens it (id 7), sends the addresses and confirms.
#include <string>
#include <vector>

#include "dialogs/CastMemberDialogResizable.h"

class ConfigFileTellAFriendDialog;

class TellAFriendDialog : public CastMemberDialogResizable {
public:
    static constexpr int kFromInputId = 10;
    static constexpr int kToInputId = 11;
    // The longest address accepted.
    static constexpr size_t kMaxAddressLength = 254;

    TellAFriendDialog(ConfigFileTellAFriendDialog* config, Cast* cast, int id, DialogListener* listener);

    virtual void SetupDialog(ConfigFileTellAFriendDialog* config);
    // True when both addresses have the form of an address; otherwise the label of each one
    // that has not shows the description's "notvalid" text.
    virtual bool CheckEMail();
    // The addresses without blanks around them; empty without the input.
    virtual std::u16string GetFrom();
    virtual std::u16string GetTo();

    // One address, trimmed: not empty, at most kMaxAddressLength characters, an "@" after its
    // first character and a "." somewhere, and no blank, control character, "," or ";" (each
    // would let one address stand for several, or break the request it goes into).
    static bool IsAddress(const std::u16string& address);

    DialogItem* GetFromInput() const { return _fromInput; }
    DialogItem* GetToInput() const { return _toInput; }
    DialogItem* GetFromLabel() const { return _fromLabel; }
    DialogItem* GetToLabel() const { return _toLabel; }
    DialogItem* GetBodyItem() const { return _bodyText; }

private:
    void ShowNotValid(DialogItem* label);

    ConfigFileTellAFriendDialog* _config = nullptr; // not owned
    // Items of the dialog (it owns them).
    DialogItem* _fromInput = nullptr;
    DialogItem* _toInput = nullptr;
    DialogItem* _bodyText = nullptr;
    DialogItem* _fromLabel = nullptr;
    DialogItem* _toLabel = nullptr;
};
