// Doubles for the meeting-core listener tests: the core's managers recording the registrations,
// panels recording the calls their tasks make (with the thread they ran on), and a window
// factory recording the invitation popups closed and the share bar shown.
#pragma once

#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Logic/MeetingListeners.h"
#include "Services/ClientWindows.h"
#include "kernova/IDocDemoHandler.h"
#include "testing/FakeWindows.h"

namespace meetingtest {

// A line of calls, each "name|arg|arg..."; safe from any thread.
class CallLog {
public:
    template <class... Args>
    void Add(const std::string& name, const Args&... args) {
        std::ostringstream line;
        line << name;
        ((line << '|' << args), ...);
        std::lock_guard lock(m_mutex);
        m_calls.push_back(line.str());
        m_threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    size_t Count() const {
        std::lock_guard lock(m_mutex);
        return m_calls.size();
    }
    bool AllOn(std::thread::id thread) const {
        std::lock_guard lock(m_mutex);
        for (std::thread::id id : m_threads)
            if (id != thread)
                return false;
        return true;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::vector<std::thread::id> m_threads;
};

class RecordingManagers : public IMeetingCoreManagers {
public:
    void SetListener(IMeetingListener* l) override { Note("meeting", l); }
    void SetListener(IVideoCallListener* l) override {
        videoCall = l;
        Note("videoCall", l);
    }
    void SetListener(IMemberListener* l) override { Note("member", l); }
    void SetListener(IVideoListener* l) override { Note("video", l); }
    void SetListener(IAudioListener* l) override { Note("audio", l); }
    void SetListener(ILiveListener* l) override {
        live = l;
        Note("live", l);
    }
    void SetListener(IMeetingRecordListener* l) override { Note("record", l); }
    void SetListener(ITransparentListener* l) override {
        transparent = l;
        Note("transparent", l);
    }
    void SetListener(IDocDemoManagerListener* l) override { Note("docDemo", l); }
    void SetListener(IScreenShareListener* l) override { Note("screenShare", l); }
    void SetListener(IMediaListener* l) override { Note("media", l); }
    IMeetingManager* Meeting() override { return nullptr; }
    IMemberManager* Member() override { return nullptr; }
    IVideoManager* Video() override { return nullptr; }
    IAudioManager* Audio() override { return nullptr; }
    IMeetingRecordManager* MeetingRecord() override { return nullptr; }
    IDocDemoManager* DocDemo() override { return nullptr; }
    IScreenShareManager* ScreenShare() override { return nullptr; }
    IMediaManager* Media() override { return nullptr; }

    std::vector<std::string> registrations;  // "name" or "name:null"
    // the listeners the set gives no accessor for
    IVideoCallListener* videoCall = nullptr;
    ILiveListener* live = nullptr;
    ITransparentListener* transparent = nullptr;
    std::function<void(const std::string&)> onRegistration;

private:
    void Note(const std::string& name, const void* listener) {
        std::string entry = listener ? name : name + ":null";
        registrations.push_back(entry);
        if (onRegistration)
            onRegistration(entry);
    }
};

inline std::string Text(const CVT::MeetingMember& m) { return m.jid + "/" + m.resource + "/" + m.phone; }

class RecordingMemberPanel : public IMeetingMemberPanel {
public:
    void OnMemberEnter(const CVT::MeetingMember& m) override { log.Add("entered", Text(m)); }
    void OnMemberLeft(const std::string& t, const CVT::MeetingMember& m) override {
        log.Add("left", t, Text(m));
    }
    void OnMemberKickout(const std::string& t, const CVT::MeetingMember& m) override {
        log.Add("removed", t, Text(m));
    }
    void OnMemberUpdate(const CVT::MeetingMember& a, const CVT::MeetingMember& b) override {
        log.Add("replaced", Text(a), Text(b));
    }
    void OnHostChange(const std::string& id, bool was, bool is) override { log.Add("host", id, was, is); }
    void OnSetHostFailure(const std::string& id) override { log.Add("setHostFailed", id); }
    void OnKickoutFailure(const std::string& id) override { log.Add("kickoutFailed", id); }
    void OnAudioDeviceChanged() override { log.Add("devices"); }
    void OnOpenMicFailure(const CVT::MeetingMember& m, int c) override {
        log.Add("openMicFailed", Text(m), c);
    }
    void OnCloseMicFailure(const CVT::MeetingMember& m, int c) override {
        log.Add("closeMicFailed", Text(m), c);
    }
    void OnAllAudioClose(const std::string& id) override { log.Add("allClosed", id); }
    void OnAudioStatus(const CVT::MeetingMember& m, int o, int n, const std::string& op) override {
        log.Add("audio", Text(m), o, n, op);
    }
    CallLog log;
};

class RecordingPlayer : public IMediaPlayerPanel {
public:
    void OnMediaStarted(const std::string& id) override { log.Add("started", id); }
    void OnMediaStopped(const std::string& id, int reason) override { log.Add("stopped", id, reason); }
    void OnMediaPaused(const std::string& id, bool paused) override { log.Add("paused", id, paused); }
    void OnPlayPositionSet(int position) override { log.Add("position", position); }
    void OnMediaData(const std::string& id) override { log.Add("data", id); }
    void OnSpeedStatistics(const CVT::StreamStatistics& s) override {
        log.Add("speed", s.memberId, s.camera, s.rate, s.bytes, s.lost);
    }
    void OnMediaOpened(long length, int w, int h) override { log.Add("opened", length, w, h); }
    CallLog log;
};

class RecordingShareDisplay : public IScreenShareDisplay {
public:
    void ShowSharePage() override { log.Add("sharePage"); }
    void OnShareStopped() override { log.Add("stopped"); }
    void OnShareFrame(const std::string& id, const stShareArea& a) override {
        log.Add("frame", id, a.left, a.top, a.right, a.bottom);
    }
    CallLog log;
};

class RecordingDocPanel : public IDocDemoPanel {
public:
    void OnDocDemoCreated(const std::shared_ptr<IDocDemoHandler>& demo) override {
        log.Add("created", demo ? "demo" : "none");
    }
    void OnDocDemoClosed(const std::string& op) override { log.Add("closed", op); }
    void OnPageImported(const M::Page& page, const std::string& op) override {
        log.Add("page", page.number, page.file, page.elements.size(), op);
    }
    void OnCurrentPageChanged(int page, const std::string& op) override { log.Add("current", page, op); }
    void OnShowThumbnail(bool shown, const std::string& op) override { log.Add("thumbnails", shown, op); }
    void OnElementAdded(int page, const M::LineElement& line, const std::string& op) override {
        log.Add("added", page, line.id.memberId, line.id.number, line.points.size(), op);
    }
    void OnElementDeleted(int page, const M::ElementID& id, const std::string& op) override {
        log.Add("deleted", page, id.memberId, id.number, op);
    }
    CallLog log;
};

class RecordingWindows : public CFakeClientWindows {
public:
    void ShowScreenShareCtrlWnd() override { log.Add("shareBar"); }
    void CloseMeetingInvitationWnd(const std::string& meetingId) override {
        log.Add("closeInvitation", meetingId);
    }
    CallLog log;
};

}  // namespace meetingtest
