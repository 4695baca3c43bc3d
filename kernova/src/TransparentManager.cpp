/*
 * Queues each outgoing message as a TaskTransparent on the task thread, and keeps the host's
 * single listener registered with HandlerTransparentIQ.
 */
#include "TransparentManager.h"

#include "HandlerTransparentIQ.h"
#include "kernova_data/KernovaLog.h"
#include "Tasks/TaskTransparent.h"
#include "Tasks/ZTaskManager.h"

TransparentManager& TransparentManager::instance() {
    static TransparentManager manager;
    return manager;
}

void TransparentManager::sendMessage(const AddressMap& tos, const std::map<std::string, std::string>& params,
                                     int code, int strategy, CVT::OnResult* result) {
    // The short form leaves the mute and member-list addresses empty.
    sendMessage(tos, {}, {}, params, code, strategy, result);
}

void TransparentManager::sendMessage(const AddressMap& tos, const AddressMap& mute,
                                     const AddressMap& memberList,
                                     const std::map<std::string, std::string>& params, int code, int strategy,
                                     CVT::OnResult* result) {
    KLOG(0, "code = " << code);
    ZTaskManager::instance().addTask(
        new TaskTransparent(tos, mute, memberList, params, code, strategy, result), 0);
}

void TransparentManager::setTransparentListener(ITransparentListener* listener) {
    HandlerTransparentIQ& handler = HandlerTransparentIQ::instance();
    // The atomic exchange gives each of two concurrent callers a different previous listener to
    // remove. Removing comes before adding, so that setting the same listener again ends with it
    // added, not removed.
    ITransparentListener* previous = m_listener.exchange(listener);
    handler.removeListener(previous);
    handler.addListener(listener);
}
