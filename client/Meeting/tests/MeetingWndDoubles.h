// Doubles of the meeting windows' tests and benchmarks: a meeting core whose requests wait for the
// test's answer, the calls, members and microphones it records, and the program's factory as far
// as the meeting windows use it. UI thread, but results may be answered from any thread.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <QObject>

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Records/MeetingEvents.h"
#include "Meeting/MeetingInvitationWnd.h"
#include "Meeting/MeetingWnd.h"
#include "Records/SelectorRecords.h"
#include "Services/ClientWindows.h"
#include "kernova/IAudioManager.h"
#include "kernova/IMeetingManager.h"
#include "kernova/IMeetingRecordManager.h"
#include "kernova/IMemberManager.h"
#include "kernova/IVideoCallManager.h"
#include "kernova/IVideoManager.h"
#include "dui/TestDriver.h"
#include "testing/FakeServices.h"
#include "testing/FakeWindows.h"

namespace meetingwndtest {

// Keeps every request's result object; the test answers them.
class RecordingMeetings : public IMeetingManager {
public:
    RecordingMeetings() = default;
    // Not copyable, because the destructor answers the results held here and a copy would answer
    // them a second time.
    RecordingMeetings(const RecordingMeetings&) = delete;
    RecordingMeetings& operator=(const RecordingMeetings&) = delete;
    // The createMeeting overloads leave no trace and their result is never called.
    void createMeeting(const std::string&, OnCreateMeetingResult*) override {}
    void createMeeting(const std::string&, const std::map<std::string, std::string>&,
                       OnCreateMeetingResult*) override {}
    void createMeeting(const std::string&, int, bool, const std::map<std::string, std::string>&,
                       OnCreateMeetingResult*) override {}
    void createMeeting(const std::string&, int, bool, const std::map<std::string, std::string>&,
                       const std::string&, OnCreateMeetingResult*) override {}
    // Only the call is recorded; the result is neither kept nor answered.
    void closeMeeting(const std::string& id, CVT::OnResult*) override { calls.push_back("close " + id); }
    void startMeeting(const std::map<CVT::Account, int>& members, const std::string& subject,
                      const std::map<std::string, std::string>&, OnStartResult* result, int, bool enter,
                      const std::string&) override {
        // Three members, the subject "Weekly" and enter set give "start Weekly 3 1"; the options
        // and the remaining arguments are not recorded.
        calls.push_back("start " + subject + " " + std::to_string(members.size()) + (enter ? " 1" : " 0"));
        // Kept in request order, so starts.back() is the latest one. It must not be null, since
        // the destructor calls what is still unanswered.
        starts.push_back(result);
    }
    void cancelStartMeeting() override { calls.push_back("cancel start"); }
    void enterMeeting(const std::string&, const std::string&, const std::string&, const std::string&, char,
                      OnEnterMeetingResult*) override {}
    void enterMeeting(const std::string& id, char role, OnEnterMeetingResult* result) override {
        // The role is a char, but to_string promotes it to int, so the line holds its number: role
        // 1 gives "enter 55 1", while the character '1' would give "enter 55 49".
        calls.push_back("enter " + id + " " + std::to_string(role));
        enters.push_back(result);
    }
    void enterMeeting(const std::string&, OnEnterMeetingResult*) override {}
    void cancelEnterMeeting() override { calls.push_back("cancel enter"); }
    void exitMeeting(CVT::OnResult*) override {}
    void exitMeeting(const std::string& id, CVT::OnResult*) override { calls.push_back("exit " + id); }
    // Follows the flag alone; starting, entering or exiting a meeting does not change it, so the
    // test sets it.
    bool isAtMeeting() override { return atMeeting; }
    std::string getMeetingID() override { return {}; }
    void cancelAutoEnd(CVT::OnResult*) override { calls.push_back("cancel auto end"); }
    void setListener(IMeetingListener*) override {}
    void syncMeetingStatus(const std::string&, CVT::OnResult*) override {}
    void cancelTelephoneInvites(const std::string& id, const std::map<std::string, int>& members,
                                CVT::OnResult* result) override {
        std::string line = "cancel invites " + id;
        // The map is walked in key order, so the line does not depend on the order of insertion:
        // members 1003 with 1 and 1002 with 0 give "cancel invites 55 1002=0 1003=1".
        for (const auto& [member, state] : members)
            line += " " + member + "=" + std::to_string(state);
        calls.push_back(line);
        // A caller may pass no result; the call is then recorded but there is nothing to answer.
        if (result)
            removals.push_back(result);
    }
    void changePhoneStatus(const std::string&, const std::string&, const std::string&, bool,
                           CVT::OnResult*) override {}

