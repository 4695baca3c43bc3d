// The member manager's side of the computer/telephone bindings the member page confirms.
#include "plenova/CMemberMgr.h"
#include "plenova/PlenovaControl.h"

namespace {

// Accepts one member of type 1 and one of type 2 in either order. Equal types are refused, which
// also rules out binding a member to itself.
bool IsBindablePair(int termType, int otherTermType) {
    return (termType == 1 && otherTermType == 2) || (termType == 2 && otherTermType == 1);
}

}  // namespace

void CMemberMgr::confirmBind(short termId, short boundTermId) {
    PlenovaRecord("CMemberMgr", "confirmBind", QStringLiteral("%1,%2").arg(termId).arg(boundTermId));
    // The answer is taken when the request is made, while membership and types are checked in the
    // posted step. A member that has gone by then makes the request fail.
    const bool accepted = PlenovaAnswer("CMemberMgr::confirmBind", true);
    PlenovaPost([this, termId, boundTermId, accepted] {
        const auto one = m_members.constFind(termId);
        const auto other = m_members.constFind(boundTermId);
        if (!accepted || one == m_members.cend() || other == m_members.cend() ||
            !IsBindablePair(one->member.termType, other->member.termType)) {
            emit s_bindConfirmFailed(termId, boundTermId);
            return;
        }
        // Read this before the writes below. Changing m_members may detach the container, so one
        // and other must not be used after that.
        const bool computerFirst = one->member.termType == 1;
        // Both former partners are released before the new link is written. If 3 was bound to 5
        // and now binds to 7, 5 gets 0 first, then 3 and 7 point at each other.
        DropFormerPartner(termId, boundTermId);
        DropFormerPartner(boundTermId, termId);
        m_members[termId].member.bindTermID = boundTermId;
        m_members[boundTermId].member.bindTermID = termId;
        // Listeners get the type 1 member first, whatever the order of the request.
        if (computerFirst)
            emit s_bindConfirmed(termId, boundTermId);
        else
            emit s_bindConfirmed(boundTermId, termId);
    });
}

void CMemberMgr::confirmUnbind(short termId) {
    PlenovaRecord("CMemberMgr", "confirmUnbind", QString::number(termId));
    const bool accepted = PlenovaAnswer("CMemberMgr::confirmUnbind", true);
    PlenovaPost([this, termId, accepted] {
        if (!accepted || !m_members.contains(termId)) {
            emit s_unbindConfirmFailed(termId);
            return;
        }
        // A keep of 0 spares no partner, so the other end is released whoever it is. A member that
        // had no partner still gets the confirmation.
        DropFormerPartner(termId, 0);
        m_members[termId].member.bindTermID = 0;
        emit s_unbindConfirmed(termId);
    });
}

// Clears only the partner's end, and only if it still points back at termId. The caller must write
// termId's own bindTermID afterwards, because this method needs the old value to find the partner.
void CMemberMgr::DropFormerPartner(short termId, short keep) {
    auto it = m_members.find(termId);
    const short partner = it == m_members.end() ? 0 : it->member.bindTermID;
    if (partner == 0 || partner == keep)
        return;
    auto former = m_members.find(partner);
    if (former != m_members.end() && former->member.bindTermID == termId)
        former->member.bindTermID = 0;
}
