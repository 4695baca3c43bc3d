// Moderation on the chat page: pass, delete, clear, the chat options and forbidding members.
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "confera_chat_logic/ChatModerationRules.h"
#include "confera_chat_windows/IMRecvTexthEdit.h"
#include "confera_chat_windows/ImForbidMgrDlg.h"
#include "confera_chat_windows/IMUI.h"
#include "confera_chat_logic/ChatLog.h"
#include "confera_services/EngineTexts.h"
#include "confera_services/UIInterface.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/ObjectGuard.h"
#include "ui_controls/TranslucentBackground.h"

using namespace confera_chat;

namespace {

// Null while there is no UIInterface; the message boxes then get no parent.
QWidget* moderationMainWidget() {
    UIInterface* ui = UIInterface::instance();
    return ui ? ui->mainWidget() : nullptr;
}

// The process's forbidden-list dialog; a newer one replaces it. Never destroyed: at exit there is
// no event loop left to delete a dialog later.
ui_controls::ObjectGuard& forbidListDialogGuard() {
    static auto* guard = new ui_controls::ObjectGuard;
    return *guard;
}

}  // namespace

void IMUI::slot_passOneClicked() {
    const int sn = IMRecvTexthEdit::rowSn(m_recv->currentRow());
    if (!m_recv->currentRow() || sn == -1)
        return;
    getIMMgrInstance()->passMsg(sn);
}

// Only sends the request. The row stays on view until ss_notifyDeleteIMMsg takes it out, and a
// failure reported through ss_deleteImFailed leaves it where it is.
void IMUI::slot_delOneClicked() {
    const int sn = IMRecvTexthEdit::rowSn(m_recv->currentRow());
    if (!m_recv->currentRow() || sn == -1)
        return;
    getIMMgrInstance()->deleteMsg(sn);
}

// Takes the frame out of the document and out of m_rowFrames, but not out of m_rowsBySn: callers
// erase that entry themselves. After removeRow the pointer is only compared, never followed.
void IMUI::removeRowFrame(QTextFrame* frame) {
    m_recv->removeRow(frame);
    m_rowFrames.removeAll(frame);
}

void IMUI::ss_notifyDeleteIMMsg(int sn) {
    auto row = m_rowsBySn.find(sn);
    if (row == m_rowsBySn.end())
        return;
    // Copied out first, because erasing the entry makes the iterator unusable.
    QTextFrame* frame = row->rowFrame;
    m_rowsBySn.erase(row);
    removeRowFrame(frame);
}

void IMUI::ss_deleteImFailed(int sn, PLENOVA_ERR_DEF err) {
    Q_UNUSED(sn);
    ui_controls::NBMsgBox::information(
        moderationMainWidget(), tr("Tips"),
        tr("Failed to delete msg(%1)!").arg(confera::engineErrorText(int(err))), ui_controls::NBMsgBox::Ok);
}

// Confirms and sends the request; the local view is emptied only when ss_notifyClearRecvMsg runs.
void IMUI::slot_clearRecvMsg() {
    const int answer = ui_controls::NBMsgBox::question(
        moderationMainWidget(), tr("Question"), tr("Im of local and server will be cleared, Yes to clear?"),
        ui_controls::NBMsgBox::Ok | ui_controls::NBMsgBox::Cancel);
    if (answer != ui_controls::NBMsgBox::Cancel)
        getIMMgrInstance()->clearAllMsg();
}

void IMUI::ss_notifyClearRecvMsg(short operId) {
    Q_UNUSED(operId);
    clearView();
}

// The row containers refer to frames and cursors of the document, so they are emptied before
// resetView does away with what they point to. The images go in last, into the document as the
// reset leaves it.
void IMUI::clearView() {
    m_rowsBySn.clear();
    m_queue.clear();
    m_pendingRows.clear();
    m_rowFrames.clear();
    m_recv->resetView();
    addImageResources();
}

// The menu has no parent and QToolButton::setMenu doesn't take ownership, so the previous menu is
// deleted here before a new one is built.
void IMUI::buildModerationMenu() {
    delete m_moderationMenu;
    m_moderationMenu = new QMenu();
    ui_controls::setTranslucentBackground(m_moderationMenu);
    QAction* mute = m_moderationMenu->addAction(tr("All Mute"));
    mute->setCheckable(true);
    // Connected to triggered, not toggled: setChecked doesn't emit triggered, so
    // optionsChangedSlot can update the ticks without sending the options back to the conference.
    connect(mute, &QAction::triggered, this, &IMUI::slot_allMute);
    QAction* check = m_moderationMenu->addAction(tr("Need check"));
    check->setCheckable(true);
    connect(check, &QAction::triggered, this, &IMUI::slot_needCheck);
    m_setBtn->setMenu(m_moderationMenu);
    m_setBtn->setPopupMode(QToolButton::InstantPopup);
    // The new actions start unticked, so they are brought in line with the options in force.
    optionsChangedSlot();
}

