#pragma once
// The sprite that hosts a nested screen hears, after every render of that screen, that the
// screen's dirty areas are ready to be passed up to the outer screen.

class SceneRenderedListener {
public:
    virtual ~SceneRenderedListener() = default;
    virtual void SceneRendered() {}
};
