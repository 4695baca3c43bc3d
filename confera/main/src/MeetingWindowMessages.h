// The meeting's window handle for other meeting processes: published for this user's processes and
// recorded in the single-instance block, it answers the activation and force-stop messages. GUI
// thread.
#pragma once

#include <cstdint>

#include <QObject>
#include <QString>

#include "win/WinDef.h"

namespace confera {

class MeetingWindowMessages : public QObject {
    Q_OBJECT
public:
    MeetingWindowMessages(int ownDomain, int ownMeetId, QObject* parent = nullptr);
    ~MeetingWindowMessages() override;

    // The handle other processes send to; 0 when it could not be published.
    uint64_t publishedHandle() const { return m_published; }

signals:
    // Queued, so it runs after the sender has its answer: the meeting comes to the front and shows
    // text when it is not empty.
    void s_AcitveMainDlg(QString text);
    // A force-stop request: the meeting has logged out and must stop without saving its state.
    void s_forceStop();

private:
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);

    int m_ownDomain;
    int m_ownMeetId;
    HWND m_local = nullptr;
    uint64_t m_published = 0;
};

}  // namespace confera
