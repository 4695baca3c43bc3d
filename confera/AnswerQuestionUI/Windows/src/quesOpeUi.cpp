/*
 * A page for working on one question: answering, publishing, unpublishing, modifying or just
 * viewing it. m_working holds a local copy of the question, and m_pending names the request whose
 * result is awaited; together they decide which buttons are shown and whether the answer can be
 * edited. A slot sends a request to CQAMgr, and the matching notification closes the page or, for
 * a lock, opens the editor. Notifications for other questions are ignored. Only one page can exist
 * at a time, and closing it may release the lock on the question.
 */
#include "confera_answer_windows/quesOpeUi.h"

#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "confera_answer_logic/QuesOperRules.h"
#include "confera_answer_windows/ansCombox.h"
#include "confera_services/EngineTexts.h"
#include "plenova/Plenova.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/CToolTip.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/StandardTitleBar.h"

using ui_controls::NBMsgBox;

namespace {

// Holds the one open page, from its constructor to its destructor.
quesOpeUi* g_openQuesPage = nullptr;

// The order is shared with the texts in buildForm() and the shown array in applyButtons(). The
// last entry, index 6, is the close button, which applyButtons() treats specially.
const char* const kQuesPageButtons[] = {"btn_answer",     "btn_publish", "btn_unpublish", "btn_modify",
                                        "btn_subpublish", "btn_submit",  "btn_cancel"};
constexpr char kQuesReadOnlyStyle[] = "background-color: rgb(249, 249, 249);";

QWidget* quesPageRow(QWidget* parent, const char* name) {
    auto* row = new QWidget(parent);
    row->setObjectName(QLatin1String(name));
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return row;
}

QTextBrowser* quesPageText(QWidget* parent, const char* name) {
    auto* text = new QTextBrowser(parent);
    text->setObjectName(QLatin1String(name));
    text->setFont(QFont(QStringLiteral("SimSun"), 9));
    return text;
}

}  // namespace

// Returns null when no page is open; unlike create(), it never builds one.
quesOpeUi* quesOpeUi::instance() { return g_openQuesPage; }

// Returns null if a page already exists, even one for another question, so callers must test the
// result. The page deletes itself on closing. Creating it can already send a request, since
// initUi() carries out the given mode.
quesOpeUi* quesOpeUi::create(int questionId, int mode, QWidget* parent) {
    if (g_openQuesPage)
        return nullptr;
    auto* page = new quesOpeUi(questionId, mode, parent);
    page->initUi();
    return page;
}

quesOpeUi::quesOpeUi(int questionId, int mode, QWidget* parent)
    : QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
      m_questionId(questionId),
      m_mode(mode) {
    g_openQuesPage = this;
}

quesOpeUi::~quesOpeUi() {
    if (g_openQuesPage == this)
        g_openQuesPage = nullptr;
}

// Finds a button by its object name inside m_client, so it works only after buildForm() and
// returns null for an unknown name.
QPushButton* quesOpeUi::button(const char* name) const {
    return m_client->findChild<QPushButton*>(QLatin1String(name));
}

