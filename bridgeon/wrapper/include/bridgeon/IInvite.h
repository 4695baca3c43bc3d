// Invitations by call, SMS and telephone (getInviteInterface). Any thread; calls run on the SDK
// thread while the caller waits; results come back by value. Before initialize or after uninit a
// call returns its default.
#pragma once

#include "bridgeon/BridgeonRecords.h"
#include "bridgeon/IInviteCallback.h"

class IInvite {
public:
    typedef ZMap<ZString, Bridgeon::InvitedMember> InviteeMap;

    virtual void setCallback(IInviteCallback* callback) = 0;
    virtual void getAllInvitee() = 0;
    virtual void getSelfInviteInfo() = 0;
    virtual void addPSTNInvite(const Bridgeon::ContactSeq& contacts, bool flag) = 0;
    virtual void callInvite(const Bridgeon::ContactSeq& contacts, bool flag) = 0;
    virtual void smsInvite(const Bridgeon::ContactSeq& contacts) = 0;
    virtual void removeInvitee(Bridgeon::INVITE_TYPE type, const Bridgeon::Contact& contact) = 0;
    virtual void cancelCall(const Bridgeon::ContactIdType& id) = 0;
    virtual void callCustomerService() = 0;
    virtual void modifyPSTNInviteeSync(Bridgeon::INVITE_TYPE type, const Bridgeon::Contact& contact) = 0;
    virtual bool authorizationCheck() = 0;
    virtual bool hasRightCallOut() = 0;
    virtual InviteeMap getCallInvitee() = 0;
    // An empty record (integers 0, texts empty) for an unknown key.
    virtual Bridgeon::InvitedMember findCallMember(const ZString& key) = 0;
    virtual bool isCallInviting(const ZString& key) = 0;
    virtual InviteeMap getSmsInvitee() = 0;
    virtual bool isSmsInviting(const ZString& key) = 0;
    virtual void addPSTNIviteToLocalCache(Bridgeon::INVITE_TYPE type,
                                          const Bridgeon::InvitedMember& member) = 0;

protected:
    ~IInvite() = default;
};
