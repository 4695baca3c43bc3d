// What the members page's event handling asks of its window besides the list: its own signals,
// help bubbles, the voice tips, the lock actions, the check-in dialog and the search bar. The
// members page implements it; tests record. GUI thread.
#pragma once

#include <QString>

namespace confera_members {

class MemberPageView {
public:
    virtual ~MemberPageView() = default;

    // The page's s_memberTitleChanged.
    virtual void memberTitleChanged() = 0;
    // The page's s_memberEventNeedDeal: a member asks to speak and the local user may answer.
    virtual void memberEventNeedDeal() = 0;
    // A help bubble of type with text; seconds -1 is the bubble's own time.
    virtual void requestHelpBubble(int type, const QString& text, int seconds) = 0;
    virtual void makePopInfo(int type) = 0;
    virtual void endHelpBubble(int type) = 0;
    virtual void tipTooManyMics() = 0;
    virtual void stopVoiceCheck() = 0;
    // The howling tip beside the member's microphone button; false when its row shows none.
    virtual bool showHowlingTip(short termId, const QString& text) = 0;
    virtual void refreshLockActions() = 0;
    // Runs the check-in dialog of another member's roll call.
    virtual void runCheckIn(short starter, int seconds) = 0;
    virtual void hideSearchBar() = 0;
    virtual void searchPlaceholderChanged(const QString& text) = 0;
};

}  // namespace confera_members
