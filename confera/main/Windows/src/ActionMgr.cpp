/*
 * Keeps one shared QAction per command id and refreshes its state when a caller asks for it.
 * buildAllActions has to run first, because until then the table holds only nulls and the lookups
 * return null. A member or meeting lookup gathers facts from the engine, product and feature
 * switches, passes them to memberActionState or meetActionState, and applies the answer to the
 * action. Member actions also carry the id of the member they currently target, so one object
 * serves all members in turn.
 */
#include "confera_windows/ActionMgr.h"

#include <algorithm>
#include <iterator>

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QWidget>

#include "confera_shared/CProductInfo.h"
#include "confera_shared/MainLog.h"
#include "confera_windows/UIBusinessMgr.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"
#include "ui_controls/FeatureSwitches.h"
#include "ui_controls/popMenuCtrl.h"

using namespace confera;

namespace {

// Names the dynamic property that holds an action's target member. updateAction writes it, and
// updateAllActions reads it back to refresh the action for the same member.
const char* const kActionTermIdProperty = "extLstTermID";

// Built on the first buildAllActions, translated at that moment.
QVector<ActionDefinition>& actionDefinitions() {
    static QVector<ActionDefinition> defs;
    return defs;
}

void logUndealtAction(QAction* action, int id) {
    mainLogDebug("---UndealAction: %d, %s", id, action->text().toLocal8Bit().constData());
}

void applyActionState(QAction* action, int id, const ActionState& state) {
    // An id the rules do not handle keeps its previous state and is only logged.
    if (!state.handled) {
        logUndealtAction(action, id);
        return;
    }
    ActionMgr::setActionState(action, state.visible, state.enabled);
    // A negative value means the rules have no opinion on the check mark, so the present one
    // stays.
    if (state.checked >= 0)
        action->setChecked(state.checked != 0);
}

}  // namespace

ActionMgr::ActionMgr() : m_actions(ACTION_COUNT, nullptr) {}

ActionMgr* ActionMgr::instance() {
    static ActionMgr mgr;
    return &mgr;
}

void ActionMgr::buildAllActions() {
    // Slot 0 is the first one filled, so it marks the whole table as built and a repeated call
    // creates nothing twice.
    if (m_actions[0])
        return;
    // An action is made for every id, even one without a valid definition, which then simply has
    // no text or icon.
    for (int id = 0; id < ACTION_COUNT; ++id) {
        auto* action = new QAction(this);
        action->setData(id);
        if (id <= kLastMemberAction)
            action->setProperty(kActionTermIdProperty, QVariant::fromValue<short>(-1));
        m_actions[id] = action;
    }
    QVector<ActionDefinition>& defs = actionDefinitions();
    if (defs.isEmpty()) {
        for (int id = 0; id < ACTION_COUNT; ++id) {
            ActionDefinition def = actionDefinition(id);
            if (def.valid)
                defs.append(def);
        }
    }
    // Runs after the creation loop because each definition is written into the action already
    // stored under its id.
    for (const ActionDefinition& def : defs)
        initAction(m_actions[def.id], def);

    m_syncGroup = new QActionGroup(this);
    // Checking one action of the group unchecks the one checked before it.
    m_syncGroup->setExclusive(true);
    for (int id = kFirstMeetAction; id <= kLastMeetAction; ++id) {
        if (!actionCheckable(id))
            continue;
        m_actions[id]->setCheckable(true);
        if (actionInSyncGroup(id))
            m_syncGroup->addAction(m_actions[id]);
    }
    m_actions[MEETACT_SYNC_FORCE]->setChecked(true);

    // The kit's quick member menu takes its entries from here.
    ui_controls::popMenuCtrl::setMemberActionSource(
        [this](int id, short termId) { return getMemberAction(id, termId); });
}

QAction* ActionMgr::action(int id) const {
    // Gives the action as it stands, without refreshing its state; an id out of range gives null.
    return id >= 0 && id < m_actions.size() ? m_actions[id] : nullptr;
}

QAction* ActionMgr::getMemberAction(int id, short termId) {
    if (id < 0 || id > kLastMemberAction)
        return nullptr;
    QAction* act = m_actions[id];
    if (!act)
        return nullptr;
    // -1 stands for the local member and is replaced by the real id before the action is bound to
    // it.
    if (termId == -1)
        termId = getMemberInstance()->getMyTermId();
    updateAction(act, id, termId);
    return act;
}

QAction* ActionMgr::getMeetAction(int id) {
    if (id < kFirstMeetAction || id > kLastMeetAction)
        return nullptr;
    QAction* act = m_actions[id];
    if (act)
        updateMeetAction(act, id);
    return act;
}

// The widget does not take ownership, and the action stays shared: a later lookup of the same id
// for another member also retargets the entry already added here.
bool ActionMgr::addMemberActionTo(QWidget* widget, int id, short termId, bool onlyIfVisible) {
    QAction* act = getMemberAction(id, termId);
    if (!act || (onlyIfVisible && !act->isVisible()))
        return false;
    widget->addAction(act);
    return true;
}

