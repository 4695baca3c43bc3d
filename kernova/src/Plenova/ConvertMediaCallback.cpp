/*
 * Each handler first passes handleHereOrPost, which either lets it go on or posts the same call
 * for later and ends this pass. The second pass then updates the meeting side or the start task
 * and tells the listener, if one is set. Terminal ids are translated on that second pass, not when
 * the event arrives.
 */
#include "ConvertMediaCallback.h"

#include "IMeetingSide.h"
#include "kernova_data/KernovaLog.h"
#include "PlatformEvent.h"
#include "Tasks/TaskStartPlayMedia.h"

using namespace kernova::media;

ConvertMediaCallback& ConvertMediaCallback::instance() {
    static ConvertMediaCallback converter;
    return converter;
}

void ConvertMediaCallback::mediaOpened(long duration, const ZSize& size) {
    // The lambda captures size by value although the parameter is a reference, so the posted call
    // does not depend on the caller's object.
    if (!handleHereOrPost([this, duration, size] { mediaOpened(duration, size); }))
        return;
    TaskStartPlayMedia::instance().onSuccess(duration, size);
}

void ConvertMediaCallback::mediaStart(short idTerminal) {
    if (!handleHereOrPost([this, idTerminal] { mediaStart(idTerminal); }))
        return;
    // The flag is set before the listener is called and whether or not there is one, so a listener
    // that asks during onMediaStart already finds the meeting demonstrating. mediaStop uses the
    // reverse order.
    meetingSide().setDemonstrating(true);
    if (m_listener)
        m_listener->onMediaStart(meetingSide().memberOf(idTerminal));
}

void ConvertMediaCallback::mediaStop(short idTerminal, int reason) {
    if (!handleHereOrPost([this, idTerminal, reason] { mediaStop(idTerminal, reason); }))
        return;
    if (m_listener)
        m_listener->onMediaStop(meetingSide().memberOf(idTerminal), reason);
    meetingSide().setDemonstrating(false);
}

void ConvertMediaCallback::onMediaPause(short idTerminal, bool paused) {
    if (!handleHereOrPost([this, idTerminal, paused] { onMediaPause(idTerminal, paused); }))
        return;
    KLOG(0, "listener = " << static_cast<const void*>(m_listener));
    if (m_listener)
        m_listener->onMediaPause(meetingSide().memberOf(idTerminal), paused);
}

void ConvertMediaCallback::onSetPlayPosition(int position) {
    if (!handleHereOrPost([this, position] { onSetPlayPosition(position); }))
        return;
    KLOG(0, "listener = " << static_cast<const void*>(m_listener));
    if (m_listener)
        m_listener->onSetPlayPosition(position);
}

void ConvertMediaCallback::memberMediaData(short idTerminal) {
    if (!handleHereOrPost([this, idTerminal] { memberMediaData(idTerminal); }))
        return;
    if (m_listener)
        m_listener->onMemberMediaData(meetingSide().memberOf(idTerminal));
}

void ConvertMediaCallback::speedStatic(const Bridgeon::VideoStreamStatic& statistics) {
    if (!handleHereOrPost([this, statistics] { speedStatic(statistics); }))
        return;
    if (m_listener)
        m_listener->onSpeedStatic({meetingSide().memberOf(statistics.termID), statistics.camID,
                                   statistics.rate, statistics.bytes, statistics.lost});
}
