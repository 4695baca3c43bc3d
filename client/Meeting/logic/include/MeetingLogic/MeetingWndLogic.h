// The meeting window's decisions: what a failed start or enter shows, what a close request does,
// what each meeting event does, the tips, the meeting clock, the count-down of the automatic end,
// adding members and the masking of telephone numbers. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kernova_records/MeetingRecords.h"

namespace meeting_wnd {

inline constexpr int kMaxMembers = 32;
inline constexpr unsigned kCloseByUser = 1;
inline constexpr unsigned kCloseOver = 2;
inline constexpr unsigned kCloseAndEnter = 4096;
inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kRed = 0xFFFF0000;

// Pages of the start tab.
enum StartPage { kPending = 0, kStartFailed = 1, kEnterFailed = 2 };

inline constexpr char kStartingTip[] = "正在创建视频通话...";
inline constexpr char kEnteringTip[] = "正在进入视频通话...";
inline constexpr char kCancellingTip[] = "正在取消视频通话...";

// What a failed start (or enter) does.
struct stRequestFailure {
    enum Action { Retry, BoxThenClose, Close } action = Retry;
    int startPage = kStartFailed;  // Retry: the start tab's page
    std::string tip;               // Retry: the red progress text
    std::string box;               // BoxThenClose
};
stRequestFailure DecideRequestFailure(bool enter, int code, const std::string& coreText);

// The tip while a request is pending: entering when no members were given.
inline const char* PendingTip(bool noMembers) { return noMembers ? kEnteringTip : kStartingTip; }

// The question of the close button.
std::string CloseQuestion(bool resultArrived, bool host);

// A close request of the window (its wParam, and the new meeting id of a 4096 close).
class CCloseLogic {
public:
    explicit CCloseLogic(bool entering) : m_entering(entering) {}
    enum Step {
        Keep,         // nothing: the window stays
        CancelEnter,  // cancel the pending enter, show kCancellingTip, keep the window
        CancelStart,  // the same for a pending start
        Close,        // leave (or end) when in the meeting, then close
    };
    Step OnClose(unsigned code, const std::string* newMeetingId);
    void SetResultArrived(bool arrived) { m_resultArrived = arrived; }
    bool ResultArrived() const { return m_resultArrived; }
    // The meeting to enter once the window has gone (empty: none); taken once.
    std::string TakeNewMeetingId();
    const std::string& NewMeetingId() const { return m_newMeetingId; }

private:
    bool m_entering;
    bool m_resultArrived = false;
    std::string m_newMeetingId;
};

// What a meeting event (the MSG_MEETING_EVENT codes) does to the window.
struct stMeetingEventAction {
    std::string box;                 // shown (title "提示") before anything else, empty: none
    bool close = false;              // close with kCloseOver
    bool markOtherTerminal = false;  // the meeting list marks the meeting as taken elsewhere
    bool removeRecord = false;       // the meeting list drops the meeting
    bool selectStartPage = false;    // page 0 of the main tab before closing
    std::string mainWndBox;          // shown later by the main window
    int confirmAutoEnd = -1;         // seconds for the count-down dialog
};
stMeetingEventAction DecideMeetingEvent(int code, const std::string& meetingId, const std::string& text,
                                        int value, const std::string& currentMeetingId);

// Tips: the network level (none while another tip shows) and the meeting login state (none on the
// start page).
std::string NetStateTip(int level, bool tipVisible);
std::string LoginStateTip(int state, int mainPage);
inline constexpr char kDroppedTip[] = "当前会议已掉线,请等待重新连接";

// The meeting clock: "00:00:00" until the server time came, then the time since the meeting's
// record time, hours within the day.
class CMeetingClock {
public:
    struct Tick {
        std::string text;
        bool askServerTime = false;  // the first tick before the reply
    };
    Tick OnTick(uint64_t nowMs);
    // serverTime "yyyyMMddhhmmss" (null: none); recordTime the meeting's record time (none: the
    // meeting list does not hold it). False when the clock starts from 0.
    bool OnServerTime(const std::string* serverTime, std::optional<int64_t> recordTime, uint64_t nowMs);
    bool Running() const { return m_running; }
    void Reset() { *this = CMeetingClock(); }
    static std::string Format(int64_t seconds);

private:
    bool m_requested = false;
    bool m_running = false;
    int64_t m_base = 0;
    uint64_t m_tick = 0;
};

// The count-down of the automatic end: one dialog at most; a new request while it is open sets its
// count to the new seconds.
class CAutoEndCountdown {
public:
    // True when a dialog must be opened (none is open); otherwise the open one is reset.
    bool Request(int seconds);
    // One step of 1000 ms; true when the count reached 0 (the dialog ends with 1).
    bool Step();
    void Closed() { m_open = false; }
    bool Open() const { return m_open; }
    int64_t RemainingMs() const { return m_remainingMs; }
    std::string Text() const;  // "%us后自动结束会议？"

private:
    bool m_open = false;
    int64_t m_remainingMs = 0;
};

// Telephone numbers shown in the meeting panels: the characters 3 to 6 become "****"; a number under
// 3 characters shows unmasked.
std::string MaskPhoneNumber(const std::string& number);

// Adding members: refused at kMaxMembers, else at most this many may be chosen.
struct stAddMembers {
    bool full = false;
    int limit = 0;
};
stAddMembers AddMembersLimit(int memberCount);

// A choice of the contact selector: its type (1 an account, 4 an account of type 4, 128 a telephone
// number) and its id.
struct stChosen {
    int type = 0;
    std::string id;
};
// The invitees of the chosen entries (value 1: called by telephone); the own number is left out
// (ownNumberChosen set).
std::map<CVT::Account, int> InviteesOf(const std::vector<stChosen>& chosen, const std::string& ownNumber,
                                       bool* ownNumberChosen);

// The display name of a member the organisation does not know: its meeting nickname cut before the
// first "_" that is not its first character.
std::string NicknameShown(const std::string& nickname);

}  // namespace meeting_wnd
