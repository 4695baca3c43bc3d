#include "LiveManager.h"

#include <gloox/iq.h>

#include "kernova_data/KernovaLog.h"
#include "Packets/Namespaces.h"
#include "Packets/StanzaLive.h"
#include "Packets/StanzaLiveAck.h"
#include "PlatformHop.h"
#include "Plenova/IMeetingSide.h"
#include "Tasks/TaskExitMeeting.h"
#include "Tasks/TaskLiveRequests.h"
#include "Tasks/TaskSwitchBroadcast.h"
#include "Tasks/TaskSwitchLive.h"
#include "Tasks/ZTaskManager.h"
#include "UniversalPlatform.h"
#include "XmppEngine.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IBroadcast.h"

namespace {
std::string password() { return UniversalPlatform::instance().token(); }
}  // namespace

LiveManager& LiveManager::instance() {
    static LiveManager manager;
    return manager;
}

LiveManager::LiveManager() {
    XmppEngine::instance().registerStanzaExtension(new StanzaLive());
    XmppEngine::instance().registerIqHandler(this, kExtLive);
    // Leaving a meeting ends its running live first.
    TaskExitMeeting::setLiveEnder([this](const std::string& idMeeting, CVT::OnResult* result) {
        const std::string idLive = getLiveID();
        if (idLive.empty())
            return false;
        KLOG(1, "idLive = " << idLive << ",need to end live");
        endLive(idMeeting, idLive, result);
        return true;
    });
    // Without a context object the call is direct, on the thread that logs out.
    QObject::connect(&UniversalPlatform::instance(), &UniversalPlatform::clearingRunningTasks, [this] {
        kernova::runOnPlatformThread([this] {
            m_videoRecord.cancelWaiting(22);
            TaskSwitchBroadcast::cancelWaiting(22);
        });
    });
}

void LiveManager::setListener(ILiveListener* listener) {
    KLOG(1, "listener = " << static_cast<const void*>(listener));
    m_listener = listener;
}

void LiveManager::queueSequence(int operation, const std::string& idLive, const std::string& idMeeting,
                                CVT::OnResult* result, const BroadcastConfig& config) {
    ZTaskManager::instance().addTask(
        new TaskSwitchLive(operation, idLive, idMeeting, password(), result, config));
}

void LiveManager::startLive(const std::string& idLive, CVT::OnResult* result, const BroadcastConfig& config) {
    KLOG(0, "idLive = " << idLive);
    queueSequence(0, idLive, kernova::media::meetingSide().meetingId(), result, config);
}

void LiveManager::endLive(const std::string& idLive, CVT::OnResult* result) {
    KLOG(0, "idLive = " << idLive);
    queueSequence(1, idLive, kernova::media::meetingSide().meetingId(), result, BroadcastConfig());
}

void LiveManager::endLive(const std::string& idMeeting, const std::string& idLive, CVT::OnResult* result) {
    KLOG(0, "idMeeting = " << idMeeting << ",idLive = " << idLive);
    queueSequence(1, idLive, idMeeting, result, BroadcastConfig());
}

void LiveManager::suspendLive(const std::string& idLive, CVT::OnResult* result) {
    KLOG(0, "idLive = " << idLive);
    queueSequence(2, idLive, kernova::media::meetingSide().meetingId(), result, BroadcastConfig());
}

void LiveManager::resumeLive(const std::string& idLive, const BroadcastConfig& config,
                             CVT::OnResult* result) {
    KLOG(0, "idLive = " << idLive);
    queueSequence(3, idLive, kernova::media::meetingSide().meetingId(), result, config);
}

void LiveManager::requestVideoRecord(const std::string& idBox, const std::string& idProfile,
                                     CVT::OnResult* result) {
    KLOG(0, "idBox = " << idBox << ",idProfile = " << idProfile);
    ZTaskManager::instance().addTask(new TaskRequestVideoRecord(idBox, idProfile, password(), result));
}

void LiveManager::startVideoRecord(const std::string& idBox, const std::string& idProfile,
                                   CVT::OnResult* result) {
    kernova::runOnPlatformThread([&] { m_videoRecord.start(idBox, idProfile, result); });
}

void LiveManager::stopVideoRecord(const std::string& idLive, CVT::OnResult* result) {
    endLive(idLive, result);
}

void LiveManager::startBroadcast(const BroadcastConfig& config, CVT::OnResult* result) {
    ZTaskManager::instance().addTask(new TaskSwitchBroadcast(true, config, result));
}

void LiveManager::stopBroadcast(CVT::OnResult* result) {
    ZTaskManager::instance().addTask(new TaskSwitchBroadcast(false, BroadcastConfig(), result));
}

bool LiveManager::isBroadcasting() { return getBroadcastInterface().isBroadcasting(); }

void LiveManager::getLivingList(OnGetLivingListResult* result) {
    ZTaskManager::instance().addTask(new TaskGetLivingList(0, password(), result));
}

int LiveManager::getLiveState() { return m_state; }

std::string LiveManager::getLiveID() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_idLive;
}

void LiveManager::setLiveID(const std::string& idLive) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_idLive = idLive;
}

void LiveManager::queryLiveStatus(const std::string& jid, int tokenType, const std::string& password,
                                  OnQueryLiveStatusResult* result) {
    ZTaskManager::instance().addTask(new TaskQueryLiveStatus(jid, tokenType, password, result));
}

void LiveManager::clearLiveStatus(const std::string& idMeeting, const std::string& idLive,
                                  CVT::OnResult* result) {
    // The service's record only: no broadcast switch, no state change.
    ZTaskManager::instance().addTask(new TaskSwitchLiveStatus(1, idLive, idMeeting, 0, password(), result));
}

bool LiveManager::handleIq(const gloox::IQ& iq) {
    const auto* notice = dynamic_cast<const StanzaLive*>(iq.findExtension(kExtLive));
    if (!notice)
        return false;
    ILiveListener* listener = m_listener;
    const std::string& code = notice->code();
    const std::string& idLive = notice->liveId();
    if (code == "001") {
        if (listener)
            listener->onLive001(idLive, notice->liveType());
    } else if (code == "002") {
        if (listener)
            listener->onLive002(idLive);
    } else if (code == "003") {
        if (listener)
            listener->onLive003(idLive);
    } else if (code == "005") {
        if (listener)
            listener->onLive005(idLive);
    } else if (code == "006") {
        if (idLive == getLiveID())
            getBroadcastInterface().stop();
        if (listener)
            listener->onLive006(idLive, 0);
    }
    gloox::IQ ack(gloox::IQ::Set, gloox::JID(XmppEngine::instance().serviceJid("system")));
    ack.addExtension(new StanzaLiveAck(200, iq.id()));
    XmppEngine::instance().send(ack, nullptr, 0, false);
    return true;
}
