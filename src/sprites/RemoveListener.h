#pragma once
// Told at the end of the frame in which a member left its cast.

class CastMember;

class RemoveListener {
public:
    virtual ~RemoveListener() = default;

    // deleting: the member is deleted right after this call.
    virtual void Remove(CastMember* member, bool deleting) { (void)member; (void)deleting; }
};
