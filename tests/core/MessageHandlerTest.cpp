/*
 * Checks how handlers form a chain of parents and pass messages along it. A parent hears of
 * children coming and going through OnAddChild and OnRemoveChild, while a message sent from the
 * bottom climbs until some OnMessage returns true. Parents are declared before their children, so
 * they are destroyed after them and can still receive the removal notice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessageHandler.h"

namespace {

// Records the add and remove notices it receives, into a log shared by a family of handlers.
class Recorder : public MessageHandler {
public:
    Recorder(std::string tag, std::vector<std::string>* log, MessageHandler* parent = nullptr)
        : _tag(std::move(tag)), _log(log) {
        if (parent) SetParent(parent);
    }
    void OnAddChild(MessageHandler*) override { _log->push_back("add:" + _tag); }
    void OnRemoveChild(MessageHandler*) override { _log->push_back("remove:" + _tag); }

private:
    std::string _tag;
    // Not owned. It must outlive every handler that uses it, because destroying a child still
    // writes to its parent's log.
    std::vector<std::string>* _log;
};

// Takes one message id of its own.
class Taker : public MessageHandler {
public:
    explicit Taker(unsigned id) : _id(id) {}
    bool OnMessage(unsigned id, void* a, void* b, void* c, void* d) override {
        if (id == _id) {
            ++taken;
            lastArg = a;
            return true;
        }
        // Other ids go to the base class, so its default handling stays in effect.
        return MessageHandler::OnMessage(id, a, b, c, d);
    }
    int taken = 0;
    void* lastArg = nullptr;

private:
    unsigned _id;
};

TEST(MessageHandlerTest, MovingToAnotherParentTellsTheOldThenTheNew) {
    std::vector<std::string> log;
    Recorder first("first", &log);
    Recorder second("second", &log);
    {
        Recorder child("child", &log, &first);
        EXPECT_EQ(child.GetParent(), &first);
        // The old parent is told before the new one, so the child is never announced to two
        // parents at once.
        child.SetParent(&second);
        EXPECT_EQ(child.GetParent(), &second);
        EXPECT_TRUE(child.HasParent());
    }
    // The child's destruction tells its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"add:first", "remove:first", "add:second", "remove:second"}));
}

TEST(MessageHandlerTest, TheParentConstructorTellsTheParent) {
    std::vector<std::string> log;
    Recorder parent("parent", &log);
    {
        MessageHandler child(&parent);
        EXPECT_TRUE(child.HasParent());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"add:parent", "remove:parent"}));
}

TEST(MessageHandlerTest, MessagesTravelUpTheChainUntilTaken) {
    // A freshly issued id cannot clash with the built-in ones or with those issued earlier.
    const unsigned id = MessageHandler::GetNextMSGID();
    Taker top(id);
    MessageHandler middle(&top);
    MessageHandler bottom(&middle);
    int value = 0;
    // The message passes two plain handlers before it is taken, and the argument pointer arrives
    // unchanged.
    EXPECT_TRUE(bottom.SendMessage(id, &value, nullptr, nullptr, nullptr));
    EXPECT_EQ(top.taken, 1);
    EXPECT_EQ(top.lastArg, &value);
    // Nobody on the chain takes an unknown id.
    EXPECT_FALSE(bottom.SendMessage(id + 1000, nullptr, nullptr, nullptr, nullptr));
    // A built-in id addressed to nobody on the chain is not taken either.
    EXPECT_FALSE(bottom.SendMessage(MessageHandler::MSGID_AddChild, &value, nullptr, nullptr, nullptr));
}

TEST(MessageHandlerTest, IdsStartAfterTheTwoBuiltInOnes) {
    EXPECT_EQ(MessageHandler::MSGID_AddChild, 0u);
    EXPECT_EQ(MessageHandler::MSGID_RemoveChild, 1u);
    const unsigned a = MessageHandler::GetNextMSGID();
    const unsigned b = MessageHandler::GetNextMSGID();
    // Not an exact 2, because other tests in the same process may already have drawn ids; only the
    // step of one is certain.
    EXPECT_GE(a, 2u);
    EXPECT_EQ(b, a + 1);
}

} // namespace