// The arguments are ignored and the user's own role is read afresh, so the result is right
// whichever member changed. Anyone who is not a normal actor counts as moderator, and the settings
// button and the receive view switch together.
void IMUI::actorChangedSlot(short termId, char oldActor, char newActor) {
    Q_UNUSED(termId);
    Q_UNUSED(oldActor);
    Q_UNUSED(newActor);
    const bool moderator = !getMemberInstance()->isNormalActor();
    m_setBtn->setVisible(moderator);
    m_recv->setModerator(moderator);
}

// Does nothing until buildModerationMenu has run, which calls it in turn at its end.
void IMUI::optionsChangedSlot() {
    if (!m_moderationMenu)
        return;
    const std::set<BYTE> options = getMemberInstance()->getConferenceOptions();
    const ChatOptions chatOptions(options.begin(), options.end());
    for (QAction* action : m_moderationMenu->actions()) {
        // Actions are recognised by their translated text, so the strings here and in
        // buildModerationMenu must stay identical; otherwise the tick is no longer updated.
        if (action->text() == tr("All Mute"))
            action->setChecked(chatAllMuteChecked(chatOptions));
        else if (action->text() == tr("Need check"))
            action->setChecked(chatNeedCheckChecked(chatOptions));
    }
}

// Starts from the options in force, not from the menu's ticks, and hands the whole changed set
// back; slot_needCheck works the same way.
void IMUI::slot_allMute(bool on) {
    const std::set<BYTE> options = getMemberInstance()->getConferenceOptions();
    const ChatOptions changed = chatOptionsWithAllMute(ChatOptions(options.begin(), options.end()), on);
    getMemberInstance()->setConferenceOptions(std::set<BYTE>(changed.begin(), changed.end()));
}

void IMUI::slot_needCheck(bool on) {
    const std::set<BYTE> options = getMemberInstance()->getConferenceOptions();
    const ChatOptions changed = chatOptionsWithNeedCheck(ChatOptions(options.begin(), options.end()), on);
    getMemberInstance()->setConferenceOptions(std::set<BYTE>(changed.begin(), changed.end()));
}

namespace {

// The member id of a forbid or allow action, or -1 when the sender is not that action.
short moderationActionTarget(QObject* sender, int wantedId) {
    // sender() is set only while a signal is being delivered, so calling the slots below directly
    // ends in the log line and -1.
    auto* action = qobject_cast<QAction*>(sender);
    if (!action) {
        chatLogError("Assert: sender is an action (%s:%d)", __FILE__, __LINE__);
        return -1;
    }
    // The action carries two values: its data names the operation, 16 to forbid and 17 to allow,
    // and the property extLstTermID names the member. Whoever creates the action has to set both.
    if (action->data().toInt() != wantedId)
        return -1;
    return short(action->property("extLstTermID").toInt());
}

}  // namespace

void IMUI::frobidChatSlot() {
    const short id = moderationActionTarget(sender(), 16);
    if (id >= 0)
        getIMMgrInstance()->setIMForbid(id, true);
}

void IMUI::allowChatSlot() {
    const short id = moderationActionTarget(sender(), 17);
    if (id >= 0)
        getIMMgrInstance()->setIMForbid(id, false);
}

// Every result is logged, but only a failure reaches the chat.
void IMUI::slot_setIMForbidRslt(short dstId, bool bForbid, PLENOVA_ERR_DEF err) {
    const QString name = getMemberInstance()->getNicknameById(dstId);
    const QString text = chatForbidResultText(bForbid, int(err), name, confera::engineErrorText(int(err)));
    chatLogInfo("%s", text.toUtf8().constData());
    // The shell has no bubble for these results: the chat shows failures as a system line.
    if (err != 0)
        slot_AddSysMsg2IM(text);
}

// Forbidding removes the member's rows already shown; allowing again doesn't bring them back. When
// the change concerns this user, a system line is added after the removal.
void IMUI::slot_notifyIMForbidStatus(short operID, short dstId, bool bForbid) {
    Q_UNUSED(operID);
    if (bForbid)
        removeRowsOfSenders({dstId});
    if (dstId == getMemberInstance()->getMyTermId())
        slot_AddSysMsg2IM(chatForbidStatusText(bForbid));
}

void IMUI::slot_forbidListInit() {
    std::set<short> ids;
    getIMMgrInstance()->getForbidList(ids);
    if (!ids.empty())
        removeRowsOfSenders(QSet<short>(ids.begin(), ids.end()));
}

// Goes through m_rowsBySn only, so rows still in m_pendingRows stay. The iterator moves on in just
// one of the two branches: erase already returns the next entry, and another step would pass over
// it. With two neighbouring rows from member 7 and ids {7}, both go.
void IMUI::removeRowsOfSenders(const QSet<short>& ids) {
    for (auto row = m_rowsBySn.begin(); row != m_rowsBySn.end();) {
        if (ids.contains(row->fromTermId)) {
            QTextFrame* frame = row->rowFrame;
            row = m_rowsBySn.erase(row);
            removeRowFrame(frame);
        } else {
            ++row;
        }
    }
}

void IMUI::imForbidMgrSlot() {
    auto* dialog = new ImForbidMgrDlg(this);
    forbidListDialogGuard().setObject(dialog);
    // Not modal, so this returns at once; the dialog deletes itself when closed, which is why no
    // plain pointer to it is kept.
    dialog->show();
}
