#pragma once
// What the findable items and the decorative animations of a search scene share: an image
// member of the screen's own cast, configured from its section of the location's items.cfg
// (element id, hot rectangle, layering, the events table) with an animation configuration of
// its own, answering the scene's event texts in layers (its own built-in texts, then its
// events table).
#include <map>
#include <memory>
#include <string>

#include "game/search/BehaviorEventAction.h"
#include "sprites/CastMemberImage.h"

class ConfigFile;
class CSearchScreen;
class Image;

class CSearchCastMemberBase : public CastMemberImage {
public:
    // The member shows the image (which it owns from now on).
    CSearchCastMemberBase(CSearchScreen* screen, Image* image, int x, int y, int priority,
                          const std::u16string& section, ConfigFile* file);
    // The member shows the image-index picture of the name.
    CSearchCastMemberBase(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                          const std::u16string& section, ConfigFile* file);
    ~CSearchCastMemberBase() override;

    // Input and clicks together.
    virtual void EnableInput(bool enable);
    // The state number of "Defines"/name in the member's animation configuration; -999 when
    // it defines none.
    virtual int GetDefine(const std::u16string& name);
    virtual void HandleEvent(CastMember* sender, const std::u16string& text);
    virtual void HandleOwnEvent(const std::u16string& text);
    // Opens the configuration named by the section's "animation" (see the .cpp for the path).
    virtual void ReadAnimationConfig(const std::u16string& section, ConfigFile* file);
    virtual void ReadLayering(const std::u16string& section, ConfigFile* file);

    using CastMember::OnBroadcast;
    void OnBroadcast(CastMember* sender, const std::u16string& message, const BroadcastArgs& args) override;

    CSearchScreen* GetScreen() const { return _screen; }
    const std::u16string& GetElementId() const { return _elementId; }
    // The member's own animation configuration, null without "animation".
    ConfigFile* GetAnimationConfig() const { return _animationConfig.get(); }
    bool HasAnimation() const { return _animationConfig != nullptr; }
    const std::map<std::u16string, BehaviorEventAction>& GetEvents() const { return _events; }
    int GetLoopCount() const { return _loopCount; }
    int GetClickCount() const { return _clickCount; }

protected:
    // Runs the member's animation from its state 0; its end ("Done") is reported to the
    // listener, if any.
    void StartOwnAnimation(CueListener* listener);
    // Broadcasts a text to the screen's cast with this member as sender.
    void Broadcast(const std::u16string& text);

    CSearchScreen* _screen; // not owned
    std::map<std::u16string, BehaviorEventAction> _events;
    std::u16string _elementId;
    std::unique_ptr<ConfigFile> _animationConfig;
    int _loopCount = 0;
    int _clickCount = 0;

private:
    void ReadMemberConfig(const std::u16string& section, ConfigFile* file);
};
