// The column of classroom tools at the left edge of the meeting window: Questions, Reward, Vote and
// Ask, Lucky Draw and Roll Call, and an expand strip; it can slide itself out of view and back.
// It keeps no meeting state: it opens the tools' windows and follows the local member's role.
// GUI thread only (the engine's signals arrive there).
#pragma once

#include <QWidget>

class QPropertyAnimation;
class QToolButton;
class QHBoxLayout;
class QVBoxLayout;

class MainBtnsWidget : public QWidget {
    Q_OBJECT
public:
    explicit MainBtnsWidget(QWidget* parent);

    QToolButton* btnQuestion() const { return m_btnQuestion; }
    QToolButton* btnReward() const { return m_btnReward; }
    QToolButton* btnVoteAsk() const { return m_btnVoteAsk; }
    QToolButton* btnLuckyDraw() const { return m_btnLuckyDraw; }
    QToolButton* btnRollcall() const { return m_btnRollcall; }
    QToolButton* btnExpand() const { return m_btnExpand; }
    QWidget* functionWidget() const { return m_functionWidget; }
    QWidget* expandWidget() const { return m_expandWidget; }
    QPropertyAnimation* animation() const { return m_animation; }

public slots:
    void slot_question();
    void slot_rollCall();
    void slot_luckyDraw();
    void slot_expandBtnClicked(bool expanded);
    void slot_showAnimation();
    void slot_hideAnimation();
    void slot_animationFinished();
    void slot_loginSuccess();
    void ss_actorTypeChanged(short termId, char oldActor, char newActor);

private:
    void setupForm();
    QToolButton* addToolButton(QVBoxLayout* column, const char* name, const QString& text,
                               const char* picture);
    void updateExpandIcon(bool expanded);
    // "Questions" is for the host and assistants.
    void applyQuestionRole();

    QWidget* m_bkWidget = nullptr;
    QWidget* m_functionWidget = nullptr;
    QWidget* m_expandWidget = nullptr;
    QToolButton* m_btnQuestion = nullptr;
    QToolButton* m_btnReward = nullptr;
    QToolButton* m_btnVoteAsk = nullptr;
    QToolButton* m_btnLuckyDraw = nullptr;
    QToolButton* m_btnRollcall = nullptr;
    QToolButton* m_btnExpand = nullptr;
    QPropertyAnimation* m_animation = nullptr;
};
