/*
 * Passes media playback events of a meeting on to the player panel. The object registers itself as
 * media listener when constructed and clears that slot when destroyed; in between, events go
 * through PostToPlayer, which drops them when there is no panel or no meeting window.
 */
#include "Logic/MeetingListeners.h"

CMediaManager::CMediaManager(const stMeetingListenersContext& context) : CListenerBase(context) {
    m_context.managers->SetListener(static_cast<IMediaListener*>(this));
}

// The cast tells SetListener which listener slot to clear; a bare nullptr would not name the type.
CMediaManager::~CMediaManager() { m_context.managers->SetListener(static_cast<IMediaListener*>(nullptr)); }

// Runs the callback before returning and must not keep it for later: the callers' lambdas capture
// their arguments by reference, and those end with the event.
template <class Call>
void CMediaManager::PostToPlayer(Call call) {
    // nothing is made while there is no meeting window
    if (IMediaPlayerPanel* panel = Handler(); panel && HasMeetingWnd())
        call(panel);
}

void CMediaManager::onMediaStart(const std::string& idMember) {
    PostToPlayer(
        [&](IMediaPlayerPanel* panel) { PostToPanel(panel, &IMediaPlayerPanel::OnMediaStarted, idMember); });
}

void CMediaManager::onMediaStop(const std::string& idMember, int reason) {
    PostToPlayer([&](IMediaPlayerPanel* panel) {
        PostToPanel(panel, &IMediaPlayerPanel::OnMediaStopped, idMember, reason);
    });
}

void CMediaManager::onMediaPause(const std::string& idMember, bool paused) {
    PostToPlayer([&](IMediaPlayerPanel* panel) {
        PostToPanel(panel, &IMediaPlayerPanel::OnMediaPaused, idMember, paused);
    });
}

void CMediaManager::onSetPlayPosition(int position) {
    PostToPlayer([&](IMediaPlayerPanel* panel) {
        PostToPanel(panel, &IMediaPlayerPanel::OnPlayPositionSet, position);
    });
}

void CMediaManager::onMemberMediaData(const std::string& idMember) {
    PostToPlayer(
        [&](IMediaPlayerPanel* panel) { PostToPanel(panel, &IMediaPlayerPanel::OnMediaData, idMember); });
}

void CMediaManager::onSpeedStatic(const CVT::StreamStatistics& statistics) {
    PostToPlayer([&](IMediaPlayerPanel* panel) {
        PostToPanel(panel, &IMediaPlayerPanel::OnSpeedStatistics, statistics);
    });
}

void CMediaManager::NotifyMediaOpened(long lengthMs, int width, int height) {
    PostToPlayer([&](IMediaPlayerPanel* panel) {
        PostToPanel(panel, &IMediaPlayerPanel::OnMediaOpened, lengthMs, width, height);
    });
}
