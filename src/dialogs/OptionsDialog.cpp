/*
 * Builds the options controls from a description, applies each change as it is reported, and
 * flushes the settings when OK is clicked. DialogItemSet handles boxes and sliders,
 * DialogButtonClicked the buttons, and EscKeyPressed puts the two boxes back to their earlier
 * values. The child dialogs use this one as their listener, so their clicks arrive here too and
 * are told apart by dialog id. A recommendation runs from SendRecommendation through the confirm
 * state in DoState, which polls the mail relay, to a note from ShowNote.
 */
#include "dialogs/OptionsDialog.h"

#include "core/AppServices.h"
#include "core/Channel.h"
#include "core/ConfigFileGame.h"
#include "core/MailRelay.h"
#include "core/Music.h"
#include "core/Sound.h"
#include "core/StringUtils.h"
#include "dialogs/ConfigFileHighDetailDialog.h"
#include "dialogs/ConfigFileTellAFriendDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogScript.h"
#include "dialogs/DialogServices.h"
#include "dialogs/HighDetailDialog.h"
#include "dialogs/TellAFriendDialog.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"

namespace {

// A slider section names its track by an image index name or by a file.
bool HasTrack(ConfigFile* options, const std::u16string& section)
{
    return !Control::ReadText(options, section, u"leftimagename", u"").empty() ||
           !Control::ReadText(options, section, u"leftimage", u"").empty();
}

void PlaySelect() { Sound::Play(u"AU_DIALOG_SELECT", nullptr, -1, 1); }

} // namespace

OptionsDialog::OptionsDialog(DialogServices* framework, DialogScript* script, ConfigFileGame* settings,
                             ConfigFile* options, ConfigFileHighDetailDialog* highDetail,
                             ConfigFileTellAFriendDialog* tellAFriend, Cast* cast, int id, DialogAttributes* look,
                             DialogListener* listener)
    : CastMemberDialogResizable(options, cast, id, look, listener), _settings(settings),
      _highDetailConfig(highDetail), _framework(framework), _script(script), _tellAFriendConfig(tellAFriend),
      _homeCast(cast)
{
    SetName(u"OptionsDialog");
    if (!options)
        return;
    _fullScreenBox.Load(options, u"fullscreen");
    _okButton.Load(options, u"okbutton");
    _tellAFriendInUse = Control::ReadRequiredInt(options, u"tellafriend", u"use");
    if (_tellAFriendInUse != 0)
        _tellAFriendButton.Load(options, u"tellafriendbutton");
    _highDetailInUse = Control::ReadRequiredInt(options, u"highdetail", u"use");
    if (_highDetailInUse != 0) {
        _highDetailBox.Load(options, u"highdetail");
        _moreInfoButton.Load(options, u"moreinfo");
    }
    _okButton.AddTo(this, kOkId, 1);

    // Without settings both sliders start from volume 0.
    const int soundsPercent = VolumeToPercent(settings ? settings->_soundsVolume : 0);
    const int musicPercent = VolumeToPercent(settings ? settings->_musicVolume : 0);
    if (HasTrack(options, u"soundsslider")) {
        if (_soundsSlider.Load(options, u"soundsslider"))
            _soundsSlider.AddTo(this, kSoundsSliderId, soundsPercent);
        // When this is 1, the sounds slider sets the music volume as well, and SliderStart plays
        // no test sound for it.
        _soundsControlMusic = Control::ReadInt(options, u"soundsslider", u"soundcontrolsmusic", 0) == 1 ? 1 : 0;
    }
    if (HasTrack(options, u"musicslider") && _musicSlider.Load(options, u"musicslider"))
        _musicSlider.AddTo(this, kMusicSliderId, musicPercent);

    for (auto [label, section] : {std::pair{&_optionsLabel, u"optionslabel"}, std::pair{&_musicLabel, u"musiclabel"},
                                  std::pair{&_soundsLabel, u"soundslabel"}}) {
        if (label->Load(options, section))
            label->AddTo(this);
    }
    if (_highDetailInUse != 0) {
        _highDetailBox.AddTo(this, kHighDetailId, settings && settings->_highDetail, true);
        // The button is left out when its section gave no image.
        if (_moreInfoButton.GetImage())
            _moreInfoButton.AddTo(this, kMoreInfoId, 0);
    }
    if (_tellAFriendInUse != 0)
        _tellAFriendButton.AddTo(this, kTellAFriendId, 0);

    bool fullScreen = settings && settings->_fullScreen;
    // By default the box shows the mode the screen is really in, which can differ from the saved
    // setting. The saved value is kept when reflectreality is not 1 or there is no main animation
    // manager.
    if (Control::ReadInt(options, u"fullscreen", u"reflectreality", 1) == 1) {
        AppServices* app = AppServices::Get();
        if (AnimationManager* manager = app ? app->GetMainAnimationManager() : nullptr)
            fullScreen = manager->IsFullScreen();
    }
    _fullScreenBox.AddTo(this, kFullScreenId, fullScreen,
                         Control::ReadInt(options, u"fullscreen", u"immediateaction", 1) == 1);
    // -1 means the box has not been touched; 0 or 1 is the value it had before the first change.
    _fullScreenBefore = -1;
    _highDetailBefore = -1;
}

