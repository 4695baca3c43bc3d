/*
 * Fills a member's context menu with the actions that fit that member. For a bridge member, seen
 * by the host, the rule list from bridgeMenuEntries is turned into menu actions and separators;
 * the user's own entry gets one more action. The bridge type comes from the member's property map,
 * where a missing key counts as an empty type.
 */
#include "confera_windows/MemberMenuActions.h"

#include <QAction>
#include <QMenu>

#include "confera_logic/BridgeMenuRules.h"
#include "confera_windows/ActionMgr.h"
#include "plenova/Plenova.h"
#include "plenova/VMeetingBridge.h"

namespace {

constexpr int kMemberNicknameAction = 19;

}  // namespace

// An absent key and a key with an empty value both return an empty string; found tells them apart
// and may be null.
std::string memberAttribute(const Plenova::Member& member, const std::string& key, bool* found) {
    const auto it = member.props.find(key);
    const bool has = it != member.props.end();
    if (found)
        *found = has;
    return has ? it->second : std::string();
}

bool isBridgeMember(const Plenova::Member& member) {
    return confera::isBridgeType(memberAttribute(member, "bridgeType", nullptr));
}

void fillMemberMenuActions(QMenu* menu, short memberId) {
    CMemberMgr* members = getMemberInstance();
    const MemberLocalData* record = members->getMemberInfo(memberId);
    if (!menu || !record)
        return;
    // Copied: the engine may move its records while the actions refresh.
    const Plenova::Member member = record->member;
    Plenova::BridgeInfo bridge;
    // The bridge query runs last, and the entries read bridge only after it has reported success.
    if (isBridgeMember(member) && members->isHost() && getBridgeInstance()->getBridgeInfo(memberId, bridge)) {
        const bool sharing = getScreenShareInstance()->IsStarted() != 0;
        for (const confera::MemberMenuEntry& entry :
             confera::bridgeMenuEntries(memberAttribute(member, "bridgeType", nullptr), bridge.outType,
                                        sharing, bridge.floatMainVideoHidden)) {
            // A negative id stands for a separator, not an action.
            if (entry.actionId < 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = ActionMgr::instance()->getMemberAction(entry.actionId, memberId);
            if (!action)
                continue;
            action->setCheckable(entry.checkable);
            action->setChecked(entry.checked);
            menu->addAction(action);
        }
    }
    if (memberId == members->getMyTermId())
        ActionMgr::instance()->addMemberActionTo(menu, kMemberNicknameAction, memberId, true);
}