    // a core going away fails what it still holds
    ~RecordingMeetings() {
        // Removals end in success, while starts and enters below end in failure 22. Results listed
        // in answered are skipped, so none of those gets a second answer.
        for (CVT::OnResult* r : removals)
            if (!answered.count(r))
                r->onSuccess();
        for (OnStartResult* r : starts)
            if (!answered.count(r))
                r->onFailure(22, "");
        for (OnEnterMeetingResult* r : enters)
            if (!answered.count(r))
                r->onFailure(22, "");
    }
    // Plain addresses, so that results of unrelated types fit in one set; they are compared and
    // never followed. A test that answers a result by hand has to insert it here too, through the
    // same pointer type it was stored with.
    std::set<const void*> answered;
    // One list for the different requests, so a test can also check their order, such as a "cancel
    // start" after its "start".
    std::vector<std::string> calls;
    std::vector<CVT::OnResult*> removals;  // answered by the test
    std::vector<OnStartResult*> starts;
    std::vector<OnEnterMeetingResult*> enters;
    // What isAtMeeting reports; the test's to set.
    bool atMeeting = false;
};

// Records the answers to calls.
class RecordingCalls : public IVideoCallManager {
public:
    void sendMemberNotice(const std::string&, const std::string&, CVT::OnResult*) override {}
    void sendMemberListNotice(const std::string&, const std::string&, const std::map<std::string, int>&,
                              CVT::OnResult*) override {}
    void requestSwitchToTelephone(const std::string&, const std::string&, const std::string&,
                                  CVT::OnResult*) override {}
    void switchToTelephone(const std::string& own, CVT::OnResult* result) override {
        calls.push_back("switch " + own);
        // Kept for the test to answer; the destructor goes through callResults only.
        switches.push_back(result);
    }
    void startMeeting(const std::map<CVT::Account, int>&, const std::string&,
                      const std::map<std::string, std::string>&, IMeetingManager::OnStartResult*, int, bool,
                      const std::string&) override {}
    void videoCall(const std::string& id, const std::map<CVT::Account, int>& members, CVT::OnResult* result,
                   int) override {
        // Names only the accounts, in the map's order; the values beside them and the last
        // argument leave no trace.
        std::string line = "call " + id;
        for (const auto& [account, value] : members)
            line += " " + account.account;
        calls.push_back(line);
        if (result)
            callResults.push_back(result);
    }
    void cancelVideoCall(const std::string&, const std::map<CVT::Account, int>&, CVT::OnResult*) override {}
    void sendAccountNotice(const std::string&, CVT::OnResult*) override {}
    void acceptVideoCall(const std::string& id, const std::string& caller, CVT::OnResult*) override {
        calls.push_back("accept " + id + " " + caller);
    }
    void rejectVideoCall(const std::string& id, const std::string& caller, int reason,
                         CVT::OnResult*) override {
        // Rejecting meeting 55 of caller 1002@z with reason 3 gives "reject 55 1002@z 3".
        calls.push_back("reject " + id + " " + caller + " " + std::to_string(reason));
    }
    void setVideoCallListener(IVideoCallListener*) override {}
    // a core going away answers the calls it still holds
    ~RecordingCalls() {
        // There is no set of answered results here, so a test that answers one itself must also
        // take it out of callResults, or it is called again at this point.
        for (CVT::OnResult* r : callResults)
            r->onSuccess();
    }
    std::vector<std::string> calls;
    std::vector<CVT::OnResult*> switches;
    std::vector<CVT::OnResult*> callResults;
};

// The meeting's members as the core holds them; records the host's commands.
class RecordingMembers : public IMemberManager {
public:
    // Returns a copy of the whole list, whatever the relevance, unlike getEnteredMembers.
    CVT::MeetingMemberVector getAllMember() override { return members; }
    void getEnteredMembers(CVT::MeetingMemberVector& entered) override {
        // The caller's vector may hold an earlier answer, so it is emptied before the members with
        // relevance 0 are added.
        entered.clear();
        for (const CVT::MeetingMember& m : members)
            if (m.relevance == 0)
                entered.push_back(m);
    }
    void getMembers(CVT::MeetingMemberVector&) override {}
    bool isHost(const std::string& id) override { return id == host; }
    // The client's own id is fixed to this jid and resource. It equals the initial host, so the
    // client is host until the test writes another id to the host field.
    bool isHost() override { return host == "1001@z/pc_win"; }
    std::string getHost() override { return host; }
    // Records the command and leaves the host field as it was; a test that wants the change to
    // take effect sets the field itself.
    void setHost(const std::string& id) override { calls.push_back("host " + id); }
    bool isDemonstrator() override { return false; }
    std::string getDemonstrator() override { return {}; }
    void applyDemonstrator(CVT::OnResult*) override {}
    // The member stays in the list, as the double does not act on the command.
    void kickout(const std::string& id) override { calls.push_back("kickout " + id); }
    void setMemberListener(IMemberListener*) override {}
    std::string getNickname(const std::string& id) override { return id; }
    // Filled by the test; both member queries read it at the time of the call, so later changes
    // show in the next answer.
    CVT::MeetingMemberVector members;
    std::string host = "1001@z/pc_win";
    std::vector<std::string> calls;
};

// Microphones by member (3 open); records what is asked.
class RecordingAudio : public IAudioManager {
public:
    void getDeviceName(std::vector<std::string>& m, std::vector<std::string>& s) override {
        // Both lists are replaced, so with no devices scripted the caller ends up with empty ones.
        m = mics;
        s = speakers;
    }
    void reCfgAudio(const AudioCfg& c) override {
        // Kept so that getAudioCfg gives back what was last configured. The line joins the two
        // names with a bar, as in "cfg Mic A|Speaker B".
        cfg = c;
        calls.push_back("cfg " + c.mic + "|" + c.speaker);
    }
    void getAudioCfg(AudioCfg& c) override { c = cfg; }
    bool setMicVolume(int) override { return true; }
    int getMicVolume() override { return 0; }
    bool setSpeakerVolume(int volume) override {
        // Unlike the microphone volume, the speaker volume is remembered, and getSpeakerVolume
        // returns it unchanged and without a range check.
        speakerVolume = volume;
        calls.push_back("speaker " + std::to_string(volume));
        return true;
    }
    int getSpeakerVolume() override { return speakerVolume; }
    int speakerVolume = 0;
    int getDevMicEnergy() override { return 0; }
    int getDevSpkEnergy() override { return 0; }
    // Opening or closing a microphone does not touch the status map; the test plays the core's
    // part and sets the new status.
    void openMic(const std::string& id) override { calls.push_back("open " + id); }
    void closeMic(const std::string& id) override { calls.push_back("close " + id); }
    void closeAllMic() override { calls.push_back("close all"); }
    void setAudioListener(IAudioListener*) override {}
    // A member without an entry reports 2. The count check comes first because operator[] would
    // add an entry with 0 for an unknown member.
    int getAudioStatus(const std::string& id) override { return status.count(id) ? status[id] : 2; }
    void setMicTestState(MIC_TEST_STATE) override {}
    MIC_TEST_STATE getMicTestState() override { return MIC_TEST_STATE(); }
    bool isOpenedMic() override { return false; }
    void setAecDelayAutoDetect(bool) override {}
    bool isAecDelayAutoDetect() override { return false; }
    void setDelayOffset(int) override {}
    int getDelayOffset() override { return 0; }
    std::map<std::string, int> status;
    std::vector<std::string> calls;
    std::vector<std::string> mics, speakers;
    AudioCfg cfg;
};

// Cameras: statuses by member (3 open), the main camera and its mode; records what is asked.
class RecordingVideo : public IVideoManager {
public:
    void getAllDeviceSID(std::vector<std::string>& ids) override { ids = devices; }
    // The choice is only recorded; getCurrentDevSID goes on returning currentDevice as the test
    // set it.
    void setCurrentDevSID(const std::string& id) override { calls.push_back("device " + id); }
    void getCurrentDevSID(std::string& id) override { id = currentDevice; }
    void setCamera(const CVT::UserCameraID& /*camera*/) override {}
    // a member's first opened camera is its default
    void getDefaultCamera(const std::string& idMember, CVT::UserCameraID& camera) override {
        // Reuses the query by member, so the default is the first match in the order of opened,
        // and an empty camera when the member has none.
        CVT::UserCameraIDList own;
        getAllOpenedCamera(idMember, own);
        camera = own.empty() ? CVT::UserCameraID{} : own.front();
    }
    void getCameraInfos(const std::string& /*idMember*/, CVT::CameraInfoList& /*infos*/) override {}
    void getAllOpenedCamera(CVT::UserCameraIDList& cameras) override { cameras = opened; }
    void getAllOpenedCamera(const std::string& idMember, CVT::UserCameraIDList& cameras) override {
        // The caller's list is emptied first, so a member without an opened camera gives an empty
        // list and no leftovers.
        cameras.clear();
        for (const CVT::UserCameraID& c : opened)
            if (c.memberId == idMember)
                cameras.push_back(c);
    }
    // every camera's picture is the one frame, when there is one
    bool getVideoImg(const CVT::UserCameraID& /*camera*/, CVT::VideoFrame& out) override {
        // An empty frame stands for a camera without a picture; the output is then left untouched.
        if (frame.empty())
            return false;
        out.width = frameWidth;
        out.height = frameHeight;
        // Points into the frame vector without copying, so the test must not resize or replace the
        // frame while a caller still reads the picture.
        out.data = reinterpret_cast<const char*>(frame.data());
        out.size = static_cast<int>(frame.size());
        return true;
    }
    bool openLocVideo() override { return true; }
    void closeLocVideo() override { calls.push_back("close local"); }
    void setFrameRateLevel(int /*level*/) override {}
    int getFrameRateLevel() override { return {}; }
    void setFPSType(int /*framesPerSecond*/) override {}
    int getFPSType() override { return {}; }
    void requestOpenVideo(const std::string& /*idMember*/) override {}
    void refuseOpenVideo() override {}
    void openMemberVideo(const std::string& /*idMember*/) override {}
    void closeMemberVideo(const std::string& /*idMember*/) override {}
    void setMainVideo(int windowMode, const std::string& idMember) override {
        // Mode 2 for member 1002 gives "main 2 1002". The main camera and mode reported below do
        // not follow; the test sets them.
        calls.push_back("main " + std::to_string(windowMode) + " " + idMember);
    }
    CVT::UserCameraID getMainVideoCamera() override { return mainCamera; }
    int getMainVideoMode() override { return mainVideoMode; }
    void setMainVideoShowMode(int /*mode*/) override {}
    int getMainVideoShowMode() override { return {}; }
    // The new list replaces the former one entirely. Tests read the field, since
    // getSubscribeVideoList returns an empty list whatever was subscribed.
    void resetSubscribeVideo(const SubscribeVideoList& list, bool /*bNotice*/) override { subscribed = list; }
    SubscribeVideoList getSubscribeVideoList() override { return {}; }
    void subscribeVideo(CVT::UserCameraID /*camera*/, VIDEO_SHOW_SIZE /*size*/, bool /*bNotice*/) override {}
    void unsubscribeVideo(CVT::UserCameraID /*camera*/, bool /*bNotice*/) override {}
    void updateVideoWall(const std::vector<CVT::UserCameraID>& /*cameras*/) override {}
    CVT::UserCameraIDList getVideoWallCameras() override { return {}; }
    bool checkValidCamera(const CVT::UserCameraID& camera) override {
        // Valid means currently opened, so taking a camera out of opened is how a test makes it
        // invalid.
        return std::find(opened.begin(), opened.end(), camera) != opened.end();
    }
    void setVideoLayout(int /*layoutMode*/) override {}
    int getVideoLayout() override { return {}; }
    void setVideoPolling(bool /*start*/, int /*interval*/) override {}
    bool isStartVideoPolling() override { return {}; }
    void setVideoListener(IVideoListener* /*listener*/) override {}
    int getVideoStatus(const std::string& idMember) override {
        // The same rule as for microphones: 2 without an entry, and asking adds none.
        return status.count(idMember) ? status[idMember] : 2;
    }
    std::string getDevNameBySId(const std::string& id) override { return "Camera " + id; }
    void setMultiCamera(bool /*enable*/, const std::vector<std::string>& /*deviceIds*/) override {}
    bool isMultiCamera() override { return {}; }
    std::vector<std::string> getExOpenedDevSIds() override { return {}; }
    bool setVDefinition(int /*definitionType*/) override { return {}; }
    int getVDefinition() override { return {}; }
    void setDeNoise(bool /*on*/) override {}
    bool getDeNoise() override { return {}; }
    void setDeinterlace(bool /*on*/) override {}
    bool getDeinterlace() override { return {}; }
    std::map<std::string, int> status;
    CVT::UserCameraID mainCamera;
    int mainVideoMode = 0;
    std::vector<std::string> calls;
    std::vector<std::string> devices;
    std::string currentDevice;
    CVT::UserCameraIDList opened;
    SubscribeVideoList subscribed;
    // One picture for all cameras. Its width and height are separate fields, so the test has to
    // set all three together.
    std::vector<uint8_t> frame;
    int frameWidth = 0, frameHeight = 0;
};

// Records the renames; the meeting information asked is never answered (failed when it goes).
class RecordingRecords : public IMeetingRecordManager {
public:
    void getMeetingRecord(int, int, int, OnGetMeetingRecordResult* result) override {
        // Fails inside the call, before it returns, so the caller must be ready for the answer by
        // the time it asks.
        result->onFailure(22, "");
    }
    void getMeetingMember(const std::string&, int, int, OnGetMeetingMemberResult* result) override {
        result->onFailure(22, "");
    }
    void getMeetingInfo(const std::vector<std::string>&, OnGetMeetingInfoResult* result) override {
        // Held unanswered, which lets a test look at a window still waiting for its information.
        infos.push_back(result);
    }
    void modifyMeetingInfo(const std::string& id, const std::string& subject,
                           const std::map<std::string, std::string>&, CVT::OnResult*, bool) override {
        // The new subject goes into the list only, as in "55 Weekly"; the result is not called.
        renames.push_back(id + " " + subject);
    }
    void setListener(IMeetingRecordListener*) override {}
    void searchMeetingRecord(const std::string&, int, int, int,
                             OnSearchMeetingRecordResult* result) override {
        result->onFailure(22, "");
    }
    ~RecordingRecords() {
        // Ends the requests still held. Nothing marks one as answered, so a test that answers one
        // itself has to remove it from infos.
        for (OnGetMeetingInfoResult* r : infos)
            r->onFailure(22, "");
    }
    std::vector<OnGetMeetingInfoResult*> infos;
    std::vector<std::string> renames;
};

// Hands the windows pointers to the doubles it owns, so it has to outlive them. The flags make a
// manager absent: its getter then returns null. Members and audio share one flag, while the
// meeting and call managers are always there.
class MeetingService : public FakeMeetingService {
public:
    IMeetingManager* MeetingManager() override { return &meetings; }
    IVideoCallManager* VideoCallManager() override { return &videoCalls; }
    IMemberManager* MemberManager() override { return withMembers ? &members : nullptr; }
    IAudioManager* AudioManager() override { return withMembers ? &audio : nullptr; }
    IVideoManager* VideoManager() override { return withVideo ? &video : nullptr; }
    IMeetingRecordManager* MeetingRecordManager() override { return withRecords ? &records : nullptr; }
    // The doubles go in the reverse of this order: the calls and then the meetings answer their
    // held results while the video and records doubles still exist, but after the members and
    // audio doubles are gone.
    RecordingRecords records;
    bool withRecords = false;
    RecordingVideo video;
    bool withVideo = false;
    RecordingMeetings meetings;
    RecordingCalls videoCalls;
    RecordingMembers members;
    RecordingAudio audio;
    bool withMembers = false;
};

// A result answered from another thread, as the core does.
template <class Result>
inline void AnswerFromCore(RecordingMeetings& core, Result* result, int code, const std::string& text) {
    // Marked before the answer is given and on the calling thread, so the core's destructor skips
    // this result and the set is not touched by the other thread.
    core.answered.insert(result);
    // The join makes the answer complete when this returns, so a handler must not wait for the
    // calling thread, which is blocked here. Success passes a text, so the entries of removals,
    // whose onSuccess takes none, cannot be answered this way.
    std::thread([=] {
        if (code == 0)
            result->onSuccess(text);
        else
            result->onFailure(code, text);
    }).join();
}

// The program's factory as far as the meeting windows use it: it keeps the open meeting window.
class MeetingWindows : public CFakeClientWindows {
public:
    // The services are kept by reference and may still be filled in after this; they must outlive
    // the factory.
    MeetingWindows(const ClientServices& services, CMeetingWnd::Prompt prompt)
        : m_services(services), m_prompt(std::move(prompt)) {}
    CMeetingWnd* Start(const CMeetingWnd::Members& members, const std::string& subject) {
        // The keeper, prompt and records are the factory's own, so windows from Start and Enter
        // share them. Set records before opening a window.
        return CMeetingWnd::StartMeeting(kept, m_services, members, subject, m_prompt, records);
    }
    CMeetingWnd* Enter(const std::string& meetingId, int role) {
        return CMeetingWnd::EnterMeeting(kept, m_services, meetingId, role, m_prompt, records);
    }
    // the main window's meeting records the windows are handed (none: no records page)
    CMeetingWnd::Records records;
    // Drops the returned window, which the keeper still reaches.
    void EnterMeeting(const std::string& meetingId, int role) override { Enter(meetingId, role); }
    // the selector answers at once with the scripted choice
    void ShowSelectUserWnd(HWND, std::shared_ptr<stSelectUserParam> param,
                           std::function<void(int result)> done) override {
        // Notes the limit on people the caller asked for, one entry for each time the selector is
        // shown.
        selectorLimits.push_back(param->maxPeople);
        // The choice is written before done is called, so the callback already finds the selection
        // filled, and all of it happens before this call returns.
        for (const std::string& id : choice)
            param->selection->emplace(1, id);
        done(6);
    }
    std::vector<int> selectorLimits;
    std::vector<std::string> choice;
    // the count-down question answers at once, or as the test's dialog does
    int ConfirmAutoEnd(HWND owner, int seconds) override {
        // Recorded before the answer is given, so a scripted dialog already finds its own question
        // in the list.
        autoEnds.push_back(seconds);
        // The test's dialog wins when one is set; otherwise the fixed answer is returned without
        // showing anything.
        return autoEndDialog ? autoEndDialog(owner, seconds) : autoEndAnswer;
    }
    std::function<int(HWND, int)> autoEndDialog;
    std::vector<int> autoEnds;
    int autoEndAnswer = 2;
    bool IsMeetingWndOpen() override { return kept.Get() != nullptr; }
    // An empty id when no window is kept, so callers need not ask IsMeetingWndOpen first.
    std::string OpenMeetingId() override { return kept.Get() ? kept.Get()->MeetingId() : std::string(); }
    void ShowMeetingInvitationWnd(const std::string& meetingId, const std::string& text,
                                  const std::string& inviterJid, int value) override {
        CMeetingInvitationWnd::Show(invitations, m_services, meetingId, text, inviterJid, value);
    }
    void CloseMeetingInvitationWnd(const std::string& meetingId) override { invitations.CloseFor(meetingId); }
    void CloseMeetingInvitations() override { invitations.CloseAll(); }
    // The one place that tells whether a meeting window is open; MeetingWndWorld also uses it to
    // close that window at the end.
    CMeetingWnd::Keeper kept;
    CMeetingInvitations invitations;

private:
    const ClientServices& m_services;
    CMeetingWnd::Prompt m_prompt;
};

// The main window as the meeting window reaches it: the meeting events' copies (code, meeting id)
// and the host changes (the new host) it was handed, their payloads taken.
class MainWndRecorder : public IWindowProc {
public:
    MainWndRecorder() { hwnd = RegisterWindowHandle(&context, this); }
    // Runs before the members are destroyed, so the handle goes while the context it was
    // registered with still exists.
    ~MainWndRecorder() override { DestroyWindowHandle(hwnd); }
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        if (msg == MSG_MEETING_EVENT)
            if (std::unique_ptr<stMeetingEvent> e = TakeMessagePayload<MSG_MEETING_EVENT>(w))
                events.push_back(std::to_string(l) + " " + e->meetingId);
        if (msg == MSG_MEETING_MEMBER_EVENT)
            if (std::unique_ptr<std::string> host = TakeMessagePayload<MSG_MEETING_MEMBER_EVENT>(w))
                hosts.push_back(*host);
        return 0;
    }
    QObject context;
    HWND hwnd = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> hosts;
};

