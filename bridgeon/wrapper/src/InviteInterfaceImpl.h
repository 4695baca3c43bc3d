// IInvite over the engine's CInvite.
#pragma once

#include "InterfaceObject.h"
#include "bridgeon/IInvite.h"

// Keeps no invitation data of its own: the callback pointer in the base is its only state, and
// each query asks the engine anew. It needs no slots, because the base connects signals to lambdas
// with this object as their context.
class InviteInterfaceImpl : public bridgeon::InterfaceObject<IInviteCallback>, public IInvite {
public:
    InviteInterfaceImpl();

    void setCallback(IInviteCallback* callback) override;
    void getAllInvitee() override;
    void getSelfInviteInfo() override;
    // Returns no result; the outcome arrives later through the callback.
    void addPSTNInvite(const Bridgeon::ContactSeq& contacts, bool flag) override;
    void callInvite(const Bridgeon::ContactSeq& contacts, bool flag) override;
    void smsInvite(const Bridgeon::ContactSeq& contacts) override;
    void removeInvitee(Bridgeon::INVITE_TYPE type, const Bridgeon::Contact& contact) override;
    void cancelCall(const Bridgeon::ContactIdType& id) override;
    void callCustomerService() override;
    void modifyPSTNInviteeSync(Bridgeon::INVITE_TYPE type, const Bridgeon::Contact& contact) override;
    bool authorizationCheck() override;
    bool hasRightCallOut() override;
    // Returned by value, so the caller can keep and change the map freely.
    InviteeMap getCallInvitee() override;
    Bridgeon::InvitedMember findCallMember(const ZString& key) override;
    bool isCallInviting(const ZString& key) override;
    InviteeMap getSmsInvitee() override;
    bool isSmsInviting(const ZString& key) override;
    void addPSTNIviteToLocalCache(Bridgeon::INVITE_TYPE type, const Bridgeon::InvitedMember& member) override;

private:
};
