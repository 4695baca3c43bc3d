/*
 * Answers the widget kit's questions about the meeting by asking Plenova's managers on each call,
 * and passes their login and role signals on as the kit's own.
 */
#include "KitEngine.h"

#include "plenova/Plenova.h"

namespace confera {

short PlenovaKitMembers::localTermId() const { return getMemberInstance()->getMyTermId(); }

std::string PlenovaKitMembers::meetingOption(const std::string& key) const {
    return getMemberInstance()->getMeetOption(key);
}

bool PlenovaKitMembers::hasHostRight() const { return getMemberInstance()->isHost(); }

PlenovaKitEngine::PlenovaKitEngine(QObject* parent) : ui_controls::MeetingEngine(parent) {
    connect(getLoginMgrInstance(), &CLoginMgr::s_loginSuccess, this, &MeetingEngine::s_loginSuccess);
    connect(getMemberInstance(), &CMemberMgr::s_actorTypeChanged, this,
            [this](short termId, char oldActor, char newActor) {
                const bool local = termId == getMemberInstance()->getMyTermId();
                emit s_actorTypeChanged(termId, newActor, showsHelp(local, oldActor, newActor));
            });
}

PlenovaKitEngine::~PlenovaKitEngine() {
    // An engine set in the meantime stays in place.
    if (ui_controls::meetingEngine() == this)
        ui_controls::setMeetingEngine(nullptr);
}

bool PlenovaKitEngine::isFreeSync() const { return getSyncMgrInstance()->isFreeSync(); }

char PlenovaKitEngine::showsHelp(bool local, char oldActor, char newActor) {
    // Keeps the role bits that are new: from 1 to 3 gives 2, so the tips show; from 3 to 1 gives
    // 0, so they do not.
    return local && (newActor & ~oldActor) != 0 ? 1 : 0;
}

}  // namespace confera
