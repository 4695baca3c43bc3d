// The meeting main dialog's decisions: hot-key repeats, the meeting's save folders, the start-up
// machine warnings, the weak Wi-Fi warning's limit, the removal reasons and the microphone state
// after a login. Plain code, GUI thread.
#pragma once

#include <cstdint>

#include <QString>

namespace confera {

// Drops a hot key that repeats the last accepted id within 500 ms (a clock that went back counts as
// within). Times in ms since the epoch.
class HotkeyGate {
public:
    static constexpr int64_t kRepeatMs = 500;
    // True when the key acts; then it becomes the last accepted one.
    bool accept(int id, int64_t nowMs);
    int lastId() const { return m_lastId; }

private:
    int m_lastId = -1;
    int64_t m_lastMs = 0;
};

// What a hot key id does: 1 the screen share, 3 the microphone, else nothing.
enum class HotkeyAction { None, ScreenShare, Microphone };
HotkeyAction hotkeyAction(int id);

// The meeting's folder name: the date of the local schedule time ("yyyy-MM-dd hh:mm:ss") as
// yyyyMMdd, "_", and the subject without \ / : * ? " < > |, then "/".
QString meetingFolderName(const QString& localScheduleTime, const QString& subject);
// The schedule time the member manager gives (UTC "yyyy-MM-dd hh:mm:ss") in local time, same form;
// empty for an empty or unreadable text.
QString localScheduleTime(const QString& utcText);
// The sub-folder of a save kind ("Recording/" for 0 ... "Question/" for 5); empty for other kinds.
QString saveKindFolder(int kind);

// The low-performance warning: fewer than 2 processors or less than 800 MB of memory.
bool machineTooWeak(int cpuCount, uint32_t totalPhysMB);

// The weak Wi-Fi warning: at most two per process, never while one is open.
class WifiWarningGuard {
public:
    static constexpr int kMaxWarnings = 2;
    // True when a warning may open now; it then counts as open.
    bool tryOpen();
    void closed() { m_open = false; }
    int shown() const { return m_shown; }

private:
    int m_shown = 0;
    bool m_open = false;
};

// The brand whose installations may fill the whole screen when the main dialog is maximised: its
// settings file in the program folder (the brand code in lower case, ".ini") says so with CFG/type
// "atm" in any letter case. Other brands and types fill the screen's available area.
inline const char* const kBrandWholeScreen = "ATMS";
inline bool isWholeScreenBrand(const QString& brand) { return brand == QLatin1String(kBrandWholeScreen); }
QString brandSettingsFile(const QString& programFolder, const QString& brand);
bool maximisesToWholeScreen(const QString& typeSetting);

// The leave dialog's kind for a removal reason: "extrude" 5, "seat" 6, anything else 4.
int kickoutExitKind(const QString& reason);

// Whether the local microphone opens after a login (else it closes): only at the first login of
// the process, for a presenter or host, not for a host when meeting option 2 is set, and never in
// pressure-test mode.
bool openMicAfterLogin(int loginSuccessCount, bool presenter, bool host, bool option2Set, bool pressureTest);

}  // namespace confera

namespace confera {

// Login failures a new attempt cannot mend (wrong number, meeting ended, wrong password, ...): no
// retry. A bridge session never retries either.
bool loginFailureRetries(int code, bool bridgeLogin);
constexpr int kLoginRetrySeconds = 20;
constexpr int kHiddenReloginSilenceMs = 60000;

// DevelopCfgs.ini CFG/UnupdateWhenLogin: 0 or less (also empty) lets a required update start.
bool updateAtLogin(const QString& unupdateWhenLogin);

}  // namespace confera
