// What the question operation page shows for a question state and the request it waits for, and
// what closing it does. States as the engine keeps them (0 to 4), plus 5 while an existing answer
// is edited.
#pragma once

#include <QString>

namespace confera {

// The page's modes: how it was opened or last switched.
enum QuesOperMode {
    QuesModeAnswer = 0,
    QuesModePublish = 1,
    QuesModeUnpublish = 3,
    QuesModeModify = 4,
    QuesModeDetail = 6
};
// The request that waits for the engine.
enum QuesPending {
    QuesPendingNone = 0,
    QuesPendingLock = 1,
    QuesPendingReply = 2,
    QuesPendingPublish = 3,
    QuesPendingModify = 4
};
// The working state while an existing answer is edited.
constexpr int kQuesStateEditing = 5;

struct QuesOperView {
    bool readOnly = true;
    bool answer = false;
    bool publish = false;
    bool unpublish = false;
    bool modify = false;
    bool submit = false;
    bool submitPublish = false;
    bool close = true;
    bool buttonsEnabled = true;  // all but "Close", which is always enabled

    bool operator==(const QuesOperView&) const = default;
};

// The page's controls for the working state and the pending request.
QuesOperView quesOperView(int state, int pending);
// The read-only view: no submitting.
QuesOperView quesDetailView(int state, int pending);
// Closing asks when the editor holds text that differs from the working copy's answer.
bool quesCloseAsks(const QString& editorText, const QString& answerText);
// Closing an answer page gives the lock back while it is asked for or held.
bool quesCloseReleasesLock(int mode, int pending, int state);
// The request a submit sends: a reply while the page holds the lock, else a modification.
int quesSubmitRequest(int workingState);

}  // namespace confera
