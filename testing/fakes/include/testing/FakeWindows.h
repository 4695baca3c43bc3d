// Fakes of the window openers: each area's openers open nothing and answer as no window would (a
// selector counts as not made, the automatic end as confirmed, a rename as not confirmed). A test
// derives from the factory and overrides the openers it watches.
//   CFakeClientWindows: the whole factory faked.
//   CFakeWindowsBesideCommon: every area faked but the menus and the desktop's common windows, for a
//     test that joins it with the real common windows (class X : public CFakeWindowsBesideCommon,
//     public CCommonWindows).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Services/ClientWindows.h"

class CFakeMenuOpeners : public virtual IMenuOpeners {
public:
    void OpenMenu(ClientMenu, HWND, int, int) override {}
    void OpenSessionMenu(HWND, int, int, bool, bool) override {}
    void OpenMessageMenu(HWND, int, int, const stMessageMenuRequest&) override {}
    void OpenHistoryCalendar(HWND, const std::string&, int, int, int, int, const std::string&) override {}
    void OpenCallDetails(HWND, int, int, const std::string&, const std::string&, const std::string&,
                         bool) override {}
};

class CFakeDesktopOpeners : public virtual IDesktopOpeners {
public:
    void StartHotKeys(HWND, const std::string&) override {}
    void StopHotKeys(HWND) override {}
    void OpenHotKeySettings(HWND, int, int) override {}
    void CloseHotKeySettings() override {}
    // The false return is the whole answer: the callback is dropped without being run. A test that
    // waits for the taken result must override this and call it.
    bool StartScreenshot(HWND, int, std::function<void(bool taken)>) override { return false; }
    void ShowImage(const std::vector<std::string>&, const std::string&) override {}
    void ShowFeedback(HWND) override {}
    // The one opener here with an affirmative answer, so code that asks goes down its confirmed
    // path unless a test overrides this to return something else.
    int ConfirmAutoEnd(HWND, int) override { return 1; }
    void ShowMUCRoomInfo(HWND, const std::string&) override {}
};

class CFakeModuleOpeners : public virtual IModuleOpeners {
public:
    void OpenDocuments(HWND) override {}
    void OpenSchoolCreation(HWND) override {}
    void OpenProjection(HWND) override {}
    void OpenAccount(HWND) override {}
    bool DocumentTasksRunning() override { return false; }
    void CloseModuleWindows(HWND) override {}
    void OpenPage(const std::string&) override {}
    void ShowUpgrade(const stUpgradeInfo&, HWND) override {}
};

class CFakeAccountOpeners : public virtual IAccountOpeners {
public:
    void ShowRegister(HWND) override {}
    void ShowPasswordReset(HWND) override {}
    UINT ShowBindPhoneNumberWnd(HWND) override { return 0; }
    void ShowOwnDevicePresence(HWND, const std::string&, int) override {}
};

class CFakeOrgOpeners : public virtual IOrgOpeners {
public:
    void ShowOrgMgrWnd(HWND) override {}
    void ShowMemberCard(const std::string&, bool) override {}
    void ShowCompleteProfileWnd(HWND) override {}
    void ShowSelDeftAvaWnd(int, const std::string&, HWND) override {}
};

// The three selectors run their callback on the caller's stack, before the call returns. Code
// under test must therefore have its state ready before it opens a selector.
class CFakeContactOpeners : public virtual IContactOpeners {
public:
    void ShowAddWnd(HWND, const std::string&, int) override {}
    void ShowSelectUserWnd(HWND, std::shared_ptr<stSelectUserParam>,
                           std::function<void(int result)> done) override {
        // Calling an empty std::function throws std::bad_function_call, so a caller that passes no
        // callback is let through. The result is 0 and the shared parameter is left as the caller
        // filled it.
        if (done)
            done(0);
    }
    void ShowSelectUserToForward(HWND, std::shared_ptr<stSelection>,
                                 std::function<void(int result)> done) override {
        if (done)
            done(0);
    }
    // Neither the selection nor the chosen map is written to, so after done(0) both still hold
    // what the caller put in them.
    void ShowSelectReceiversForMoment(HWND, std::shared_ptr<stSelection>, std::shared_ptr<stChosenMap>,
                                      std::function<void(int result)> done) override {
        if (done)
            done(0);
    }
};

