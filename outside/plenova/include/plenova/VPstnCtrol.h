// The engine's telephone-conference control. Called on the engine's thread; its events are
// emitted there.
#pragma once

#include <QObject>

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

class PLENOVA_API VPstnCtrol : public QObject {
    Q_OBJECT
public:
    virtual bool isPSTNBegin();
    // Begins unless "VPstnCtrol::beginConference" is scripted with an error code.
    virtual void beginConference(const Plenova::Contact& contact);
    // The contact's first text becomes the host; refused before the conference has begun.
    virtual void syncSetPSTNHost(const Plenova::Contact& contact);
    virtual QString getPSTNHost();
    // Answers s_pstnMeetData(true, "VPstnCtrol::balance" or 100).
    virtual void syncGetBalance();
    virtual void syncCancelCountdown();

signals:
    void s_pstnMeetData(bool flag, int value);
    void s_conferenceBegin();
    void s_beginConferenceFail(PLENOVA_ERR_DEF code);
    void s_cancelCountdown(bool ok);
    void s_setPSTNHostFail(const Plenova::Contact& contact);
    void s_PSTNHostChanged(const QString& oldHost, const QString& newHost);
    void s_cancelCountdown();
    void s_beginConferenceRsp(Plenova::ContactIdType id, const QString& text);

private:
    bool m_begun = false;
    QString m_host;
};
