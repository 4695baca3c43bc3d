#include "MeetingWindowMessages.h"

#include <QCoreApplication>

#include "confera_shared/MainLog.h"
#include "confera_logic/SingleInstance.h"
#include "plenova/Plenova.h"
#include "qtutil/CustomTextTable.h"
#include "win/PublishedWindow.h"
#include "win/WinUser.h"

namespace confera {

MeetingWindowMessages::MeetingWindowMessages(int ownDomain, int ownMeetId, QObject* parent)
    : QObject(parent), m_ownDomain(ownDomain), m_ownMeetId(ownMeetId) {
    m_local =
        RegisterWindowHandle(this, [this](HWND, UINT msg, WPARAM w, LPARAM l) { return handle(msg, w, l); });
    if (HWND published = m_local ? PublishWindowHandle(m_local) : nullptr)
        m_published = reinterpret_cast<uintptr_t>(published);
    else
        mainLogWarn("publish meeting window failed! (err:%d)", int(GetLastError()));
}

MeetingWindowMessages::~MeetingWindowMessages() {
    if (!m_local)
        return;
    if (m_published)
        UnpublishWindowHandle(m_local);
    DestroyWindowHandle(m_local);
}

LRESULT MeetingWindowMessages::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kActivateMeetingMessage) {
        QString text;
        if (!isOwnMeetingRequest(m_ownDomain, m_ownMeetId, wParam, lParam)) {
            const QString live = qtutil::getLiveRoleName();
            text =
                QCoreApplication::translate("meetingMainDlg",
                                            "You can't join more than one %1 at the same time. if necessary "
                                            "please leave the current %2 first!")
                    .arg(live, live);
        }
        QMetaObject::invokeMethod(
            this, [this, text] { emit s_AcitveMainDlg(text); }, Qt::QueuedConnection);
        return LRESULT(kActivateTakenOver);
    }
    if (msg == kForceStopMeetingMessage) {
        mainLogInfo("WM_FORCE_STOP_MEETING, start to logout...");
        if (CLoginMgr* login = getLoginMgrInstance())
            login->logout();
        QMetaObject::invokeMethod(
            this, [this] { emit s_forceStop(); }, Qt::QueuedConnection);
        return LRESULT(kActivateTakenOver);
    }
    return 0;
}

}  // namespace confera
