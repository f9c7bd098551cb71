#pragma once
// A drop or click target registered with a cast.

class CastMember;

class Receiver {
public:
    virtual ~Receiver() = default;

    // The point (cast coordinates) lies on the receiver.
    virtual bool ReceiverContains(int x, int y) { (void)x; (void)y; return false; }
    // dragged true: a drop; false: a click.
    virtual bool ReceiverAccepts(CastMember* member, bool dragged)
    {
        (void)member; (void)dragged;
        return false;
    }
    // A timed move of a member this receiver took has ended.
    virtual void ReceiverMoveEnded(CastMember* member) { (void)member; }
};