void quesOpeUi::buildForm() {
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("QuesOpeUi"));
    m_client->setWindowTitle(tr("Operation"));
    auto* column = new QVBoxLayout(m_client);
    column->setObjectName(QStringLiteral("verticalLayout"));

    QWidget* info = quesPageRow(m_client, "widget_qInf");
    info->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_askInfo = new QLabel(info);
    m_askInfo->setObjectName(QStringLiteral("l_askInfo"));
    m_askInfo->setMinimumWidth(100);
    m_askInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The line contains the asker's name, which is user input; as plain text, any markup in it is
    // shown literally.
    m_askInfo->setTextFormat(Qt::PlainText);
    m_typeLabel = new QLabel(tr("Question type:"), info);
    m_typeLabel->setObjectName(QStringLiteral("label"));
    m_typeBox = new ansCombox(info);
    m_typeBox->setObjectName(QStringLiteral("com_QueType"));
    m_typeBox->setFixedSize(150, 26);
    info->layout()->addWidget(m_askInfo);
    info->layout()->addWidget(m_typeLabel);
    info->layout()->addWidget(m_typeBox);
    column->addWidget(info);

    QWidget* questionRow = quesPageRow(m_client, "widget_qEdit");
    m_questionText = quesPageText(questionRow, "text_queCon");
    m_questionText->setReadOnly(true);
    m_questionText->setStyleSheet(QLatin1String(kQuesReadOnlyStyle));
    questionRow->layout()->addWidget(m_questionText);
    column->addWidget(questionRow);

    QWidget* dealRow = quesPageRow(m_client, "widget_aInf");
    m_dealInfo = new QLabel(dealRow);
    m_dealInfo->setObjectName(QStringLiteral("l_dealInf"));
    m_dealInfo->setMinimumWidth(100);
    m_dealInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_dealInfo->setTextFormat(Qt::PlainText);
    dealRow->layout()->addWidget(m_dealInfo);
    column->addWidget(dealRow);

    QWidget* answerRow = quesPageRow(m_client, "widget_aEdit");
    m_answerEditor = quesPageText(answerRow, "text_ansCon");
    // QTextBrowser is read-only with undo switched off by default, so both must be set for it to
    // serve as an editor.
    m_answerEditor->setReadOnly(false);
    m_answerEditor->setUndoRedoEnabled(true);
    answerRow->layout()->addWidget(m_answerEditor);
    column->addWidget(answerRow);

    auto* buttons = new QWidget(m_client);
    buttons->setObjectName(QStringLiteral("widget_ope"));
    buttons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addStretch();
    const QString texts[] = {
        tr("Answer"), tr("Publish"), tr("Unpublish"), tr("Moify"), tr("Submit and publish"),
        tr("Submit"), tr("Close")};
    for (int i = 0; i < 7; ++i) {
        auto* pushButton = new QPushButton(texts[i], buttons);
        pushButton->setObjectName(QLatin1String(kQuesPageButtons[i]));
        buttonRow->addWidget(pushButton);
    }
    column->addWidget(buttons);
}

void quesOpeUi::initUi() {
    buildForm();
    setTitleBar(new ui_controls::StandardTitleBar(this, 1), false);
    setClientWidget(m_client, true);
    setAttribute(Qt::WA_DeleteOnClose);
    // Has to precede the mode switch, because the slots called there work from the question's
    // state in m_working.
    loadQuestion();
    m_pending = confera::QuesPendingNone;
    // The starting mode runs the same slot as a click on the matching button, so opening the page
    // to answer asks for the lock at once. An unknown mode just shows the buttons that fit the
    // state.
    switch (m_mode) {
    case confera::QuesModeAnswer: slot_answerQues(); break;
    case confera::QuesModePublish: slot_publishQues(); break;
    case confera::QuesModeUnpublish: slot_UnpublishQues(); break;
    case confera::QuesModeModify: slot_modifyQues(); break;
    case confera::QuesModeDetail: slot_detail(); break;
    default: updateOperUi(); break;
    }
    // Needs m_working.typeKey from loadQuestion() to preselect the type.
    loadQuesTypes();
    const float scale = qtutil::getScreenScale();
    setFixedSize(int(540 * scale), int(300 * scale));
    connect(button("btn_answer"), &QPushButton::clicked, this, &quesOpeUi::slot_answerQues);
    connect(button("btn_unpublish"), &QPushButton::clicked, this, &quesOpeUi::slot_UnpublishQues);
    connect(button("btn_publish"), &QPushButton::clicked, this, &quesOpeUi::slot_publishQues);
    connect(button("btn_modify"), &QPushButton::clicked, this, &quesOpeUi::slot_modifyQues);
    connect(button("btn_submit"), &QPushButton::clicked, this, &quesOpeUi::slot_submit);
    connect(button("btn_cancel"), &QPushButton::clicked, this, &quesOpeUi::slot_cancel);
    connect(button("btn_subpublish"), &QPushButton::clicked, this, &quesOpeUi::slot_submitPublish);
    connect(m_typeBox, &ansCombox::s_typeChange, this, &quesOpeUi::slot_changeQuesType);
    connectEngine();
}

