#include "WireMemberMenu.h"

#include "confera_services/MemberMenuActions.h"
#include "confera_windows/MemberMenuActions.h"

namespace confera {

void wireMemberMenu() { setMemberMenuFiller(&fillMemberMenuActions); }

}  // namespace confera
