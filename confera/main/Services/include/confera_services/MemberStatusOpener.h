// How other window folders open the member system status window (member actions 25 and 26, a video
// window's check of its member) without linking the main dialog's windows. The plug-in sets the
// entry once at start-up; unset, opening does nothing. GUI thread only.
#pragma once

#include <functional>

class QWidget;

namespace confera {

class MemberStatusOpener {
public:
    using ShowFn = std::function<void(QWidget* parent, short memberId)>;

    static void setEntry(ShowFn show);
    // Shows the one status window for the member (retitled and cleared when it watched another).
    static void showMemberStatus(QWidget* parent, short memberId);
};

}  // namespace confera
