// The page on which the presenter works on one question: reads it, takes the answering lock and
// answers, edits an answer, publishes or withdraws it and changes its type. At most one exists; it
// deletes itself when closed. GUI thread only (the engine's signals arrive there).
#pragma once

#include <QString>

#include "plenova/CQAMgr.h"
#include "ui_controls/QNoNCDialog.h"

class QLabel;
class QPushButton;
class QTextBrowser;
class ansCombox;

class quesOpeUi : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // The open page, or null.
    static quesOpeUi* instance();
    // Null when a page is open; otherwise a new page for the question in the mode (0 answer,
    // 4 modify, 6 detail), which the caller shows.
    static quesOpeUi* create(int questionId, int mode, QWidget* parent);
    ~quesOpeUi() override;

    int questionId() const { return m_questionId; }
    int mode() const { return m_mode; }
    int pending() const { return m_pending; }
    int workingState() const { return m_working.deal.state; }
    QTextBrowser* questionText() const { return m_questionText; }
    QTextBrowser* answerEditor() const { return m_answerEditor; }
    ansCombox* typeBox() const { return m_typeBox; }
    QLabel* typeLabel() const { return m_typeLabel; }
    QLabel* askInfo() const { return m_askInfo; }
    QLabel* dealInfo() const { return m_dealInfo; }
    // By object name: "btn_answer", "btn_publish", "btn_unpublish", "btn_modify",
    // "btn_subpublish", "btn_submit", "btn_cancel".
    QPushButton* button(const char* name) const;

public slots:
    void slot_answerQues();
    void slot_modifyQues();
    void slot_UnpublishQues();
    void slot_publishQues();
    void slot_detail();
    void slot_submit();
    void slot_cancel();
    void slot_submitPublish();
    void slot_changeQuesType();
    void slot_lockQuesNotify(int id, Plenova::QuesDeal deal);
    void slot_lockQuesFail(int id, bool lock, PLENOVA_ERR_DEF code);
    void slot_replyQuesNotify(int id);
    void slot_replyQuesFail(int id, PLENOVA_ERR_DEF code);
    void slot_modifyQuesNotify(int id);
    void slot_modifyQuesFail(int id, PLENOVA_ERR_DEF code);
    void slot_publicQuesNotify(int id, bool publish);
    void slot_publicQuesFail(int id, bool publish, PLENOVA_ERR_DEF code);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    quesOpeUi(int questionId, int mode, QWidget* parent);
    void initUi();
    void buildForm();
    void loadQuestion();
    void loadQuesTypes();
    void connectEngine();
    void setOperType(int pending);
    void updateOperUi();
    void setEditReadOnly(bool readOnly);
    void applyButtons(bool answer, bool publish, bool unpublish, bool modify, bool submit, bool submitPublish,
                      bool enabled);
    void submit(bool publish);

    int m_questionId;
    int m_mode;
    int m_pending = 0;
    Plenova::QuesInfo m_working;
    QLabel* m_askInfo = nullptr;
    QLabel* m_typeLabel = nullptr;
    ansCombox* m_typeBox = nullptr;
    QTextBrowser* m_questionText = nullptr;
    QLabel* m_dealInfo = nullptr;
    QTextBrowser* m_answerEditor = nullptr;
    QWidget* m_client = nullptr;
};
