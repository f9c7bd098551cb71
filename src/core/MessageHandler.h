#pragma once
// A Debug with a parent link: a message offered to an object goes to its own OnMessage and,
// when that does not take it, up the chain of parents.
#include "core/Debug.h"

class MessageHandler : public Debug {
public:
    // The built-in ids; GetNextMSGID hands out the others, starting at 2.
    static constexpr unsigned MSGID_AddChild = 0;
    static constexpr unsigned MSGID_RemoveChild = 1;

    MessageHandler();
    explicit MessageHandler(MessageHandler* parent);
    // Copies the parent link (the parent is not told) and the Debug part.
    MessageHandler(const MessageHandler& other);
    MessageHandler& operator=(const MessageHandler& other) = default;
    // Tells the parent of the removal.
    ~MessageHandler() override;

    // Tells the old parent of the removal, then the new one of the addition.
    virtual void SetParent(MessageHandler* parent);
    virtual MessageHandler* GetParent() const;
    virtual bool HasParent() const;
    // True when this object or one of its parents took the message.
    virtual bool SendMessage(unsigned id, void* a, void* b, void* c, void* d);
    // The default takes MSGID_AddChild and MSGID_RemoveChild addressed to this object (a == this).
    virtual bool OnMessage(unsigned id, void* a, void* b, void* c, void* d);
    virtual void OnAddChild(MessageHandler* child);
    virtual void OnRemoveChild(MessageHandler* child);

    // The next free message id (safe to call during static initialisation).
    static unsigned GetNextMSGID();

private:
    MessageHandler* _parent = nullptr; // not owned
};