OptionsDialog::~OptionsDialog()
{
    // The note holds this dialog as its listener and remove listener, so it has to go before this
    // dialog does.
    DisposeNote();
    // The member controls own the fonts and pictures the items show: the items go first.
    _textItems.clear();
    CastMemberDialog::Clear();
}

void OptionsDialog::Init(ConfigFile* config, const std::u16string& section)
{
    CastMemberDialogResizable::Init(config, section);
    if (DialogItem* version = GetItemByID(kVersionId)) {
        version->SetText(u"ver " + Debug::GetProductVersion());
        version->SetDirty();
    }
}

// ---------------------------------------------------------------- reports

void OptionsDialog::DialogItemSet(int dialogId, int itemId, int value, bool state)
{
    // Reports that come in before the first showing are dropped, so nothing set while the dialog
    // is being built can mark the settings as changed.
    if (dialogId != GetID() || NeverShown())
        return;
    switch (itemId) {
    case kFullScreenId:
        if (!_screenManager)
            return;
        // The report carries the new state, so the earlier value is its opposite, and only the
        // first change records it. A box that starts on and is switched off stores 1; switching it
        // on again leaves the 1, which is what Escape restores.
        if (_fullScreenBefore == -1)
            _fullScreenBefore = state ? 0 : 1;
        PlaySelect();
        _settingsChanged = true;
        if (_settings)
            _settings->SetFullScreen(state, false);
        break;
    case kHighDetailId:
        if (_highDetailBefore == -1)
            _highDetailBefore = state ? 0 : 1;
        if (_framework)
            _framework->SetHighDetail(state);
        PlaySelect();
        _settingsChanged = true;
        if (_settings)
            _settings->SetHighDetail(state, false);
        break;
    case kSoundsSliderId: {
        const int volume = PercentToVolume(value);
        _settingsChanged = true;
        if (_settings)
            _settings->SetSoundsVolume(volume, false);
        if (_framework)
            _framework->SetVolumeSounds(volume);
        // The music follows with the same volume, in the settings and in what is heard.
        if (_soundsControlMusic) {
            if (_settings)
                _settings->SetMusicVolume(volume, false);
            if (_framework)
                _framework->SetVolumeMusic(volume);
        }
        break;
    }
    case kMusicSliderId: {
        const int volume = PercentToVolume(value);
        if (_framework)
            _framework->SetVolumeMusic(volume);
        _settingsChanged = true;
        if (_settings)
            _settings->SetMusicVolume(volume, false);
        break;
    }
    default:
        break;
    }
}

void OptionsDialog::DialogButtonClicked(int dialogId, int itemId, int)
{
    // This part runs for clicks from any dialog that reports here. Stopping both sliders' sounds
    // again does no harm, since StopSliderSound forgets what it has stopped, and a slider that was
    // never added passes null and is skipped.
    PlaySelect();
    StopSliderSound(_soundsSlider.GetItem());
    StopSliderSound(_musicSlider.GetItem());
    if (dialogId == kTellAFriendDialogId) {
        if (itemId == 1)
            SendRecommendation();
        return;
    }
    if (dialogId != GetID())
        return;
    switch (itemId) {
    case kOkId:
        // The dialog is closing already (exit code 1).
        if (_settingsChanged) {
            // Clearing the flag first means a further OK click without new changes flushes
            // nothing.
            _settingsChanged = false;
            if (_settings) {
                _settings->Flush();
                if (_script)
                    _script->SetFullScreen(_settings->_fullScreen);
            }
        }
        break;
    case kMoreInfoId:
        OpenHighDetail();
        break;
    case kTellAFriendId:
        OpenTellAFriend();
        break;
    default:
        break;
    }
}

