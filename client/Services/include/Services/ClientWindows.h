// The factory of client windows: every window and menu one window opens that another folder or
// module makes (the common menus and cards, the hot keys' settings popup, the pictures, the
// feedback window, the browser window, the upgrade window, the contact selector, the modules' windows
// the main window's menus open). The program fills it before
// the login window opens and hands it in the services bundle; an entry it leaves out does nothing.
// UI thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Records/CallRecords.h"
#include "Records/MenuRecords.h"
#include "Records/RoomRecords.h"
#include "Records/SelectorRecords.h"
#include "kernova_records/MeetingRecords.h"
#include "win/WinDef.h"

namespace DuiLib {
class CControlUI;
}
struct stUpgradeInfo;
class CFileDetail;

// MainWithTrayRows: the main menu with the tray menu's rows, for a desktop without a tray.
// PlusSign: the main window's "+" menu (a group chat, a contact, organisations, a meeting, a notice,
// a school).
enum class ClientMenu { Tray, UserStatus, Main, MainWithTrayRows, SendFile, SendKey, PlusSign };

// The menus of a message on a chat page.
enum class MessageMenu {
    SendFail,  // resend or delete a message that did not go
    Picture,   // save or copy a picture of the message; recall
    Text,      // copy or select the bubble's text; recall
    Recall,    // recall only (cards)
    File,      // a file bubble's actions (those its bubble offers); recall
    Forward,   // a card's forward menu: to contacts, to the moments feed
};

// What the message menu acts on.
struct stMessageMenuRequest {
    MessageMenu menu = MessageMenu::Text;
    std::string messageId;                      // the failed message's id
    std::string picturePath;                    // the picture's local file
    DuiLib::CControlUI* textControl = nullptr;  // the bubble's text, a control of the owner's window
    stMenuMsgInfo message;                      // the message a recall names
    bool recallable = false;                    // without it the recall row is not offered
    std::string forwarded;                      // the card's body the forward menu carries
    std::vector<int> fileActions;               // File: the rows offered (FileMenuAction)
};

class ClientWindows {
public:
    virtual ~ClientWindows() = default;

    // Shows the menu with its top-left corner at the screen point; its commands are posted to owner.
    virtual void OpenMenu(ClientMenu /*menu*/, HWND /*owner*/, int /*x*/, int /*y*/) {}
    // The session list's menu for one session: pinned shows "unpin", service the service account's
    // entries.
    virtual void OpenSessionMenu(HWND /*owner*/, int /*x*/, int /*y*/, bool /*pinned*/, bool /*service*/) {}
    // The card of a member: id a profile id (the user part of his JID), or a mobile number when
    // byProfileId is false.
    virtual void ShowMemberCard(const std::string& /*id*/, bool /*byProfileId*/) {}
    // A message's menu at the screen point; its commands are posted to owner.
    virtual void OpenMessageMenu(HWND /*owner*/, int /*x*/, int /*y*/,
                                 const stMessageMenuRequest& /*request*/) {}

    // The main window's two system-wide hot keys: registered for wnd (they arrive as WM_HOTKEY with
    // the process's hot-key ids) with the settings stored under userKey, and let go when it goes.
    virtual void StartHotKeys(HWND /*wnd*/, const std::string& /*userKey*/) {}
    virtual void StopHotKeys(HWND /*wnd*/) {}
    // The screenshot-settings popup owned by wnd at a screen point; closing the open ones comes
    // before a screenshot starts.
    virtual void OpenHotKeySettings(HWND /*wnd*/, int /*x*/, int /*y*/) {}
    virtual void CloseHotKeySettings() {}

    // The picture viewer (one window) on current of list (local paths or web addresses).
    virtual void ShowImage(const std::vector<std::string>& /*list*/, const std::string& /*current*/) {}
    // The feedback window, modal over parent; returns when it closes.
    virtual void ShowFeedback(HWND /*parent*/) {}
    // The browser window (one at most) on the address: made, or the open one loads it and comes
    // forward.
    virtual void OpenPage(const std::string& /*url*/) {}
    // The upgrade window for an offer of the upgrade check, over the window that asked: a mandatory
    // offer closes the other windows first, an optional one asks modally and returns when it closes.
    virtual void ShowUpgrade(const stUpgradeInfo& /*offer*/, HWND /*parent*/) {}