void quesOpeUi::connectEngine() {
    CQAMgr* qa = getQAMgrInstance();
    connect(qa, &CQAMgr::s_lockQuesFail, this, &quesOpeUi::slot_lockQuesFail);
    connect(qa, &CQAMgr::s_lockQuesNotify, this, &quesOpeUi::slot_lockQuesNotify);
    connect(qa, &CQAMgr::s_replyQuesNotify, this, &quesOpeUi::slot_replyQuesNotify);
    connect(qa, &CQAMgr::s_replyQuesFail, this, &quesOpeUi::slot_replyQuesFail);
    connect(qa, &CQAMgr::s_modifyQuesNotify, this, &quesOpeUi::slot_modifyQuesNotify);
    connect(qa, &CQAMgr::s_modifyQuesFail, this, &quesOpeUi::slot_modifyQuesFail);
    connect(qa, &CQAMgr::s_publicQuesNotify, this, &quesOpeUi::slot_publicQuesNotify);
    connect(qa, &CQAMgr::s_publicQuesFail, this, &quesOpeUi::slot_publicQuesFail);
}

void quesOpeUi::loadQuestion() {
    CQAMgr* qa = getQAMgrInstance();
    const Plenova::QuesInfo* info = qa->getQues(m_questionId);
    if (!info) {
        // Nothing to work on: shown as a deleted question.
        m_working.id = m_questionId;
        m_working.deal.state = 4;
        return;
    }
    m_working = *info;
    m_askInfo->setText(tr("Questioner:") + QString::fromStdString(info->asker) + QLatin1Char('(') +
                       qa->getTimeText(info->time) + QLatin1Char(')'));
    QString deal = tr("Answerer:");
    // In states 0 and 1 there is no finished answer, so the line ends after "Answerer:". In other
    // states the nickname and the time of the answer follow.
    if (info->deal.state != 0 && info->deal.state != 1)
        deal += getMemberInstance()->getNicknameByIDIncludeHistory(info->deal.termId) + QLatin1Char('(') +
                qa->getTimeText(info->deal.time) + QLatin1Char(')');
    m_dealInfo->setText(deal);
    m_questionText->setPlainText(QString::fromStdString(info->question));
    m_answerEditor->setPlainText(QString::fromStdString(info->deal.answer));
}

void quesOpeUi::loadQuesTypes() {
    // Filling the box and selecting the current type must not reach slot_changeQuesType(), which
    // would send a type change the user never made.
    m_typeBox->blockSignals(true);
    m_typeBox->clear();
    for (const Plenova::QuesType& type : getQAMgrInstance()->getQuesTypes()) {
        // Types with a non-zero flag are left out. If none remain, the box and its label are
        // hidden.
        if (type.flag == 0)
            m_typeBox->addQuesType(type);
    }
    if (m_typeBox->count() == 0) {
        m_typeBox->hide();
        m_typeLabel->hide();
    }
    m_typeBox->selectType(m_working.typeKey);
    m_typeBox->blockSignals(false);
}

void quesOpeUi::setOperType(int pending) {
    m_pending = pending;
    updateOperUi();
}

void quesOpeUi::applyButtons(bool answer, bool publish, bool unpublish, bool modify, bool submit,
                             bool submitPublish, bool enabled) {
    // Follows the order of kQuesPageButtons, not that of the parameters: submitPublish comes
    // before submit here but after it in the signature. The final true keeps the close button
    // visible.
    const bool shown[] = {answer, publish, unpublish, modify, submitPublish, submit, true};
    for (int i = 0; i < 7; ++i) {
        QPushButton* pushButton = button(kQuesPageButtons[i]);
        pushButton->setVisible(shown[i]);
        // The close button stays usable while a request is pending and the others are disabled.
        pushButton->setEnabled(i == 6 || enabled);
    }
}

// Derives the whole view from the question's state and the pending request, so it has to be called
// after either of them changes.
void quesOpeUi::updateOperUi() {
    const confera::QuesOperView view = confera::quesOperView(m_working.deal.state, m_pending);
    m_answerEditor->setReadOnly(view.readOnly);
    setEditReadOnly(view.readOnly);
    applyButtons(view.answer, view.publish, view.unpublish, view.modify, view.submit, view.submitPublish,
                 view.buttonsEnabled);
}

// Sets only the look and the focus. Whether the text can be edited is set separately through
// setReadOnly(), so callers do both.
void quesOpeUi::setEditReadOnly(bool readOnly) {
    if (readOnly) {
        m_answerEditor->setStyleSheet(QLatin1String(kQuesReadOnlyStyle));
    } else {
        m_answerEditor->setStyleSheet(QString());
        m_answerEditor->setFocus(Qt::OtherFocusReason);
    }
}