void OptionsDialog::OpenHighDetail()
{
    if (!_script || !_highDetailConfig)
        return;
    // The script's slot is emptied before the new dialog is built and filled before the dialog is
    // initialised and shown, so reopening replaces an earlier child. Keep this order;
    // OpenTellAFriend follows it too.
    _script->SetChildDialog(DialogScript::kHighDetailDialog, nullptr);
    auto* dialog = new HighDetailDialog(_highDetailConfig, _homeCast, kHighDetailDialogId, nullptr, this);
    _script->SetChildDialog(DialogScript::kHighDetailDialog, dialog);
    dialog->SetListener(this);
    dialog->Init(_highDetailConfig, u"dialog");
    dialog->ShowChildAtBackground();
}

void OptionsDialog::OpenTellAFriend()
{
    if (!_script || !_tellAFriendConfig)
        return;
    _script->SetChildDialog(DialogScript::kTellAFriendDialog, nullptr);
    auto* dialog = new TellAFriendDialog(_tellAFriendConfig, _homeCast, kTellAFriendDialogId, this);
    _script->SetChildDialog(DialogScript::kTellAFriendDialog, dialog);
    // With this listener, the dialog's button 1 reaches DialogButtonClicked under
    // kTellAFriendDialogId and starts SendRecommendation.
    dialog->SetListener(this);
    dialog->Init(_tellAFriendConfig, u"dialog");
    dialog->ShowChildAtBackground();
}

void OptionsDialog::SendRecommendation()
{
    // The dialog is looked up in the script's slot instead of being kept in a pointer here. An
    // empty slot or a dialog of another type gives null, and nothing is sent.
    auto* dialog =
        _script ? dynamic_cast<TellAFriendDialog*>(_script->GetChildDialog(DialogScript::kTellAFriendDialog)) : nullptr;
    // Refused addresses stay in the dialog, which says which one.
    if (!dialog || !dialog->CheckEMail())
        return;
    AppServices* app = AppServices::Get();
    MailRelay* relay = app ? app->GetMailRelay() : nullptr;
    // Both addresses are read and encoded before DetachDialog. Without a relay the flow still goes
    // on to the confirm state, where a missing relay counts as failed and the failure note is
    // shown.
    if (relay)
        relay->SendMail(StringUtils::URLEncode(dialog->GetFrom()), StringUtils::URLEncode(dialog->GetTo()));
    else
        DebugVar2(0, u"No mail relay: the recommendation cannot be sent");
    dialog->DetachDialog();
    ChangeState(kConfirmState, kConfirmDelayMs);
}

void OptionsDialog::DoState(int state)
{
    CastMemberDialogResizable::DoState(state);
    if (state != kConfirmState)
        return;
    AppServices* app = AppServices::Get();
    MailRelay* relay = app ? app->GetMailRelay() : nullptr;
    const MailRelay::Status status = relay ? relay->GetMailStatus() : MailRelay::Status::Failed;
    // While the mail is on its way the state schedules itself again after kMailPollMs, so the
    // dialog keeps running instead of waiting. Any other status ends the polling with one note:
    // sent shows the confirmation, the rest the failure.
    if (status == MailRelay::Status::Sending) {
        ChangeState(kConfirmState, kMailPollMs);
        return;
    }
    ShowNote(status == MailRelay::Status::Sent);
    ChangeState(1);
}

void OptionsDialog::DisposeNote()
{
    CastMemberDialogResizable* note = _noteDialog;
    // The member is cleared before anything else, so on every return path the dialog no longer
    // refers to the note.
    _noteDialog = nullptr;
    // A note still in the cast is alive; one that is not was deleted with its cast, or told
    // this dialog it went.
    if (!note || !_noteCast || !(_noteCast->Contains(note) || _noteCast->RemovedMembersContains(note)))
        return;
    // Both listeners are taken off first, so deleting the note can't call back into this dialog,
    // which may be in its own destructor.
    note->SetRemoveListener(nullptr);
    note->SetListener(nullptr);
    _noteCast->SafeDelete(note);
}

