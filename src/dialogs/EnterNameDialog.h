#pragma once
// Asks for a new player's name (type 0) or a name and a location (type 2): a resizable dialog
// from its description's dialog section, with a prompt, the inputs and an information line
// that shows why a name is refused for two seconds. The choose-player dialog opens it and
// reads the entries when it closes.
#include <string>
#include <vector>

#include "dialogs/CastMemberDialogResizable.h"

class ConfigFileEnterNameDialog;

class EnterNameDialog : public CastMemberDialogResizable {
public:
    enum Type { kNameOnly = 0, kNameAndLocation = 2 };
    // Both inputs take this item id.
    static constexpr int kInputId = 6;
    // The state that restores the information line, and how long a message stays.
    static constexpr int kRestoreInfoState = 20;
    static constexpr int kMessageMs = 2000;

    EnterNameDialog(ConfigFileEnterNameDialog* config, Cast* cast, int id, const std::u16string& initialName,
                    const std::vector<std::u16string>& existingNames, DialogListener* listener,
                    int type = kNameOnly);
    ~EnterNameDialog() override;

    bool KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric) override;
    void DoState(int state) override;
    bool ValidateCloseDialog(int id) override;

    virtual void SetupDialog(ConfigFileEnterNameDialog* config, const std::u16string& initialName);
    // The name without blanks around it; empty without an input.
    virtual std::u16string GetTextInputString();
    virtual void SetTextInputString(const std::u16string& text);
    // The location without blanks around it; empty without a location input.
    virtual std::u16string GetLocationInputString();
    virtual void ResetName();
    virtual void SetUppercaseOnly(bool on);
    virtual void SetType(int type);
    virtual int GetType();

    DialogItem* GetNameInput() const { return _nameInput; }
    DialogItem* GetLocationInput() const { return _locationInput; }
    DialogItem* GetInfoItem() const { return _infoItem; }
    DialogItem* GetPromptItem() const { return _promptItem; }
    const std::u16string& GetLengthHint() const { return _lengthHint; }

    // A-Z become a-z; every other character stays as it is.
    static std::u16string FoldAscii(std::u16string text);

private:
    // The information line shows the text for two seconds.
    void ShowMessage(const std::u16string& text);
    void SetInfo(const std::u16string& text);

    ConfigFileEnterNameDialog* _config = nullptr; // not owned
    int _type = kNameOnly;
    std::u16string _initialName;
    std::vector<std::u16string> _existingNames;
    std::u16string _lengthHint;
    // Items of the dialog (it owns them).
    DialogItem* _promptItem = nullptr;
    DialogItem* _infoItem = nullptr;
    DialogItem* _nameInput = nullptr;
    DialogItem* _locationLabel = nullptr;
    DialogItem* _locationInput = nullptr;
};