// Shows the question without editing, whatever its state. The submit buttons are hidden outright,
// while the rest follow quesDetailView().
void quesOpeUi::slot_detail() {
    const confera::QuesOperView view = confera::quesDetailView(m_working.deal.state, m_pending);
    m_answerEditor->setReadOnly(true);
    setEditReadOnly(true);
    applyButtons(view.answer, view.publish, view.unpublish, view.modify, false, false, view.buttonsEnabled);
}

void quesOpeUi::slot_answerQues() {
    m_mode = confera::QuesModeAnswer;
    // The pending value is set before the request goes out, because slot_lockQuesFail() reacts
    // only while QuesPendingLock is set. Editing is then settled by slot_lockQuesNotify().
    setOperType(confera::QuesPendingLock);
    getQAMgrInstance()->lockQues(m_questionId, true);
}

void quesOpeUi::slot_publishQues() {
    m_mode = confera::QuesModePublish;
    getQAMgrInstance()->publicQues(m_questionId, true);
    setOperType(confera::QuesPendingPublish);
}

void quesOpeUi::slot_UnpublishQues() {
    // Any reply but Yes returns before the mode, the pending value or the manager is touched.
    if (NBMsgBox::question(this, tr("Tips"), tr("Are you sure you want to unpublish this question?"),
                           NBMsgBox::Yes | NBMsgBox::No, NBMsgBox::Yes, -1) != NBMsgBox::Yes)
        return;
    m_mode = confera::QuesModeUnpublish;
    getQAMgrInstance()->publicQues(m_questionId, false);
    setOperType(confera::QuesPendingPublish);
}

void quesOpeUi::slot_modifyQues() {
    m_mode = confera::QuesModeModify;
    // The editing state exists only in the local copy; the manager's record keeps its own state,
    // which submit() sends in its place.
    m_working.deal.state = confera::kQuesStateEditing;
    m_answerEditor->selectAll();
    m_answerEditor->setFocus(Qt::OtherFocusReason);
    updateOperUi();
    const Plenova::QuesInfo* info = getQAMgrInstance()->getQues(m_questionId);
    // Uses the manager's state, since the local one was just overwritten. State 2 is the one a
    // successful reply sets. It must follow updateOperUi(), which sets the visibility of each
    // button anew.
    if (info && info->deal.state == 2)
        button("btn_subpublish")->show();
}

void quesOpeUi::submit(bool publish) {
    const QString text = m_answerEditor->toPlainText();
    // Only a completely empty text is refused; spaces or line breaks alone pass this test.
    if (text.isEmpty()) {
        ui_controls::CToolTip::showWidgetTip(this, m_answerEditor,
                                             tr("Submit content cannot be empty, Please enter the content."),
                                             ui_controls::ToolTipStyle());
        return;
    }
    CQAMgr* qa = getQAMgrInstance();
    m_working.deal.termId = getMemberInstance()->getMyTermId();
    m_working.deal.time = getLoginMgrInstance()->getCurrentSvrTime();
    // closeEvent() compares the editor with this value, so the text just submitted no longer
    // counts as unsaved when the page closes.
    m_working.deal.answer = text.toStdString();
    Plenova::QuesDeal deal = m_working.deal;
    // After slot_modifyQues() the local state is the editing marker. The manager's current state
    // replaces it in the copy that is sent, while the choice between reply and modify below still
    // uses the local state.
    if (const Plenova::QuesInfo* current = qa->getQues(m_questionId))
        deal.state = current->deal.state;
    if (confera::quesSubmitRequest(m_working.deal.state) == confera::QuesPendingReply) {
        // Set before the call, because the result slots ignore a notification that does not match
        // the pending request.
        setOperType(confera::QuesPendingReply);
        qa->replyQues(m_questionId, deal);
    } else {
        setOperType(confera::QuesPendingModify);
        qa->modifyQues(m_questionId, deal);
    }
    // Sent right after the answer, without waiting for its result. m_pending still names the reply
    // or modification, so it is that result, and not the publishing, which closes the page.
    if (publish)
        qa->publicQues(m_questionId, true);
}

void quesOpeUi::slot_submit() { submit(false); }

