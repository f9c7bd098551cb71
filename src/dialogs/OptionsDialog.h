#pragma once
// The framework's options: sound and music volumes on two sliders, full screen and high detail
// on two check boxes, a short explanation of high detail and, when the description enables it,
// recommending the game to a friend by e-mail. A resizable dialog from "cfg/doptions.cfg" with
// a fixed set of controls from named sections of the same file, its own listener for them.
//
// Changes take effect at once (full screen only on OK) and are written to "game.cfg" by OK;
// Escape undoes full screen and high detail, not the volumes. The version line (the label of
// id 20) shows the product version.
#include <memory>
#include <string>

#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/ControlButton.h"
#include "dialogs/ControlCheckBox.h"
#include "dialogs/ControlLabel.h"
#include "dialogs/ControlSlider.h"
#include "sprites/RemoveListener.h"

class Channel;
class ConfigFileGame;
class ConfigFileHighDetailDialog;
class ConfigFileTellAFriendDialog;
class DialogScript;
class DialogServices;

class OptionsDialog : public CastMemberDialogResizable, public RemoveListener {
public:
    // Item ids.
    static constexpr int kOkId = 1;
    static constexpr int kVersionId = 20;
    static constexpr int kSoundsSliderId = 50;
    static constexpr int kMusicSliderId = 51;
    static constexpr int kHighDetailId = 52;
    static constexpr int kFullScreenId = 53;
    static constexpr int kMoreInfoId = 54;
    static constexpr int kTellAFriendId = 55;
    // The dialogs it opens.
    static constexpr int kHighDetailDialogId = 6;
    static constexpr int kTellAFriendDialogId = 7;
    static constexpr int kConfirmationDialogId = 8;
    // The state that shows how a recommendation went, first after kConfirmDelayMs and then,
    // while the message is on its way, every kMailPollMs.
    static constexpr int kConfirmState = 100;
    static constexpr int kConfirmDelayMs = 800;
    static constexpr int kMailPollMs = 100;

    OptionsDialog(DialogServices* framework, DialogScript* script, ConfigFileGame* settings, ConfigFile* options,
                  ConfigFileHighDetailDialog* highDetail, ConfigFileTellAFriendDialog* tellAFriend, Cast* cast,
                  int id, DialogAttributes* look, DialogListener* listener);
    ~OptionsDialog() override;

    void Init(ConfigFile* config, const std::u16string& section) override;
    using CastMemberDialogResizable::DialogItemSet;
    void DialogButtonClicked(int dialogId, int itemId, int button) override;
    void DialogItemSet(int dialogId, int itemId, int value, bool state) override;
    bool EscKeyPressed() override;
    void SliderStart() override;
    void SliderStop() override;
    void DoState(int state) override;
    // The note after a recommendation left its cast and goes with the frame.
    void Remove(CastMember* member, bool deleting) override;

    // Volume 0..128 and slider percent.
    static int VolumeToPercent(int volume) { return volume * 100 / 128; }
    static int PercentToVolume(int percent) { return percent * 128 / 100; }

    bool SettingsChanged() const { return _settingsChanged; }
    int GetFullScreenBefore() const { return _fullScreenBefore; }
    int GetHighDetailBefore() const { return _highDetailBefore; }
    bool SoundsControlMusic() const { return _soundsControlMusic != 0; }
    Channel* GetTestChannel() const { return _testChannel; }
    bool MusicStartedBySlider() const { return _musicStartedBySlider; }
    CastMemberDialogResizable* GetNoteDialog() const { return _noteDialog; }
    DialogItem* GetSoundsSliderItem() const { return _soundsSlider.GetItem(); }
    DialogItem* GetMusicSliderItem() const { return _musicSlider.GetItem(); }

private:
    // Ends the test sound or music of the slider whose item this is.
    void StopSliderSound(DialogItem* slider);
    void OpenHighDetail();
    void OpenTellAFriend();
    void SendRecommendation();
    // The note after a recommendation: the description's section "confirmation" when the
    // message went, "failure" when it did not.
    void ShowNote(bool sent);
    void DisposeNote();

    ConfigFileGame* _settings;                         // not owned
    ConfigFileHighDetailDialog* _highDetailConfig;     // not owned
    DialogServices* _framework;                        // not owned
    ControlCheckBox _fullScreenBox;
    int _highDetailInUse = 0;
    ControlCheckBox _highDetailBox;
    ControlButton _moreInfoButton;
    ControlLabel _musicLabel;
    ControlSlider _musicSlider;
    bool _musicStartedBySlider = false;
    ControlButton _okButton;
    ControlLabel _optionsLabel;
    DialogScript* _script;                             // not owned
    bool _settingsChanged = false;
    ControlLabel _soundsLabel;
    ControlSlider _soundsSlider;
    Channel* _testChannel = nullptr;                   // the mixer's
    int _soundsControlMusic = 0;
    ControlButton _tellAFriendButton;
    ConfigFileTellAFriendDialog* _tellAFriendConfig;   // not owned
    int _tellAFriendInUse = 0;
    int _fullScreenBefore = -1;
    int _highDetailBefore = -1;
    // The note after a recommendation: its cast deletes it once it has left.
    CastMemberDialogResizable* _noteDialog = nullptr;
    Cast* _noteCast = nullptr; // the cast the note was shown in
    Cast* _homeCast;                                   // where it opens its dialogs
};
