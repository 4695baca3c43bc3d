/*
 * Keeps the list of live demonstrations and ties it to the events that change it. A board reported
 * by the platform, or a document converted by the creation task, becomes a handler that enters
 * through addDemoHandler, which refuses a second one with the same id. Handlers leave singly
 * through removeDemoHandler or together through retireDemoHandlers, and both hold on to them in a
 * second list, so leaving the live list does not destroy them at once. Creating and cancelling are
 * passed on to TaskCreateDocDemo.
 */
#include "DocumentDemo/DocDemoManager.h"

#include <algorithm>

#include "DocumentDemo/DocDemoHandler.h"
#include "DocumentDemo/TaskCreateDocDemo.h"
#include "DocumentDemo/TaskGetDocDemoPageImage.h"
#include "kernova_data/KernovaLog.h"
#include "MeetingManager.h"
#include "Plenova/ConvertWhiteBoardCallback.h"
#include "Plenova/IMeetingSide.h"
#include "UniversalPlatform.h"
#include "kernova/IDocDemoManagerListener.h"

namespace {
// The bound is applied in retain() only. If a meeting ends with five live handlers, all five are
// kept, and the next retain() makes six and trims them to three.
constexpr size_t kRetained = 3;
}

DocDemoManager& DocDemoManager::instance() {
    static DocDemoManager manager;
    return manager;
}

DocDemoManager::DocDemoManager() {
    MeetingManager::instance().addResetHandler([] { DocDemoManager::instance().retireDemoHandlers(); });
    // On the thread that logs out: a creation converting ends now, one waiting for the presenter
    // right or a download at that step (their waits end with the session).
    QObject::connect(&UniversalPlatform::instance(), &UniversalPlatform::clearingRunningTasks, [] {
        // The connection has no context object, so Qt runs the lambda directly on the emitting
        // thread and both calls have returned before the emit does.
        TaskCreateDocDemo::instance().cancel(true);
        TaskGetDocDemoPageImage::abortDownloads(22);
    });
}

void DocDemoManager::createDocDemo(const std::string& source, OnCreateDocDemoResult* result,
                                   const std::string& displayName) {
    KLOG(1, "path = " << source);
    TaskCreateDocDemo::instance().start(source, result, displayName);
}

void DocDemoManager::closeDocDemo(const std::shared_ptr<IDocDemoHandler>& handler) {
    if (handler)
        handler->close();
}

void DocDemoManager::cancelDocDemo() {
    KLOG(1, "cancel doc demo");
    TaskCreateDocDemo::instance().cancel();
}

std::vector<std::shared_ptr<IDocDemoHandler>> DocDemoManager::getDocDemoHandlers() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // A copy of the pointers, so the caller can walk it without the lock, and a handler removed
    // meanwhile stays valid as long as the copy holds it.
    return {m_live.begin(), m_live.end()};
}

std::shared_ptr<IDocDemoHandler> DocDemoManager::getDocDemoHandler(const DocDemoID& id) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (const auto& handler : m_live) {
        if (handler->getDocDemoID() == id)
            return handler;
    }
    KLOG(2, "idDocDemo = {" << id.memberId << "," << id.number << "}"
                            << ",not find handler");
    return nullptr;
}

void DocDemoManager::setListener(IDocDemoManagerListener* listener) {
    KLOG(1, "listener = " << static_cast<const void*>(listener));
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_listener = listener;
    if (!listener || !kernova::media::meetingSide().isAtMeeting())
        return;
    // A listener set in mid-meeting is told of the demonstrations already live. The calls run
    // under the mutex, which is recursive, so the listener may query the manager from inside them.
    for (const auto& handler : m_live)
        listener->onNewDocDemo(handler);
}

bool DocDemoManager::addDemoHandler(const std::shared_ptr<DocDemoHandler>& handler) {
    if (!handler) {
        KLOG(2, "invalid handler");
        return false;
    }
    const DocDemoID id = handler->getDocDemoID();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The search and the insertion share one lock, so the task thread and the platform thread
    // cannot both add the same id.
    for (const auto& live : m_live) {
        if (live->getDocDemoID() == id) {
            KLOG(2, "idDocDemo = {" << id.memberId << "," << id.number << "}"
                                    << ",handler is existing");
            return false;
        }
    }
    m_live.push_back(handler);
    return true;
}

void DocDemoManager::onWhiteBoardCreated(const Bridgeon::WhiteBoardDescribe& board, short) {
    auto handler = std::make_shared<DocDemoHandler>(board);
    // A board whose id is already live stops here, before the callback is registered, so the first
    // handler keeps receiving the board's events.
    if (!addDemoHandler(handler))
        return;
    ConvertWhiteBoardCallback::instance().addBoardCallback(handler->tab(), handler);
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_listener)
        m_listener->onNewDocDemo(handler);
}

void DocDemoManager::onWhiteBoardList(const ZArray<Bridgeon::WhiteBoardDescribe>& boards) {
    for (int i = 0; i < boards.size(); ++i)
        onWhiteBoardCreated(boards[i], boards[i].id.id1);
}

// Takes no lock, so the caller must hold m_mutex. The oldest go first: with a, b and c kept,
// adding d leaves b, c and d.
void DocDemoManager::retain(const std::shared_ptr<DocDemoHandler>& handler) {
    m_retained.push_back(handler);
    while (m_retained.size() > kRetained)
        m_retained.pop_front();
}

void DocDemoManager::removeDemoHandler(const DocDemoID& id) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (auto it = m_live.begin(); it != m_live.end();) {
        if (!*it) {
            it = m_live.erase(it);
        } else if ((*it)->getDocDemoID() == id) {
            // Must come before the erase, which could otherwise drop the last reference and
            // destroy the handler here.
            retain(*it);
            it = m_live.erase(it);
        } else {
            ++it;
        }
    }
}

void DocDemoManager::retireDemoHandlers() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Replaces what was retained before, so handlers kept from earlier removals are let go now.
    m_retained.assign(m_live.begin(), m_live.end());
    m_live.clear();
}

void DocDemoManager::onMemberLeft(short idTerminal) {
    std::vector<std::shared_ptr<DocDemoHandler>> gone;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        // Closing works on a copy and without the lock, so a removal from m_live that follows from
        // close() cannot upset the loop.
        std::copy_if(m_live.begin(), m_live.end(), std::back_inserter(gone),
                     [idTerminal](const auto& handler) { return handler->tab().id1 == idTerminal; });
    }
    for (const auto& handler : gone)
        handler->close();
}
