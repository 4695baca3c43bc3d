// The local member's current actor type, kept for the meeting-option tests of the page actions,
// with a signal on every store. One object for the whole process. GUI thread.
#pragma once

#include <QObject>

class UIBusinessMgr : public QObject {
    Q_OBJECT
public:
    static UIBusinessMgr& instance();

    // Stores the actor type (the third argument of the engine's actor-type change of the local
    // member) and emits s_BusinessChanged, also when the value is the same.
    void setBusiness(char actorType);
    char business() const { return m_actorType; }
    // The widget kit's business flag: any actor type but 0.
    bool businessFlag() const { return m_actorType != 0; }

    // The page action "Answers": the meeting option "answer_question" and the business flag.
    bool canAnswerQuestion() const;

signals:
    void s_BusinessChanged();
    void s_UiStyleChanged();

private:
    UIBusinessMgr() = default;

    char m_actorType = 0;
};