LocalStanding ActionMgr::localStanding() const {
    CMemberMgr* members = getMemberInstance();
    LocalStanding me;
    me.host = members->isHost();
    me.presenter = members->isDemo();
    me.ordinary = members->isNormalActor();
    me.rightChat = members->getMyRight(10);
    me.rightRename = members->getMyRight(12);
    me.rightRecord = members->getMyRight(17);
    me.rightDocuments = members->getMyRight(18);
    return me;
}

void ActionMgr::updateAction(QAction* action, int id, short termId) {
    if (!action)
        return;
    // The target is stored before the record lookup, so for an unknown member the action is
    // retargeted but keeps its old visibility and enabled state.
    action->setProperty(kActionTermIdProperty, QVariant::fromValue<short>(termId));
    CMemberMgr* members = getMemberInstance();
    const MemberLocalData* record = members->getMemberInfo(termId);
    if (!record)
        return;
    MemberFacts facts;
    facts.me = localStanding();
    facts.own = termId == members->getMyTermId();
    const MemberLocalData* voice = members->getAudioMember(termId);
    // The audio status is asked for the id in the record getAudioMember returns, which need not be
    // termId; without such a record the status is 1.
    facts.audio = voice ? members->getMemberAudioStatus(voice->member.termID) : 1;
    facts.video = members->getMemberVideoStatus(termId);
    facts.termType = record->member.termType;
    const short bound = record->member.bindTermID;
    const MemberLocalData* partner = bound ? members->getMemberInfo(bound) : nullptr;
    // Only a bound partner of type 2 counts. If member 5 is bound to 9 and 9 has type 2, the
    // result is 9; with another type, no record or no binding it is 0.
    facts.boundPhone = partner && partner->member.termType == 2 ? bound : 0;
    // The cast keeps the value in 0 to 255, so a set top bit cannot turn it negative.
    facts.roles = static_cast<unsigned char>(record->member.roleBits);
    facts.chatForbidden = getIMMgrInstance()->isForbidChat(termId);
    const CProductInfo& product = CProductInfo::instance();
    facts.renameHidden = product.isItemHidden(QStringLiteral("MEET_ModifyNikeName"));
    facts.phoneBrand = product.isBrandCode(QLatin1String(ui_controls::kBrandNoPhoneInConsultation));
    applyActionState(action, id, memberActionState(id, facts));
}

void ActionMgr::updateMeetAction(QAction* action, int id) {
    if (!action)
        return;
    CMemberMgr* members = getMemberInstance();
    MeetFacts facts;
    facts.myTermId = members->getMyTermId();
    // The facts are read only in a meeting: outside one the rules need none of them.
    if (facts.myTermId != 0) {
        facts.me = localStanding();
        facts.locked = members->isRoomLocked();
        facts.virtualOn = members->hasVirtualMember();
        facts.virtualShown = members->isShowVirtualMember();
        facts.syncMode = getSyncMgrInstance()->getSyncMode();
        facts.freeTabs = getSyncMgrInstance()->isFreeTabs();
        // Without a main window interface both fields keep their initial values.
        if (UIInterface* ui = UIInterface::instance()) {
            facts.uiFollowing = ui->isUiFollowing();
            facts.uiKind = ui->uiKind();
        }
        const QString brand = CProductInfo::instance().skinKey();
        // The position in this list is the index in facts.pageOn, so entries must not be reordered
        // or dropped: whiteboard is 0, the answers page 8 and the host test 10. Index 6 is held by
        // a constant false to keep the later ones in place.
        const bool pages[] = {ui_controls::featureWhiteboardOn(),
                              ui_controls::featureDocumentShowOn(),
                              ui_controls::featureScreenShareOn(),
                              ui_controls::featureMediaPlayOn(),
                              ui_controls::featureVideowallOn(brand),
                              ui_controls::getAppWdtxd() == 1,
                              false,
                              ui_controls::featureFileShareOn(),
                              UIBusinessMgr::instance().canAnswerQuestion(),
                              ui_controls::featureMeetingInfoOn(),
                              members->isHost()};
        std::copy(std::begin(pages), std::end(pages), std::begin(facts.pageOn));
    }
    applyActionState(action, id, meetActionState(id, facts));
}

void ActionMgr::updateAllActions() {
    // Each member action is worked out again for the member it was last bound to, not for the
    // local one.
    for (int id = 0; id <= kLastMemberAction; ++id) {
        QAction* act = m_actions[id];
        if (act)
            updateAction(act, id, static_cast<short>(act->property(kActionTermIdProperty).toInt()));
    }
    for (int id = kFirstMeetAction; id <= kLastMeetAction; ++id)
        updateMeetAction(m_actions[id], id);
}

void ActionMgr::setActionState(QAction* action, bool visible, bool enabled) {
    action->setEnabled(enabled);
    action->setVisible(visible);
}

int ActionMgr::actionFeature(int actionId) { return actionFeatureOf(actionId); }

void ActionMgr::initAction(QAction* action, const ActionDefinition& definition) {
    action->setText(definition.text);
    action->setIcon(QIcon(definition.icon));
    // A definition without a tooltip shows its text instead.
    action->setToolTip(definition.tooltip.isEmpty() ? definition.text : definition.tooltip);
}