void OptionsDialog::Remove(CastMember* member, bool)
{
    // The note deletes itself after leaving its cast, so the pointer has to be dropped here. Other
    // members are ignored.
    if (member == _noteDialog)
        _noteDialog = nullptr;
}

void OptionsDialog::ShowNote(bool sent)
{
    // At most one note exists at a time: an earlier one goes even when no new one can be shown.
    DisposeNote();
    if (!_tellAFriendConfig)
        return;
    const std::u16string section = sent ? u"confirmation" : u"failure";
    if (_tellAFriendConfig->GetKeysInSection(section).empty()) {
        DebugVar2(0, u"The tell-a-friend description has no section [%s]: no note shown", section);
        return;
    }
    _noteDialog = new CastMemberDialogResizable(_tellAFriendConfig, _homeCast, kConfirmationDialogId, nullptr, this);
    _noteDialog->Init(_tellAFriendConfig, section);
    _noteDialog->ShowChildAtBackground();
    // The cast is read after showing and kept, because DisposeNote needs it to find out whether
    // the note is still alive. A note without a cast has nothing that would delete it later, so it
    // is deleted at once.
    _noteCast = _noteDialog->GetCast();
    if (!_noteCast) {
        delete _noteDialog;
        _noteDialog = nullptr;
        return;
    }
    // Closed, it leaves the cast, which then deletes it.
    _noteDialog->SetRemoveListener(this);
    _noteDialog->DeleteOnRemovedFromCast(true);
}

// ---------------------------------------------------------------- keys and sliders

bool OptionsDialog::EscKeyPressed()
{
    // With the flag cleared, an OK click after this flushes nothing unless something changes
    // again.
    _settingsChanged = false;
    if (_fullScreenBefore != -1 && _settings)
        _settings->SetFullScreen(_fullScreenBefore != 0, false);
    // High detail is restored in the framework as well as in the settings, since DialogItemSet
    // changed both. A box still at -1 was not touched and is left alone.
    if (_highDetailBefore != -1) {
        if (_framework)
            _framework->SetHighDetail(_highDetailBefore != 0);
        if (_settings)
            _settings->SetHighDetail(_highDetailBefore != 0, false);
    }
    _fullScreenBefore = -1;
    _highDetailBefore = -1;
    return CastMemberDialogResizable::EscKeyPressed();
}

void OptionsDialog::SliderStart()
{
    DialogItem* pressed = GetPressedItem();
    // Needed because a slider that was not added has a null item, which a null pressed item would
    // match.
    if (!pressed)
        return;
    // Music that is already playing lets the user hear the change by itself. Otherwise the menu
    // music is started, and the flag remembers that so StopSliderSound fades out only music
    // started here.
    if (pressed == _musicSlider.GetItem() && !Music::IsPlaying()) {
        if (Music* music = _script ? _script->GetMenuMusic() : nullptr) {
            _musicStartedBySlider = true;
            Music::FadeIn(music, 500, -1, 0.0);
        }
    } else if (pressed == _soundsSlider.GetItem() && !_soundsControlMusic) {
        _testChannel = Channel::GetChannel(-1);
        // The channel is kept even when the script has no sample; StopSliderSound then stops and
        // forgets it all the same.
        Sound* sample = _script ? _script->GetSliderSound() : nullptr;
        if (_testChannel && sample)
            _testChannel->Play(sample, 99, -1, nullptr, u"", -1, 1);
    }
}

void OptionsDialog::SliderStop() { StopSliderSound(GetPressedItem()); }

void OptionsDialog::StopSliderSound(DialogItem* slider)
{
    if (!slider)
        return;
    if (slider == _musicSlider.GetItem()) {
        // Music that was playing before the slider was pressed leaves the flag false and goes on
        // playing.
        if (_musicStartedBySlider) {
            _musicStartedBySlider = false;
            Music::FadeOut(1000);
        }
    } else if (slider == _soundsSlider.GetItem()) {
        if (_testChannel)
            _testChannel->Stop();
        _testChannel = nullptr;
    }
}
