#include "Tasks/TaskGetMeetingInfo.h"

#include <sstream>
#include <thread>

#include "kernova_data/KernovaLog.h"
#include "Packets/Namespaces.h"
#include "Packets/StanzaQueryMeetingInfo.h"

TaskGetMeetingInfo::TaskGetMeetingInfo(const std::vector<std::string>& idMeetings,
                                       IMeetingRecordManager::OnGetMeetingInfoResult* result)
    : m_result(result) {
    makeIq(gloox::IQ::Get, "meeting");
    m_iq->addExtension(new StanzaQueryMeetingInfo(idMeetings));
}

TaskGetMeetingInfo::~TaskGetMeetingInfo() {
    std::ostringstream self;
    self << std::this_thread::get_id() << " destory " << static_cast<const void*>(this);
    KLOG(0, self.str());
}

void TaskGetMeetingInfo::onFailure(int code, const std::string& text) {
    if (m_result)
        m_result->onFailure(code, text);
    m_result = nullptr;
}

void TaskGetMeetingInfo::onResponse(const gloox::IQ& reply) {
    const auto* query = dynamic_cast<const StanzaQueryMeetingInfo*>(reply.findExtension(kExtMeeting));
    if (!query) {
        fail(4);
        return;
    }
    if (takeReport() && m_result)
        m_result->onSuccess(query->infos());
    m_result = nullptr;
}
