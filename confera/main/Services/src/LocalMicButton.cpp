/*
 * Shares one object whose settable functions drive the microphone button; an unset one gives no
 * action, job 0 or an empty tip.
 */
#include "confera_services/LocalMicButton.h"

namespace confera {

LocalMicButton& LocalMicButton::instance() {
    // Not deleted, so it stays usable during static destruction.
    static LocalMicButton* button = new LocalMicButton;
    return *button;
}

void LocalMicButton::clickButton() const {
    if (click)
        click();
}

int LocalMicButton::stateJob(short termId) const { return audioStateJob ? audioStateJob(termId) : 0; }

QString LocalMicButton::tipFor(short termId) const {
    // The tip goes from member to job to text, so both functions are needed.
    if (!audioBtnJob || !jobTip)
        return QString();
    return jobTip(audioBtnJob(termId));
}

void LocalMicButton::attachList() const {
    if (attach)
        attach();
}

}  // namespace confera
