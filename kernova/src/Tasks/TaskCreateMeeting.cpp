#include "Tasks/TaskCreateMeeting.h"

#include "kernova_data/DataManager.h"
#include "kernova_data/TableMeetingInfo.h"
#include "kernova_data/KernovaLog.h"
#include "MemberStatusManager.h"
#include "Packets/ErrorStanza.h"
#include "Packets/Namespaces.h"
#include "Packets/StanzaCreateMeeting.h"
#include "Tasks/TaskResults.h"
#include "Tasks/ZTaskManager.h"
#include "XmppEngine.h"

TaskCreateMeeting::TaskCreateMeeting(const Request& request, IMeetingManager::OnCreateMeetingResult* result,
                                     bool mayClearStatus)
    : m_request(request), m_result(result), m_mayClearStatus(mayClearStatus) {
    makeIq(gloox::IQ::Set, "meeting");
    m_iq->addExtension(new StanzaCreateMeeting(request.subject, request.mode, request.isRegular,
                                               request.additionInfo, request.serverAddition));
}

void TaskCreateMeeting::onFailure(int code, const std::string& text) { reportFailure(m_result, code, text); }

void TaskCreateMeeting::onResponse(const gloox::IQ& reply) {
    const auto* create = dynamic_cast<const StanzaCreateMeeting*>(reply.findExtension(kExtMeeting));
    if (!create) {
        KLOG(2, "invalid stanza");
        fail(11);
        return;
    }
    if (reply.subtype() == gloox::IQ::Result) {
        CVT::MeetingInfo info;
        info.idMeeting = create->meetId();
        info.creator = reply.to().full();
        info.subject = create->subject();
        info.meetingURL = create->publicUrl();
        info.password = create->meetPswd();
        info.hostPassword = create->hostPswd();
        info.additionInfo = create->additionInfo();
        DataManager::instance().makeTableMeetingInfo()->addMeetingInfo(info);
        if (takeReport())
            reportSuccess(m_result, info.idMeeting, info.meetingURL, info.password, info.hostPassword,
                          info.subject, info.additionInfo);
        return;
    }
    const auto* error = reply.findExtension<ErrorStanza>(kExtError);
    if (!error) {
        KLOG(2, "invalid stanza");
        fail(11);
        return;
    }
    if (error->code() != "0190204") {
        fail(11);
        return;
    }
    if (create->phoneEnabled()) {
        fail(27);
    } else if (!create->resource().empty() && create->resource() != XmppEngine::instance().jid().resource()) {
        fail(26, create->resource());
    } else if (m_mayClearStatus && !create->meetId().empty()) {
        takeReport();  // the retried request reports
        MemberStatusManager::instance().changeStatus(create->meetId(),
                                                     new ChangeStatusResult(m_request, m_result), 1, false);
        m_result = nullptr;
    } else {
        fail(11);
    }
}

void TaskCreateMeeting::ChangeStatusResult::onSuccess() {
    ZTaskManager::instance().addTask(new TaskCreateMeeting(m_request, m_result, false), 0);
    delete this;
}

void TaskCreateMeeting::ChangeStatusResult::onFailure(int code, const std::string& text) {
    reportFailure(m_result, code, text);
    delete this;
}
