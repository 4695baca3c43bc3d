// What the roll-call dialog and the check-in dialog decide without widgets: the starter's replies
// and elapsed time (read from a clock that tests replace), the echo rule, and the texts. Texts are
// translated in the contexts "RollCallUI" and "CheckInDlg". GUI thread only.
#pragma once

#include <functional>

#include <QDateTime>
#include <QSet>
#include <QString>

namespace confera {

// The local roll call as its starter sees it.
class RollCallTally {
public:
    using Clock = std::function<QDateTime()>;

    // An empty clock reads the local time.
    explicit RollCallTally(Clock clock = Clock());

    // A new roll call: started now, nobody answered, 0 seconds.
    void start();
    // Elapsed = whole seconds from the start to the clock's now (taken from the clock, not counted).
    void tick();
    // Counts an answer once per member; the local member's own answer is not counted. False when
    // nothing changed.
    bool addReply(short memberId, short localId);
    void clear();

    int elapsedSeconds() const { return m_elapsed; }
    int replyCount() const { return int(m_replies.size()); }

private:
    QDateTime now() const;

    Clock m_clock;
    QDateTime m_start;
    int m_elapsed = 0;
    QSet<short> m_replies;
};

// Roll-call signals naming the local member are the engine's echo of this dialog's own request.
inline bool isOwnRollCallEcho(short memberId, short localId) { return memberId == localId; }

QString rollCallIdleButtonText();   // "Start roll call", a fresh dialog
QString rollCallStartButtonText();  // "start roll call", after a stop
QString rollCallStopButtonText();   // "stop roll call"
QString rollCallIdleDesc();         // "Click start roll call"
QString rollCallRunningDesc(int elapsedSeconds);
QString rollCallReplyLine(int replies);
QString rollCallTotalLine(int replies);
QString rollCallNotStartedDesc();
// Another member's roll call; the name stays between the quote marks, empty when unknown.
QString rollCallOtherStartedDesc(const QString& name);
QString rollCallOtherStoppedDesc(const QString& name);

// The check-in dialog's duration: minutes and seconds, each at least two digits; minutes are not
// wrapped into hours (5999 s reads 99:59, 6000 s 100:00).
QString checkInDurationText(int seconds);

}  // namespace confera
