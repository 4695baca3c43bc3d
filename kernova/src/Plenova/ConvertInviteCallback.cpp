#include "Plenova/ConvertInviteCallback.h"

#include <QMetaType>

#include "kernova_data/KernovaLog.h"
#include "UniversalPlatform.h"
#include "bridgeon/Bridgeon.h"

Q_DECLARE_METATYPE(Bridgeon::ContactSeq)
Q_DECLARE_METATYPE(Bridgeon::Contact)
Q_DECLARE_METATYPE(Bridgeon::InvitedMember)

ConvertInviteCallback& ConvertInviteCallback::instance() {
    static ConvertInviteCallback converter;
    return converter;
}

ConvertInviteCallback::ConvertInviteCallback() {
    qRegisterMetaType<int>("Bridgeon::INVITE_TYPE");
    qRegisterMetaType<Bridgeon::ContactSeq>("Bridgeon::ContactSeq");
    qRegisterMetaType<Bridgeon::Contact>("Bridgeon::Contact");
    qRegisterMetaType<Bridgeon::InvitedMember>("Bridgeon::InvitedMember");
    moveToThread(&UniversalPlatform::instance());
    getInviteInterface().setCallback(this);
}

void ConvertInviteCallback::onInviteFailure(Bridgeon::INVITE_TYPE type, const Bridgeon::ContactSeq& contacts,
                                            int error) {
    KLOG(0, contacts.size() << "," << error);
    emit s_onInviteFailure(type, contacts, error);
}

void ConvertInviteCallback::onInviteStateChanged(Bridgeon::INVITE_TYPE type,
                                                 const Bridgeon::InvitedMember& member) {
    KLOG(0, member.contact.text1.c_str() << "," << member.state);
    emit s_onInviteStateChanged(type, member);
}

void ConvertInviteCallback::onHungupSuccess(const Bridgeon::Contact& contact) {
    KLOG(0, contact.text1.c_str());
}

void ConvertInviteCallback::onHungupFailure(const Bridgeon::Contact& contact) {
    KLOG(0, contact.text1.c_str());
}
