#include "Tasks/TaskChangeStatus.h"

#include "Packets/ErrorStanza.h"
#include "Packets/Namespaces.h"
#include "Packets/StanzaChangeStatus.h"
#include "XmppEngine.h"

TaskChangeStatus::TaskChangeStatus(const std::string& meetId, CVT::OnResult* result, int status, int role)
    : m_result(result) {
    makeIq(gloox::IQ::Set, "meeting");
    m_iq->addExtension(new StanzaChangeStatus(meetId, status, (role & 1) != 0));
}

void TaskChangeStatus::onFailure(int code, const std::string& text) {
    if (m_result)
        m_result->onFailure(code, text);
    m_result = nullptr;
}

void TaskChangeStatus::onResponse(const gloox::IQ& reply) {
    if (reply.subtype() == gloox::IQ::Result) {
        if (takeReport() && m_result)
            m_result->onSuccess();
        m_result = nullptr;
        return;
    }
    const auto* error = reply.findExtension<ErrorStanza>(kExtError);
    if (!error) {
        fail(10);
        return;
    }
    if (error->code() == "0190204") {
        const auto* status = dynamic_cast<const StanzaChangeStatus*>(reply.findExtension(kExtMeeting));
        if (!status) {
            fail(10);
        } else if (status->phoneEnabled()) {
            fail(27);
        } else if (!status->resource().empty() &&
                   status->resource() != XmppEngine::instance().jid().resource()) {
            fail(26, status->resource());
        } else {
            fail(12, status->meetId());
        }
        return;
    }
    fail(error->code() == "0190206" ? 28 : 10);
}
