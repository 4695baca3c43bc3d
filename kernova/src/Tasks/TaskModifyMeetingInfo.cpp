#include "Tasks/TaskModifyMeetingInfo.h"

#include "Packets/StanzaModifyMeetingInfo.h"

TaskModifyMeetingInfo::TaskModifyMeetingInfo(const std::string& idMeeting, const std::string& subject,
                                             const std::map<std::string, std::string>& additionInfo,
                                             const std::string& modifyType, CVT::OnResult* result)
    : m_result(result) {
    makeIq(gloox::IQ::Set, "meeting");
    m_iq->addExtension(new StanzaModifyMeetingInfo(idMeeting, subject, additionInfo, modifyType));
}

void TaskModifyMeetingInfo::onFailure(int code, const std::string& text) {
    if (m_result)
        m_result->onFailure(code, text);
}

void TaskModifyMeetingInfo::onResponse(const gloox::IQ& reply) { reportResultIq(reply, 1, m_result); }
