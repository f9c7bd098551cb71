#include <gtest/gtest.h>

#include <string>

#include "sprites/Event.h"

namespace {

struct Expected {
    std::u16string name;
    int type, x, y, button, joyData;
    SDLKey key;
};

void ExpectFields(const Event& e, const Expected& want) {
    EXPECT_EQ(e.GetName(), want.name);
    EXPECT_EQ(e.GetType(), want.type);
    EXPECT_EQ(e.GetX(), want.x);
    EXPECT_EQ(e.GetY(), want.y);
    EXPECT_EQ(e.GetButtonNum(), want.button);
    EXPECT_EQ(e.GetJoyData(), want.joyData);
    EXPECT_EQ(e.GetKey(), want.key);
}

TEST(EventTest, PointerEventKeepsPositionAndButton) {
    ExpectFields(Event(1, 120, 45, 3), {u"EVENT 1", 1, 120, 45, 3, 0, SDLK_UNKNOWN});
    ExpectFields(Event(4, -5, 7000, 0), {u"EVENT 1", 4, -5, 7000, 0, 0, SDLK_UNKNOWN});
}

TEST(EventTest, StickEventSpreadsItsFourValues) {
    // x, y, game-pad data, button: in that order of the arguments a, b, c, d.
    ExpectFields(Event(15, 11, -22, 33, 44), {u"EVENT JOY", 15, 11, -22, 44, 33, SDLK_UNKNOWN});
}

TEST(EventTest, KeyEventCopiesTheKey) {
    SDLKey key = SDLK_RETURN;
    Event e(5, key);
    key = SDLK_a; // the event holds its own copy
    ExpectFields(e, {u"EVENT 2", 5, -1, -1, -1, -1, SDLK_RETURN});
    e.GetKey() = SDLK_ESCAPE; // the accessor hands out the event's own key
    EXPECT_EQ(e.GetKey(), SDLK_ESCAPE);
}

TEST(EventTest, BareEvent) {
    ExpectFields(Event(9), {u"EVENT 3", 9, -1, -1, -1, -1, SDLK_UNKNOWN});
}

} // namespace