    // The contact selector, modal over parent, on the record: done gets 6 when the user confirmed
    // (the record's shared chosen list, names and trees hold the choice), 2 when cancelled, 0 when
    // no selector was made.
    virtual void ShowSelectUserWnd(HWND /*parent*/, std::shared_ptr<stSelectUserParam> /*param*/,
                                   std::function<void(int result)> done) {
        if (done)
            done(0);
    }
    // The selector preset to forward to one person or room, the signed-in account left out; the
    // choice lands in chosen (its entries on entry are preselected).
    virtual void ShowSelectUserToForward(HWND /*parent*/, std::shared_ptr<stSelection> /*chosen*/,
                                         std::function<void(int result)> done) {
        if (done)
            done(0);
    }
    // The selector preset for a moment's receivers ("请选择接收人", no limit) over parent: the
    // people, rooms and departments in chosen (with their organisations in trees) are preselected,
    // and both hold the choice when done gets 6.
    virtual void ShowSelectReceiversForMoment(HWND /*parent*/, std::shared_ptr<stSelection> /*chosen*/,
                                              std::shared_ptr<stChosenMap> /*trees*/,
                                              std::function<void(int result)> done) {
        if (done)
            done(0);
    }
    // The moments window with a page to share.
    virtual void ShareToMoments(HWND /*parent*/, const stShareInfo& /*share*/) {}
    // The moments window of a key (a publisher's bare JID, "" the whole feed), one per key: an open
    // one comes to the front, a closed one is made anew.
    virtual void ShowMoments(const std::string& /*key*/) {}
    // The whole feed's window to publish files (may be none) for a receiver (may be "").
    virtual void ShowMomentsAt(const std::vector<std::shared_ptr<CFileDetail>>& /*files*/,
                               const std::string& /*receiver*/) {}
    // Every open moments window refreshes its feed.
    virtual void RefreshMomentsWindows() {}
    // The details window of a moment (forward: with its forwarding open), and its refresh.
    virtual void ShowMomentDetails(const std::string& /*momentId*/, bool /*forward*/) {}
    virtual void RefreshMomentDetails(const std::string& /*momentId*/) {}
    // The card of a group room, one per room.
    virtual void ShowGroupCard(const std::string& /*roomJid*/) {}
    // The history calendar of a conversation over owner, on the date (year, month, day) with the
    // history panel's category and search text; the chosen date reaches owner as 0x9060.
    virtual void OpenHistoryCalendar(HWND /*owner*/, const std::string& /*conversation*/, int /*year*/,
                                     int /*month*/, int /*day*/, int /*category*/,
                                     const std::string& /*search*/) {}

    // The windows of the modules that the main menu's and the "+" menu's rows open.
    virtual void OpenDocuments(HWND /*owner*/) {}
    virtual void OpenMoments(HWND /*owner*/) {}
    virtual void StartMeeting(HWND /*owner*/) {}
    // A new meeting with these members (value 1: called by telephone) and this subject, without the
    // selector; none while a meeting window is open (a box says so).
    virtual void StartMeetingWith(const std::map<CVT::Account, int>& /*members*/,
                                  const std::string& /*subject*/) {}
    virtual void OpenSchoolCreation(HWND /*owner*/) {}
    virtual void OpenProjection(HWND /*owner*/) {}
    // The account module's window ("我的账户"), or the open one raised.
    virtual void OpenAccount(HWND /*owner*/) {}
    // Whether the document module has transfers running (the exit asks first).
    virtual bool DocumentTasksRunning() { return false; }
    // The exit's module step: the document module's work stopped and its windows, the account
    // window and the projection windows closed.
    virtual void CloseModuleWindows(HWND /*owner*/) {}
    // Starts the screenshot tool over the screen after delayMs (windows hidden for it have left the
    // screen by then); done runs on the UI thread once it has ended, taken when the chosen picture
    // is on the clipboard. False when there is no tool (done never runs).
    virtual bool StartScreenshot(HWND /*owner*/, int /*delayMs*/, std::function<void(bool taken)> /*done*/) {
        return false;
    }

