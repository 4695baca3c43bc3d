/*
 * Connects the meeting windows with the meeting core. Calls to the core go through its managers,
 * looked up anew each time, and events come back through one CMeetingListeners object, which
 * passes them to the panel set for it. Login or GetInstance must come before the panel setters,
 * which do nothing while there are no listeners.
 */
#include "Logic/CoreMeetingService.h"

#include "Common/NotifyUI.h"
#include "kernova/IDocDemoHandler.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/xmpp/GxClient.h"

CCoreMeetingService::CCoreMeetingService(CNimbrelPCClient& core) : m_core(core) {}

CCoreMeetingService::~CCoreMeetingService() = default;

IMeetingCoreManagers* CCoreMeetingService::Managers() const {
    IMeetingCore* meeting = m_core.MeetingCore();
    return meeting ? meeting->Managers() : nullptr;
}

// Creates the listeners on the first call for which the meeting core has managers. Until then it
// returns null and leaves m_listeners empty, so a later call tries again.
CMeetingListeners* CCoreMeetingService::GetInstance() {
    if (!m_listeners) {
        IMeetingCoreManagers* managers = Managers();
        if (!managers)
            return nullptr;
        stMeetingListenersContext context;
        context.managers = managers;
        // The callbacks hold addresses and read the value at each call, so a changed notifier,
        // window or account is seen without building the listeners anew. The client and this
        // service must therefore outlive the callbacks.
        context.notify = [core = &m_core] { return core->Notify(); };
        context.windows = [windows = &m_windows] { return windows->load(); };
        context.ownJid = [core = &m_core] { return core->GetClientJid(); };
        m_listeners = std::make_unique<CMeetingListeners>(std::move(context));
    }
    return m_listeners.get();
}

void CCoreMeetingService::Login(const std::string& displayName) {
    IMeetingCore* meeting = m_core.MeetingCore();
    if (!meeting)
        return;
    CGxClient* connection = m_core.GetJabberClient();
    meeting->Login(m_core.GetClientJid(), displayName, connection ? connection->LoginToken() : std::string());
    // Makes sure the listeners exist after the login, so that panels set from now on are kept.
    GetInstance();
}

// Defines one getter per core manager. Each returns null when there is no meeting core or it has
// no managers, so callers must check the result.
#define VT_MANAGER_OF(Method, Type, Getter)             \
    Type* CCoreMeetingService::Method() {               \
        IMeetingCoreManagers* managers = Managers();    \
        return managers ? managers->Getter() : nullptr; \
    }
VT_MANAGER_OF(MeetingManager, IMeetingManager, Meeting)
VT_MANAGER_OF(MemberManager, IMemberManager, Member)
VT_MANAGER_OF(VideoManager, IVideoManager, Video)
VT_MANAGER_OF(AudioManager, IAudioManager, Audio)
VT_MANAGER_OF(MeetingRecordManager, IMeetingRecordManager, MeetingRecord)
VT_MANAGER_OF(DocDemoManager, IDocDemoManager, DocDemo)
VT_MANAGER_OF(ScreenShareManager, IScreenShareManager, ScreenShare)
VT_MANAGER_OF(MediaManager, IMediaManager, Media)
VT_MANAGER_OF(VideoCallManager, IVideoCallManager, VideoCall)
#undef VT_MANAGER_OF

void CCoreMeetingService::SetMemberPanel(IMeetingMemberPanel* panel) {
    // A panel set before the listeners exist is not remembered and has to be set again later.
    if (m_listeners)
        m_listeners->GetMemberManager()->SetHandler(panel);
}

void CCoreMeetingService::SetAudioPanel(IMeetingMemberPanel* panel) {
    if (m_listeners)
        m_listeners->GetAudioManager()->SetHandler(panel);
}

void CCoreMeetingService::SetMediaPlayerPanel(IMediaPlayerPanel* panel) {
    if (m_listeners)
        m_listeners->GetMediaManager()->SetHandler(panel);
}

void CCoreMeetingService::SetScreenShareDisplay(IScreenShareDisplay* display) {
    if (m_listeners)
        m_listeners->GetScreenShareManager()->SetHandler(display);
}

void CCoreMeetingService::SetDocDemoPanel(IDocDemoPanel* panel) {
    if (!m_listeners)
        return;
    std::shared_ptr<CDocDemoManager> listener = m_listeners->GetDocDemoManager();
    // The panel goes in before the listener is registered, otherwise the demonstrations announced
    // during registration would find no panel. A null panel clears the handler and then takes the
    // listener off the core.
    listener->SetHandler(panel);
    // the core announces the running demonstrations at once
    Managers()->SetListener(panel ? static_cast<IDocDemoManagerListener*>(listener.get()) : nullptr);
}

void CCoreMeetingService::AttachDocDemo(const std::shared_ptr<IDocDemoHandler>& demo) {
    if (m_listeners && demo)
        demo->setListener(m_listeners->GetDocDemoManager().get());
}

void CCoreMeetingService::SetPresenter(bool presenter) {
    if (m_listeners)
        m_listeners->GetDocDemoManager()->SetPresenter(presenter);
}

bool CCoreMeetingService::IsPresenter() {
    // Without listeners the answer is false, the same as for a member who is not presenting.
    return m_listeners && m_listeners->GetDocDemoManager()->IsPresenter();
}

void CCoreMeetingService::NotifyMediaOpened(long lengthMs, int width, int height) {
    if (m_listeners)
        m_listeners->GetMediaManager()->NotifyMediaOpened(lengthMs, width, height);
}
