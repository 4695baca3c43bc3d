// The shell's entries of a member's menu: for the host, a bridge member's output and floating-video
// entries; on the user's own row, the nickname entry when it is visible. The plug-in hands this to
// the member-menu service (confera_services/MemberMenuActions.h). GUI thread.
#pragma once

#include <string>

class QMenu;

namespace Plenova {
struct Member;
}

// The value of a record's attribute; empty, and found false, when it is absent.
std::string memberAttribute(const Plenova::Member& member, const std::string& key, bool* found);
bool isBridgeMember(const Plenova::Member& member);
// Adds the entries for memberId to a menu its caller has started; an unknown member adds nothing.
void fillMemberMenuActions(QMenu* menu, short memberId);