    // The outgoing-call window ("拨打电话") of a call the call-back service took, modal over owner.
    virtual void CallMember(HWND /*owner*/, const stCallingViewInfo& /*call*/) {}
    // The popup of the calls with a number (its name, number and avatar attribute) at the screen
    // point, owned by owner; below: it lies under the button (its arrow points up). It lists the
    // pages of MSG_CALL_RECORDS and asks the later ones itself.
    virtual void OpenCallDetails(HWND /*owner*/, int /*x*/, int /*y*/, const std::string& /*name*/,
                                 const std::string& /*number*/, const std::string& /*avatar*/,
                                 bool /*below*/) {}
    // The account windows. Registration and password reset before the sign-in, modal over parent;
    // they return when the window closes.
    virtual void ShowRegister(HWND /*parent*/) {}
    virtual void ShowPasswordReset(HWND /*parent*/) {}
    // The phone binding, modal over parent: 1 after a binding, anything else when there was none.
    virtual UINT ShowBindPhoneNumberWnd(HWND /*parent*/) { return 0; }
    // The account's own device signed in or out (resource and presence kind): the phone-state
    // popup over owner shows it when the settings ask for it.
    virtual void ShowOwnDevicePresence(HWND /*owner*/, const std::string& /*resource*/, int /*kind*/) {}
    // The complete-profile window ("完善资料"), modal over parent; returns when it closes. Its request's
    // success reaches the main window as 0xA030.
    virtual void ShowCompleteProfileWnd(HWND /*parent*/) {}
    // The avatar chooser ("选择头像") of the own account (kind 0) or of a room (kind 1, target its
    // identifier); one per target, an open one comes to the front.
    virtual void ShowSelDeftAvaWnd(int /*kind*/, const std::string& /*target*/, HWND /*parent*/) {}
    // The control bar of the local user's screen share (elapsed time, stop).
    virtual void ShowScreenShareCtrlWnd() {}
    // Closes the open invitation popup of that meeting, if any.
    virtual void CloseMeetingInvitationWnd(const std::string& /*meetingId*/) {}
    // The meeting window entering a meeting (role 1: as host); none while one is open (a box says so).
    virtual void EnterMeeting(const std::string& /*meetingId*/, int /*role*/) {}
    // A video call with one member (his full JID): the meeting window starting a meeting that
    // invites him.
    virtual void StartVideoCall(HWND /*owner*/, const std::string& /*memberJid*/) {}
    virtual bool IsMeetingWndOpen() { return false; }
    // The meeting the open meeting window holds; empty without one.
    virtual std::string OpenMeetingId() { return {}; }
    // The automatic end's count-down question over owner, modal: 2 when cancelled, 1 when
    // confirmed or run out. While it is open a new request sets its count to the new seconds and
    // returns 0 at once.
    virtual int ConfirmAutoEnd(HWND /*owner*/, int /*seconds*/) { return 1; }
    // The popup of an incoming video call (one at a time) and the closing of every popup.
    virtual void ShowMeetingInvitationWnd(const std::string& /*meetingId*/, const std::string& /*text*/,
                                          const std::string& /*inviterJid*/, int /*value*/) {}
    virtual void CloseMeetingInvitations() {}
    // The organisation manager ("组织管理", one at most: an open one comes forward) over parent; the
    // "+" menu's create and join rows open it too.
    virtual void ShowOrgMgrWnd(HWND /*parent*/) {}
    // The add window ("添加", one at most: an open one only comes forward) on page 0 (a user by mobile)
    // or 1 (the live-class search at url; "" the default page).
    virtual void ShowAddWnd(HWND /*owner*/, const std::string& /*url*/, int /*page*/) {}
    // The card of a group room (its JID) on the right of the main window.
    virtual void ShowMUCRoomInfo(HWND /*owner*/, const std::string& /*roomJid*/) {}
    // The send-notice window ("新建通知"), modal over owner, only while online (else the offline
    // reminder); roomJid: a department room whose department it presets, "" none.
    virtual void ShowSendNoticeWnd(HWND /*owner*/, const std::string& /*roomJid*/) {}
    // The settings window of the record's room (one per room: an open one comes to the front), and
    // the room's open one (null when none).
    virtual void ShowMUCSettingWnd(std::unique_ptr<stMUCAttr> /*attr*/) {}
    virtual HWND FindMUCSettingWnd(const std::string& /*roomJid*/) { return nullptr; }
    // The create-group window ("创建群"), modal over parent.
    virtual void ShowCreateGroupWnd(HWND /*parent*/) {}
    // The rename dialog of a room, modal over owner with the caption: false when not confirmed,
    // else name holds the new name.
    virtual bool AskRoomName(HWND /*owner*/, const std::string& /*caption*/, std::string& /*name*/) {
        return false;
    }
    // The mention chooser of the owner's group chat under the caret (screen point) with the members
    // of the room matching text, and hidden again; its choice is posted to owner (0xA078).
    virtual void FillMentionChooser(HWND /*owner*/, int /*x*/, int /*y*/, const std::string& /*roomJid*/,
                                    const std::string& /*text*/) {}
    virtual void HideMentionChooser() {}
};