class CFakeRoomOpeners : public virtual IRoomOpeners {
public:
    void ShowSelfGroupDetailWnd(const std::string&) override {}
    // Takes ownership by value, so the attributes are destroyed with the parameter once the call
    // is over. A test that wants to inspect them must move them out in its override.
    void ShowMUCSettingWnd(std::unique_ptr<stMUCAttr>) override {}
    // Stays null even after ShowMUCSettingWnd, since no window is remembered.
    HWND FindMUCSettingWnd(const std::string&) override { return nullptr; }
    void ShowCreateGroupWnd(HWND) override {}
    // The last string is left unwritten, so the caller's own value survives the false answer.
    bool AskRoomName(HWND, const std::string&, std::string&) override { return false; }
    void FillMentionChooser(HWND, int, int, const std::string&, const std::string&) override {}
    void HideMentionChooser() override {}
};

class CFakeMomentsOpeners : public virtual IMomentsOpeners {
public:
    void OpenMoments(HWND) override {}
    void ShareToMoments(HWND, const stShareInfo&) override {}
    void ShowMoments(const std::string&) override {}
    void ShowMomentsAt(const std::vector<std::shared_ptr<CFileDetail>>&, const std::string&) override {}
    void RefreshMomentsWindows() override {}
    void ShowMomentsDetailsWnd(const std::string&, bool) override {}
    void RefreshMomentDetails(const std::string&) override {}
};

class CFakeMeetingOpeners : public virtual IMeetingOpeners {
public:
    void StartMeeting(HWND) override {}
    void StartMeetingWith(const std::map<CVT::Account, int>&, const std::string&) override {}
    void EnterMeeting(const std::string&, int) override {}
    void StartVideoCall(HWND, const std::string&) override {}
    // Agrees with the empty id from OpenMeetingId, and stays false after StartMeeting or
    // EnterMeeting. A test of behaviour during a meeting should override both answers together.
    bool IsMeetingWndOpen() override { return false; }
    std::string OpenMeetingId() override { return {}; }
    void ShowMeetingInvitationWnd(const std::string&, const std::string&, const std::string&, int) override {}
    void CloseMeetingInvitationWnd(const std::string&) override {}
    void CloseMeetingInvitations() override {}
    void ShowScreenShareCtrlWnd() override {}
    void CloseScreenShareCtrlWnd() override {}
};

class CFakeCallOpeners : public virtual ICallOpeners {
public:
    void CallMember(HWND, const stCallingViewInfo&) override {}
};

class CFakeNoticeOpeners : public virtual INoticeOpeners {
public:
    void ShowSendNoticeWnd(HWND, const std::string&) override {}
};

// The body is empty because the bases supply all the overrides.
class CFakeWindowsBesideCommon : public ClientWindows,
                                 public CFakeModuleOpeners,
                                 public CFakeAccountOpeners,
                                 public CFakeOrgOpeners,
                                 public CFakeContactOpeners,
                                 public CFakeRoomOpeners,
                                 public CFakeMomentsOpeners,
                                 public CFakeMeetingOpeners,
                                 public CFakeCallOpeners,
                                 public CFakeNoticeOpeners {};

// Joining this with a second class that overrides the same virtual interface functions would leave
// them without a unique final overrider, which does not compile. Use CFakeWindowsBesideCommon for
// such a join.
class CFakeClientWindows : public CFakeWindowsBesideCommon,
                           public CFakeMenuOpeners,
                           public CFakeDesktopOpeners {};
