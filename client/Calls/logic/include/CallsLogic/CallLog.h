// The call page's decisions without a window: the numbers the dial pad may call and what a call of
// one ends in, the dial pad's keys, and the call log built page by page from the account module's
// call records (one entry per number, a run of missed calls counted). UI thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CallsLogic/CallUp.h"
#include "tallyra/BillRecords.h"

// The longest number the dial pad enters by typing at the end.
inline constexpr size_t kDialLimit = 18;
// Below this many entries the log asks the next page by itself.
inline constexpr size_t kAutoPageBelow = 7;

// 3 to 18 digits, nothing else.
bool IsDiallableNumber(const std::string& number);
// The field's text after the key (a digit, "*" or "#") typed at its end; none when it enters nothing.
std::optional<std::string> TypeDialKey(const std::string& text, const std::string& key);

// A dialled number (avatar: the skin's image attribute, may be empty): offline, an invalid number and
// a refused call end in their boxes; the own number does nothing; else the call window's record.
// hwnd: the window the service's answer goes to.
stCallUpPlan PlanNumberCall(const std::string& number, const std::string& avatar, IAccountService& account,
                            ICallService& calls, HWND hwnd);

// "[呼入电话]", "[未接来电]", "[呼出电话]" or "[已取消]".
std::string CallStateText(bool incoming, int64_t duration);
inline bool IsMissedCall(const stVoiceRecord& r) { return r.state && r.duration == 0; }
// A record's time (14 digits) as the log shows it: "%H:%M" on now's day, else "%m-%d".
std::string CallLogTime(const std::string& time, int64_t now);
// The avatar of an entry: the local picture, else the default picture's cell of the sex.
std::string CallLogAvatarSpec(const std::string& localPath, const std::string& sex);

struct stCallLogEntry {
    stVoiceRecord latest;    // the number's first record in page order (the newest)
    bool missedRun = false;  // still counting missed incoming calls
    int count = 0;           // missed calls in the run (1 for the first)
};

// "(%d)" from two missed calls on, else empty.
std::string MissedCountText(const stCallLogEntry& entry);

class CCallLog {
public:
    struct Change {
        bool handled = false;           // the page was taken (a repeated one is not)
        bool askNext = false;           // the log asks the page after LastTag()
        std::vector<size_t> added;      // new entries, in order
        std::vector<size_t> recounted;  // entries whose count changed
    };

    void Clear();
    Change AddPage(const VoiceRecordList& page);
    // At the end of the scroll range with a page received: the next one is asked.
    bool WantsNextOnScroll(int pos, int range) const { return pos == range && !m_lastTag.empty(); }

    const std::vector<stCallLogEntry>& Entries() const { return m_entries; }
    const std::string& LastTag() const { return m_lastTag; }
    // The entry's index of a number, or none.
    std::optional<size_t> Find(const std::string& number) const;

private:
    std::vector<stCallLogEntry> m_entries;
    std::string m_lastTag;
};

// Where the popup of an entry's details button opens: (x, y) on the screen below the button with the
// arrow up, or above it when the work area leaves less than the popup's height under the button.
struct stPopupPlace {
    int x = 0;
    int y = 0;
    bool below = true;
};
// button: its rectangle on the screen; workBottom: the work area's bottom on the screen.
stPopupPlace PlaceCallDetails(const RECT& button, int workBottom);
