#include "Tasks/TaskSendIQ.h"

#include <stdexcept>

#include "ErrorCodeText.h"
#include "kernova_data/KernovaLog.h"
#include "Tasks/ZTimerManager.h"
#include "UniversalPlatform.h"
#include "XmppEngine.h"

TaskSendIQ::TaskSendIQ() = default;

TaskSendIQ::~TaskSendIQ() {
    XmppEngine::instance().removeIDHandler(this);
    ZTimerManager::instance().removeTimer(m_timerId.exchange(0));
}

void TaskSendIQ::makeIq(gloox::IQ::IqType type, const std::string& service) {
    m_iq = std::make_shared<gloox::IQ>(type, gloox::JID(XmppEngine::instance().serviceJid(service)));
}

void TaskSendIQ::fail(int code) { fail(code, ErrorCodeText::instance().getText(code)); }

void TaskSendIQ::fail(int code, const std::string& text) {
    if (takeReport())
        onFailure(code, text);
}

void TaskSendIQ::reportResultIq(const gloox::IQ& reply, int failCode, CVT::OnResult* result) {
    if (reply.subtype() != gloox::IQ::Result) {
        fail(failCode);
        return;
    }
    if (takeReport() && result)
        result->onSuccess();
}

void TaskSendIQ::abort(int code) {
    ZTimerManager::instance().removeTimer(m_timerId.exchange(0));
    fail(code);
    finish();
}

void TaskSendIQ::run() {
    if (!m_iq) {
        fail(1);
        finish();
        return;
    }
    UniversalPlatform& platform = UniversalPlatform::instance();
    const int state = platform.loginState();
    if (state == LoggedOut || (state == LoggingIn && !platform.hostConnected())) {
        fail(9);
        finish();
        return;
    }
    const int id = ZTimerManager::instance().addSingleTimer(kReplyTimeoutMs, this);
    if (id == 0) {
        fail(9);
        finish();
        return;
    }
    m_timerId = id;
    KLOG(0, "this = " << static_cast<const void*>(this) << ",idTimer = " << id);
    if (XmppEngine::instance().send(*m_iq, this, 0, false) == 0)
        return;  // the reply or the timer may already be finishing the task
    ZTimerManager::instance().removeTimer(m_timerId.exchange(0));
    fail(9);
    finish();
}

bool TaskSendIQ::handleIq(const gloox::IQ& /*iq*/) { return true; }

void TaskSendIQ::handleIqID(const gloox::IQ& iq, int /*context*/) {
    ZTimerManager::instance().removeTimer(m_timerId.exchange(0));
    try {
        onResponse(iq);
    } catch (const std::exception& e) {
        KLOG(2, "uncaught exception " << e.what());
    } catch (...) {
        KLOG(2, "uncaught unknown exception");
    }
    // A reply the task could not read still ends it with a report.
    fail(4);
    finish();
}

void TaskSendIQ::timeout(int timerId) {
    KLOG(0, "this = " << static_cast<const void*>(this) << ",idTimer = " << timerId);
    if (timerId != m_timerId)
        return;
    KLOG(2, "response time out");
    m_timerId = 0;
    fail(3);
    finish();
}