void quesOpeUi::slot_submitPublish() { submit(true); }

void quesOpeUi::slot_cancel() { close(); }

void quesOpeUi::slot_changeQuesType() {
    const QString key = m_typeBox->currentTypeKey();
    // Selecting the current type again sends nothing.
    if (key == QString::fromStdString(m_working.typeKey))
        return;
    getQAMgrInstance()->modifyQuesType(m_questionId, key.toStdString());
    // Taken over at once without waiting for the manager, so the next comparison is made against
    // the new type.
    m_working.typeKey = key.toStdString();
}

void quesOpeUi::slot_lockQuesNotify(int id, Plenova::QuesDeal deal) {
    if (id != m_questionId)
        return;
    m_working.deal = deal;
    // If the deal names this user, the request is over and the view follows the new state, which
    // is how the editor opens after a granted lock. If another member holds the question, the page
    // falls back to the read-only view.
    if (deal.termId == getMemberInstance()->getMyTermId())
        setOperType(confera::QuesPendingNone);
    else
        slot_detail();
}

void quesOpeUi::slot_lockQuesFail(int id, bool, PLENOVA_ERR_DEF code) {
    // The signal reaches the page for any question, so it is ignored unless this page is waiting
    // for a lock on its own question.
    if (id != m_questionId || m_pending != confera::QuesPendingLock)
        return;
    setOperType(confera::QuesPendingNone);
    NBMsgBox::information(this, tr("Sign"),
                          tr("You can't answer this question now!") + QLatin1Char('(') +
                              confera::engineErrorText(code) + QLatin1Char(')'),
                          NBMsgBox::Ok, 0, -1);
}

void quesOpeUi::slot_replyQuesNotify(int id) {
    if (id != m_questionId || m_pending != confera::QuesPendingReply)
        return;
    m_working.deal.state = 2;
    // Cleared before close(), because closeEvent() passes both the pending request and the state
    // to the rule that decides on releasing the lock.
    m_pending = confera::QuesPendingNone;
    close();
}

// Ends the waiting state so that the buttons can be used again; the page stays open with the typed
// text. The error message comes from nRealTimeComUI, which listens to the same signal.
void quesOpeUi::slot_replyQuesFail(int id, PLENOVA_ERR_DEF) {
    if (id == m_questionId && m_pending == confera::QuesPendingReply)
        setOperType(confera::QuesPendingNone);
}

void quesOpeUi::slot_modifyQuesNotify(int id) {
    if (id != m_questionId || m_pending != confera::QuesPendingModify)
        return;
    m_pending = confera::QuesPendingNone;
    close();
}

void quesOpeUi::slot_modifyQuesFail(int id, PLENOVA_ERR_DEF) {
    if (id == m_questionId && m_pending == confera::QuesPendingModify)
        setOperType(confera::QuesPendingNone);
}

void quesOpeUi::slot_publicQuesNotify(int id, bool) {
    // A publish request sent along with a submitted answer does not match here while the answer is
    // still pending, so it cannot close the page early.
    if (id != m_questionId || m_pending != confera::QuesPendingPublish)
        return;
    m_pending = confera::QuesPendingNone;
    close();
}

void quesOpeUi::slot_publicQuesFail(int id, bool, PLENOVA_ERR_DEF) {
    if (id == m_questionId && m_pending == confera::QuesPendingPublish)
        setOperType(confera::QuesPendingNone);
}

void quesOpeUi::closeEvent(QCloseEvent* event) {
    // Asks first, before anything is released: if the user decides to stay, the event is ignored
    // and both the page and its lock remain as they were.
    if (confera::quesCloseAsks(m_answerEditor->toPlainText(),
                               QString::fromStdString(m_working.deal.answer)) &&
        NBMsgBox::question(this, tr("Tips"), tr("Your answer is not submitted, do you still want to close?"),
                           NBMsgBox::Yes | NBMsgBox::No, NBMsgBox::Yes, -1) != NBMsgBox::Yes) {
        event->ignore();
        return;
    }
    // Depends on the mode, the pending request and the state, so that a lock is given back only in
    // the cases the rule names.
    if (confera::quesCloseReleasesLock(m_mode, m_pending, m_working.deal.state))
        getQAMgrInstance()->lockQues(m_questionId, false);
    QNoNCDialog::closeEvent(event);
}
