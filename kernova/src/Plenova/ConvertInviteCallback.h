// The meeting SDK's invitation events: a changed call state and a refused invitation become Qt
// signals, emitted on the SDK thread (receivers get them queued); hang-ups are only logged.
#pragma once

#include <QObject>

#include "Plenova/ConvertLoginCallback.h"
#include "bridgeon/IInviteCallback.h"

class ConvertInviteCallback : public QObject, public IInviteCallback {
    Q_OBJECT
public:
    static ConvertInviteCallback& instance();

    void onInviteMembers(bool) override {}
    void onSelfInviteInfo(int) override {}
    void onSelfInviteInfoEx() override {}
    void onInviteFailure(Bridgeon::INVITE_TYPE type, const Bridgeon::ContactSeq& contacts,
                         int error) override;
    void onInviteIDResponse(Bridgeon::INVITE_TYPE, const Bridgeon::ContactSeq&) override {}
    void onInviteStateChanged(Bridgeon::INVITE_TYPE type, const Bridgeon::InvitedMember& member) override;
    void onRemoveInvitee(Bridgeon::INVITE_TYPE, const Bridgeon::Contact&) override {}
    void onRemoveInviteeFailure(Bridgeon::INVITE_TYPE, const Bridgeon::Contact&) override {}
    void onModifyPSTNInvitee(Bridgeon::INVITE_TYPE, const Bridgeon::Contact&,
                             const Bridgeon::Contact&) override {}
    void onModifyPSTNInviteeFailure(Bridgeon::INVITE_TYPE, const Bridgeon::Contact&) override {}
    void onHungupSuccess(const Bridgeon::Contact& contact) override;
    void onHungupFailure(const Bridgeon::Contact& contact) override;

signals:
    void s_onInviteStateChanged(Bridgeon::INVITE_TYPE type, const Bridgeon::InvitedMember& member);
    void s_onInviteFailure(Bridgeon::INVITE_TYPE type, const Bridgeon::ContactSeq& contacts, int error);

private:
    ConvertInviteCallback();
};
