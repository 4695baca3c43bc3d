/*
 * Stores one filler function and lets it extend a member's menu; with a null menu or an empty
 * filler the call has no effect.
 */
#include "confera_services/MemberMenuActions.h"

namespace {

MemberMenuFiller& memberMenuFillerRef() {
    static MemberMenuFiller filler;
    return filler;
}

}  // namespace

void setMemberMenuFiller(MemberMenuFiller filler) { memberMenuFillerRef() = std::move(filler); }

void addMemberMenuActions(QMenu* menu, short memberId) {
    const MemberMenuFiller& filler = memberMenuFillerRef();
    if (menu && filler)
        filler(menu, memberId);
}
