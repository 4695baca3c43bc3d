// The entries the meeting shell adds to a member's menu (the bridge entries for the host, the
// nickname entry on the user's own row), reachable from every window folder. The plug-in sets the
// filler at start; without one nothing is added. GUI thread.
#pragma once

#include <functional>

class QMenu;

using MemberMenuFiller = std::function<void(QMenu* menu, short memberId)>;

void setMemberMenuFiller(MemberMenuFiller filler);
// Adds the entries for the member to a menu its caller has already started.
void addMemberMenuActions(QMenu* menu, short memberId);
