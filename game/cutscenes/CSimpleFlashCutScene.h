#pragma once
// The movie of a cut-scene: an 800x600 movie sprite at (0, 0) on the cut-scene screen that
// answers the movie's calls. A page movie asks for its texts ("GetDialogText" with a key of
// section "dialog" of "cfg/cutscenes.cfg"), asks to be turned on ("RequestNextPage", with
// "page=FinalPage" on its last page), and may ask for music ("PlayMusicSymbol") or a sound
// ("SoundPlay"); the screen's buttons turn its pages ("AcceptedNextPage", "AcceptedPrevPage").
#include <string>

#include "sprites/CastMemberFlash.h"
#include "sprites/InputCatcher.h"

class CCutsceneScreen;

class CSimpleFlashCutScene : public CastMemberFlash, public InputCatcher {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    // In the screen's own cast.
    CSimpleFlashCutScene(CCutsceneScreen* screen, int priority);
    ~CSimpleFlashCutScene() override;

    std::u16string OnFlashExternalInterfaceCall(const std::u16string& request) override;

    void LoadMovie(const std::u16string& path);
    void AcceptNextPage();
    void AcceptPrevPage();

    bool IsFinalPage() const { return _finalPage; }

    // The text between "<arguments><string>" and "</string></arguments>", unescaped; "ERROR"
    // when either marker is missing.
    static std::u16string Argument(const std::u16string& request);

private:
    std::u16string DialogText(const std::u16string& request);

    CCutsceneScreen* _screen; // not owned
    bool _finalPage = false;
};