// The meeting window's program around these doubles, as the benchmarks use it: the notifier, the
// services, the factory (every box answered 1), the skins under skinRoot.
struct MeetingWndWorld {
    // The declaration order matters: the services hold raw pointers to the objects above them and
    // the factory refers to the services, so destruction in reverse takes the users down before
    // what they use.
    std::shared_ptr<CNotifyUI> notify = std::make_shared<CNotifyUI>();
    FakeAccountService account;
    FakeOrgService org;
    MeetingService core;
    ClientServices services;
    // Built while the services still lack their pointers, which works because only the reference
    // is stored; the constructor body fills them before a window can be opened.
    MeetingWindows windows{services,
                           [](HWND, const std::string&, const std::string&, uint32_t) { return 1; }};
    MeetingWndWorld(const std::string& skinRoot, const std::string& ownJid) {
        // Set before any window is created, as the windows find their skins under this path.
        DuiLib::CPaintManagerUI::SetResourcePath(skinRoot);
        services.notify = notify.get();
        account.ownJid = ownJid;
        services.account = &account;
        services.org = &org;
        services.meetings = &core;
        services.windows = &windows;
        // Turns on the members and audio only. Video and records stay null until the benchmark
        // sets their flags.
        core.withMembers = true;
    }
    ~MeetingWndWorld() {
        // Closed here, while the core and the services still exist, and not left to the
        // destruction of the members.
        if (HWND open = windows.kept.Handle())
            ::DestroyWindow(open);
        // Gives the work queued by the closing a chance to run before the objects it may use are
        // destroyed.
        DuiLib::CTestDriver::Pump(std::chrono::milliseconds(0));
    }
};

// Builds a member whose jid and resource are separate fields: "1001@z" here goes with the host id
// "1001@z/pc_win". Relevance 0 makes it count as entered in getEnteredMembers.
inline CVT::MeetingMember Member(const std::string& jid, int relevance, int role = 0) {
    CVT::MeetingMember m;
    m.jid = jid;
    m.resource = "pc_win";
    m.relevance = relevance;
    // Narrowed to 8 bits, so roles must lie within 0 to 255; 256 would become 0.
    m.role = static_cast<uint8_t>(role);
    return m;
}

}  // namespace meetingwndtest
