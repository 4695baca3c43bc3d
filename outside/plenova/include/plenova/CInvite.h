// The engine's invitation manager: invites contacts by a call placed by the service, by SMS or as
// telephone invitees, and reports each invitee's state. Invitees are filed under their first text
// (the telephone number). Called on the engine's thread; its events are emitted there. Tests move
// an invitation on with setInviteState.
#pragma once

#include <QObject>

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

class PLENOVA_API CInvite : public QObject {
    Q_OBJECT
public:
    typedef std::map<QString, Plenova::InvitedMember> InviteeMap;

    virtual void getAllInvitee();
    virtual void getSelfInviteInfo();
    virtual void addPSTNInvite(const Plenova::ContactSeq& contacts, bool flag);
    // Each contact gets state 1 (ringing) unless "CInvite::callInvite" is scripted with an error; a
    // contact with id 0 is given a new id (1, 2, ...), which the answer and its invitee record carry.
    virtual void callInvite(const Plenova::ContactSeq& contacts, bool flag);
    virtual void smsInvite(const Plenova::ContactSeq& contacts);
    virtual void removeInvitee(Plenova::INVITE_TYPE type, const Plenova::Contact& contact);
    virtual void cancelCall(Plenova::ContactIdType id);
    virtual void callCustomerService();
    virtual void modifyPSTNInviteeSync(Plenova::INVITE_TYPE type, const Plenova::Contact& contact);
    virtual bool authorizationCheck();
    virtual bool hasRightCallOut();
    virtual InviteeMap getCallInvitee();
    // By the invitee's key (its first text), else by the number dialled (its fourth text).
    virtual const Plenova::InvitedMember* findCallMember(const QString& key);
    virtual bool isCallInviting(const QString& key);
    virtual InviteeMap getSmsInvitee();
    virtual bool isSmsInviting(const QString& key);
    virtual void addPSTNIviteToLocalCache(Plenova::INVITE_TYPE type, Plenova::InvitedMember member);

    // Simulation, for tests (engine's thread): the invitee's new state, announced.
    void setInviteState(Plenova::INVITE_TYPE type, const QString& key, int state);
    void clearInvitees();

signals:
    void s_getInviteMembers(bool flag);
    void s_getSelfInviteInfo(int value);
    void s_getSelfInviteInfoEx();
    void s_invitedFail(Plenova::INVITE_TYPE type, Plenova::ContactSeq contacts, PLENOVA_ERR_DEF code);
    void s_rspInviteID(Plenova::INVITE_TYPE type, Plenova::ContactSeq contacts);
    void s_inviteStateChanged(Plenova::INVITE_TYPE type, Plenova::InvitedMember member);
    void s_removeInvitee(Plenova::INVITE_TYPE type, Plenova::Contact contact);
    void s_removeInviteeFail(Plenova::INVITE_TYPE type, Plenova::Contact contact);
    void s_modifyPSTNInvitee(Plenova::INVITE_TYPE type, Plenova::Contact oldContact,
                             Plenova::Contact newContact);
    void s_modifyPSTNInviteeFail(Plenova::INVITE_TYPE type, Plenova::Contact contact);
    void s_hungupSuccess(Plenova::Contact contact);
    void s_hungupFailed(Plenova::Contact contact);

private:
    InviteeMap& MapOf(Plenova::INVITE_TYPE type);
    void Invite(Plenova::INVITE_TYPE type, const Plenova::ContactSeq& contacts, const char* op);

    InviteeMap m_calls, m_sms, m_pstn;
    int m_lastId = 0;
};
