// The voice-problem watcher of the members page as the page sees it: the tip that too many
// microphones are open, and the stop of its periodic check when the connection drops. The meeting
// shell makes the one implementation (MemberPageServices::makeVoiceProblemPrompts). GUI thread.
#pragma once

class VoiceProblemPrompts {
public:
    virtual ~VoiceProblemPrompts() = default;
    // Shows the non-modal tip over the main window unless it already shows.
    virtual void tipTooManyMics() = 0;
    virtual void stopCheck() = 0;
};
