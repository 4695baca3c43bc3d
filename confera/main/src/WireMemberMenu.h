// Gives the panels' member menus the shell's entries (confera_services/MemberMenuActions.h).
#pragma once

namespace confera {

void wireMemberMenu();

}  // namespace confera
