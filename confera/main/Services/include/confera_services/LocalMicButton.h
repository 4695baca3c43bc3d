// The local member's audio button as the member list keeps it, for the control bar's microphone
// button: the click, the row's audio state and button job with its tip, and the notice that a
// member's audio state changed. The plug-in sets the hooks at start-up; attach() ties the notice to
// the member list of the moment. Without hooks nothing happens and the state reads 0. GUI thread.
#pragma once

#include <functional>

#include <QObject>
#include <QString>

namespace confera {

class LocalMicButton : public QObject {
    Q_OBJECT
public:
    static LocalMicButton& instance();

    // Does what a click on the local member's own audio button does.
    std::function<void()> click;
    // The audio state of a member's row as a job number (5 open, 8/9/10 speaking loud, middle,
    // low, 6 muted, 7 asking, 11 allowed; 20-26 the same by telephone; 0 no row).
    std::function<int(short termId)> audioStateJob;
    // The job a click on that member's audio button would do, and a job's tip.
    std::function<int(short termId)> audioBtnJob;
    std::function<QString(int job)> jobTip;
    // Makes the member list of the moment announce its changes through s_audioBtnStateChanged.
    std::function<void()> attach;

    void clickButton() const;
    int stateJob(short termId) const;
    QString tipFor(short termId) const;
    void attachList() const;

public slots:
    void notifyStateChanged(short termId) { emit s_audioBtnStateChanged(termId); }

signals:
    void s_audioBtnStateChanged(short termId);

private:
    LocalMicButton() = default;
};

}  // namespace confera
