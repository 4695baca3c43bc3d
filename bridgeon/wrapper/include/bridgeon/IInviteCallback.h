// Invitation events, called on the SDK thread; records are valid for the call only.
#pragma once

#include "bridgeon/BridgeonRecords.h"

// Brings invitation events to the object registered with IInvite::setCallback. Every event is pure
// virtual, so an implementation must define them all, even those it ignores.
class IInviteCallback {
public:
    virtual void onInviteMembers(bool flag) = 0;
    virtual void onSelfInviteInfo(int value) = 0;
    virtual void onSelfInviteInfoEx() = 0;
    // One type and one code cover the whole sequence of contacts.
    virtual void onInviteFailure(Bridgeon::INVITE_TYPE type, const Bridgeon::ContactSeq& contacts,
                                 int code) = 0;
    virtual void onInviteIDResponse(Bridgeon::INVITE_TYPE type, const Bridgeon::ContactSeq& contacts) = 0;
    virtual void onInviteStateChanged(Bridgeon::INVITE_TYPE type, const Bridgeon::InvitedMember& member) = 0;
    virtual void onRemoveInvitee(Bridgeon::INVITE_TYPE type, const Bridgeon::Contact& contact) = 0;
    virtual void onRemoveInviteeFailure(Bridgeon::INVITE_TYPE type, const Bridgeon::Contact& contact) = 0;
    // Both contacts have the same type, so an override that swaps old and new still compiles.
    virtual void onModifyPSTNInvitee(Bridgeon::INVITE_TYPE type, const Bridgeon::Contact& oldContact,
                                     const Bridgeon::Contact& newContact) = 0;
    virtual void onModifyPSTNInviteeFailure(Bridgeon::INVITE_TYPE type, const Bridgeon::Contact& contact) = 0;
    virtual void onHungupSuccess(const Bridgeon::Contact& contact) = 0;
    virtual void onHungupFailure(const Bridgeon::Contact& contact) = 0;

protected:
    // Protected and non-virtual, so deleting through an IInviteCallback pointer does not compile;
    // the implementation is destroyed through its own type.
    ~IInviteCallback() = default;
};
