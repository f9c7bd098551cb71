#pragma once
// A background prop of a search scene. It shows the small picture "unloaded_visual" until its
// own picture has been read on a loader thread (StartLoad); the prop takes the result in its
// own frame step (state 1004), shows it (1005, which tells the screen) and gives it up again
// when the screen is left (Unload, 1006).
#include <memory>
#include <string>

#include "sprites/CastMemberImage.h"

class CSearchScreen;
class CSearchScreenLoadThread;
class Image;

class CSearchScreenProp : public CastMemberImage {
public:
    static constexpr const char16_t* kPlaceholder = u"unloaded_visual";
    enum { kStateResultTaken = 1004, kStateShown = 1005, kStateUnloaded = 1006 };

    CSearchScreenProp(CSearchScreen* screen, const std::u16string& imagePath, const std::u16string& section, int x,
                      int y, int priority);
    // A loader still running is waited for first.
    ~CSearchScreenProp() override;

    virtual void Unload();
    virtual void StartLoad();
    virtual void ShowLoaded();

    void Animate(unsigned now) override;
    void DoState(int state) override;

    bool IsLoaded() const { return _loaded; }
    bool IsLoading() const { return _loader != nullptr; }
    CSearchScreenLoadThread* GetLoader() const { return _loader.get(); }
    const std::u16string& GetImagePath() const { return _imagePath; }
    const std::u16string& GetSection() const { return _section; }

private:
    std::unique_ptr<Image> _loadedImage; // taken from the loader, not shown yet
    std::unique_ptr<CSearchScreenLoadThread> _loader;
    CSearchScreen* _screen; // not owned
    std::u16string _imagePath;
    std::u16string _section;
    bool _loaded = false;
    bool _resultTaken = false;
};
