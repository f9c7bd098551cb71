#pragma once
// Told by one member when it is dragged.

class CastMember;

class DraggingListener {
public:
    virtual ~DraggingListener() = default;

    virtual void StartDragging(CastMember* member) { (void)member; }
    // refused: the release did not end in an accepted click or drop.
    virtual void EndDragging(CastMember* member, bool refused) { (void)member; (void)refused; }
    virtual void OnDrag(CastMember* member) { (void)member; }
};
