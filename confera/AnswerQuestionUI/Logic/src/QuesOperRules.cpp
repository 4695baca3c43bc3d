/*
 * Derives the page's controls and closing behaviour from plain numbers, without state of its own.
 * The detail view starts from the general one and then takes away editing and submitting.
 */
#include "confera_answer_logic/QuesOperRules.h"

namespace confera {

QuesOperView quesOperView(int state, int pending) {
    QuesOperView view;
    // Leaves the editor writable in states 1 and 5, the two that also offer submit.
    view.readOnly = state == 0 || state == 2 || state == 3 || state == 4;
    view.answer = state == 0;
    view.unpublish = state == 3;
    view.publish = state == 2;
    view.modify = state == 2 || state == 3;
    view.submit = state == 1 || state == kQuesStateEditing;
    view.submitPublish = state == 1;
    view.buttonsEnabled = pending == QuesPendingNone;
    return view;
}

QuesOperView quesDetailView(int state, int pending) {
    QuesOperView view = quesOperView(state, pending);
    view.readOnly = true;
    view.submit = false;
    view.submitPublish = false;
    return view;
}

bool quesCloseAsks(const QString& editorText, const QString& answerText) { return editorText != answerText; }

bool quesCloseReleasesLock(int mode, int pending, int state) {
    // State 1 means the lock is held; a pending lock request counts too, since it may still be
    // granted.
    return mode == QuesModeAnswer && (pending == QuesPendingLock || state == 1);
}

int quesSubmitRequest(int workingState) { return workingState == 1 ? QuesPendingReply : QuesPendingModify; }

}  // namespace confera
