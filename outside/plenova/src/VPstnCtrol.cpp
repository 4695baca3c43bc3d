/*
 * Answers telephone conference calls with signals raised from lambdas handed to PlenovaPost, after
 * journalling each call. Two fields are shared: a begun flag and the host text. The host can be
 * set only once the flag is true, so beginConference has to succeed first.
 */
#include "plenova/VPstnCtrol.h"

#include "plenova/PlenovaControl.h"

namespace {

void Record(const char* op, const QString& args = QString()) { PlenovaRecord("VPstnCtrol", op, args); }

QString Text(const Plenova::Contact& c) {
    return QStringLiteral("%1/%2/%3").arg(c.id).arg(int(c.kind)).arg(QString::fromStdString(c.text1));
}

}  // namespace

bool VPstnCtrol::isPSTNBegin() {
    Record("isPSTNBegin");
    return m_begun;
}

void VPstnCtrol::beginConference(const Plenova::Contact& contact) {
    Record("beginConference", Text(contact));
    const auto code = PlenovaAnswer("VPstnCtrol::beginConference", PLENOVA_OK);
    // The answer is read before posting, but m_begun is set inside the lambda and ahead of both
    // signals, so their slots already find isPSTNBegin() true. A refused begin leaves the flag as
    // it was.
    PlenovaPost([this, contact, code] {
        if (code != PLENOVA_OK) {
            emit s_beginConferenceFail(code);
            return;
        }
        m_begun = true;
        emit s_beginConferenceRsp({contact.id, contact.kind}, QString::fromStdString(contact.text1));
        emit s_conferenceBegin();
    });
}

void VPstnCtrol::syncSetPSTNHost(const Plenova::Contact& contact) {
    Record("syncSetPSTNHost", Text(contact));
    PlenovaPost([this, contact] {
        // Tested when the lambda runs rather than at the call, so a begin whose own lambda has run
        // by then counts.
        if (!m_begun) {
            emit s_setPSTNHostFail(contact);
            return;
        }
        const QString old = m_host;
        m_host = QString::fromStdString(contact.text1);
        emit s_PSTNHostChanged(old, m_host);
    });
}

QString VPstnCtrol::getPSTNHost() {
    Record("getPSTNHost");
    return m_host;
}

void VPstnCtrol::syncGetBalance() {
    Record("syncGetBalance");
    const int balance = PlenovaAnswer("VPstnCtrol::balance", 100);
    PlenovaPost([this, balance] { emit s_pstnMeetData(true, balance); });
}

void VPstnCtrol::syncCancelCountdown() {
    Record("syncCancelCountdown");
    PlenovaPost([this] {
        emit s_cancelCountdown(true);
        emit s_cancelCountdown();
    });
}
