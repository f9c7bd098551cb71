/*
 * Keeps the parent link and passes messages up it. Linking and unlinking are themselves messages,
 * addressed to the parent in a and carrying the child in b.
 */
#include "core/MessageHandler.h"

#include <atomic>

namespace {

// Function-local so that ids taken during static initialisation are numbered in a defined way.
std::atomic<unsigned>& NextId() {
    static std::atomic<unsigned> next{MessageHandler::MSGID_RemoveChild + 1};
    return next;
}

} // namespace

MessageHandler::MessageHandler() = default;

MessageHandler::MessageHandler(MessageHandler* parent) { SetParent(parent); }

MessageHandler::MessageHandler(const MessageHandler& other) : Debug(other), _parent(other._parent) {}

// Derived parts are already destroyed here, so the parent's OnRemoveChild may use the child only
// as a MessageHandler.
MessageHandler::~MessageHandler() { MessageHandler::SetParent(nullptr); }

// SendMessage climbs through _parent, so the removal must go out before the link changes and the
// addition after it. Setting the same parent again sends both.
void MessageHandler::SetParent(MessageHandler* parent) {
    if (_parent) {
        MessageHandler* old = _parent;
        SendMessage(MSGID_RemoveChild, old, this, nullptr, nullptr);
    }
    _parent = parent;
    if (parent) SendMessage(MSGID_AddChild, parent, this, nullptr, nullptr);
}

MessageHandler* MessageHandler::GetParent() const { return _parent; }

bool MessageHandler::HasParent() const { return _parent != nullptr; }

bool MessageHandler::SendMessage(unsigned id, void* a, void* b, void* c, void* d) {
    if (OnMessage(id, a, b, c, d)) return true;
    if (_parent) return _parent->SendMessage(id, a, b, c, d);
    return false;
}

bool MessageHandler::OnMessage(unsigned id, void* a, void* b, void*, void*) {
    // Compares raw addresses, so senders must pass the target as a MessageHandler pointer before
    // it becomes void*.
    if (a != static_cast<void*>(this)) return false;
    if (id == MSGID_AddChild) {
        OnAddChild(static_cast<MessageHandler*>(b));
        return true;
    }
    if (id == MSGID_RemoveChild) {
        OnRemoveChild(static_cast<MessageHandler*>(b));
        return true;
    }
    return false;
}

void MessageHandler::OnAddChild(MessageHandler*) {}

void MessageHandler::OnRemoveChild(MessageHandler*) {}

unsigned MessageHandler::GetNextMSGID() { return NextId().fetch_add(1, std::memory_order_relaxed); }
