/*
 * Holds the actor type and signals every call that sets it, even when the value stays the same.
 */
#include "confera_windows/UIBusinessMgr.h"

#include "ui_controls/FeatureSwitches.h"

UIBusinessMgr& UIBusinessMgr::instance() {
    static UIBusinessMgr mgr;
    return mgr;
}

void UIBusinessMgr::setBusiness(char actorType) {
    m_actorType = actorType;
    emit s_BusinessChanged();
}

bool UIBusinessMgr::canAnswerQuestion() const { return ui_controls::canAnswerQuestion(businessFlag()); }
