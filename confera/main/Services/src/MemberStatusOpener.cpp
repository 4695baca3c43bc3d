/*
 * Passes requests for the member status window to one stored function, and drops them while that
 * function is empty.
 */
#include "confera_services/MemberStatusOpener.h"

#include <utility>

namespace confera {

namespace {
MemberStatusOpener::ShowFn g_showMemberStatusEntry;
}

void MemberStatusOpener::setEntry(ShowFn show) { g_showMemberStatusEntry = std::move(show); }

void MemberStatusOpener::showMemberStatus(QWidget* parent, short memberId) {
    if (g_showMemberStatusEntry)
        g_showMemberStatusEntry(parent, memberId);
}

}  // namespace confera
