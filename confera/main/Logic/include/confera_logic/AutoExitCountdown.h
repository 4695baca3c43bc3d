// The no-operation count-down before the meeting is left: 120 seconds, one tick a second. Each tick
// gives the sentence to show; the 121st tick, after the one showing 0 seconds, expires. Texts are
// translated in the context "AutoExitMeetConfirmDlg".
#pragma once

#include <QString>

namespace confera {

class AutoExitCountdown {
public:
    static constexpr int kStartSeconds = 120;

    // "%1 minutes" (only with whole minutes left) followed directly by "%2 seconds".
    static QString timeText(int seconds);
    // The label's sentence for the time left; meetingWord names the meeting.
    static QString sentence(int seconds, const QString& meetingWord);

    // One tick: the sentence for the seconds left now, then one second less. True once expired.
    bool tick(const QString& meetingWord, QString* text);
    int remaining() const { return m_remaining; }

private:
    int m_remaining = kStartSeconds;
};

}  // namespace confera
