#include "confera_chat_windows/IMUI.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "confera_chat_logic/ChatDisplayRules.h"
#include "confera_chat_logic/ChatInputKeys.h"
#include "confera_chat_logic/ChatModerationRules.h"
#include "confera_chat_logic/ChatSendRules.h"
#include "confera_chat_windows/FaceWidget.h"
#include "confera_chat_windows/IMRecvTexthEdit.h"
#include "confera_chat_windows/WidgetLoadMore.h"
#include "confera_services/EngineTexts.h"
#include "confera_services/MemberPageServices.h"
#include "confera_services/UIInterface.h"
#include "plenova/CFileTransfer.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "qtutil/CAppParameterI.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/SystemFiles.h"
#include "ui_controls/CToolTip.h"
#include "ui_controls/IMTexthEdit.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/QDataRemindCtrl.h"
#include "ui_controls/TranslucentBackground.h"

using namespace confera_chat;

namespace {

constexpr int kImuiActionForbid = 16;
constexpr int kImuiActionAllow = 17;
constexpr int kImuiMeetForbidList = 37;
constexpr int kImuiMeetShowVirtual = 38;
constexpr int kImuiMeetHideVirtual = 39;

ChatSentMsg imuiSentFromEngine(const Plenova::InIMMsgInfo& in) {
    ChatSentMsg out;
    out.toTermId = in.toTermId;
    out.toNickname = QString::fromStdString(in.toNickname);
    out.textColor = in.textColor;
    out.fontSize = in.fontSize;
    out.content = QString::fromStdString(in.content);
    out.sendTime = in.sendTime;
    return out;
}

Plenova::InIMMsgInfo imuiSentToEngine(const ChatSentMsg& in) {
    Plenova::InIMMsgInfo out;
    out.toTermId = in.toTermId;
    out.toNickname = in.toNickname.toStdString();
    out.textColor = in.textColor;
    out.fontSize = BYTE(in.fontSize);
    out.content = in.content.toStdString();
    out.sendTime = in.sendTime;
    return out;
}

ChatShownMsg imuiShownFromEngine(const Plenova::OutIMMsgInfo& in) {
    ChatShownMsg out;
    out.sn = in.sn;
    out.fromTermId = in.fromTermId;
    out.fromNickname = QString::fromStdString(in.fromNickname);
    out.actor = in.actor;
    out.flags = in.flags;
    out.msgInfo = imuiSentFromEngine(in.msgInfo);
    return out;
}

qint64 imuiSteadyMs() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

}  // namespace

IMUI::IMUI(QWidget* parent) : QWidget(parent) {
    buildForm();
    m_wheelClock = imuiSteadyMs;
    m_faceBtn->setCheckable(true);
    connect(m_faceBtn, &QToolButton::toggled, this, &IMUI::faceBtnClicked);
    initUI();
    connectEngine();

    qtutil::NBIniDatFile& settings = qtutil::NBIniDatFile::instance();
    if (settings.readInt(QStringLiteral("TESTING"), 0, QStringLiteral("PRESSURE_TEST")) != 0) {
        const double rate =
            settings.readString(QStringLiteral("IMSENDRATE"), QStringLiteral("PRESSURE_TEST")).toDouble();
        if (rate > 0.001) {
            auto* timer = new QTimer(this);
            timer->setInterval(int(1000 / rate));
            connect(timer, &QTimer::timeout, this, &IMUI::slot_time2SendTestIMMsg);
            timer->start();
        }
    }
}

IMUI::~IMUI() { delete m_moderationMenu; }

void IMUI::initUI() {
    m_send->installEventFilter(this);
    m_send->setHintText(tr("Talk to everyone"));
    m_send->setIgnoreTab(true);

    m_sendModeMenu = new QMenu(this);
    ui_controls::setTranslucentBackground(m_sendModeMenu);
    auto* group = new QActionGroup(m_sendModeMenu);
    group->setExclusive(true);
    m_menuEnter = new QAction(tr("Enter"), group);
    m_menuEnter->setObjectName(QStringLiteral("menu_enter"));
    m_menuCtrlEnter = new QAction(tr("Ctrl+Enter"), group);
    m_menuCtrlEnter->setObjectName(QStringLiteral("menu_ctrl_enter"));
    for (QAction* action : {m_menuEnter, m_menuCtrlEnter}) {
        action->setCheckable(true);
        m_sendModeMenu->addAction(action);
    }
    const int stored =
        qtutil::NBIniDatFile::instance().readInt(QStringLiteral("imSendType"), 0, QStringLiteral("CFG"));
    (chatSendModeOf(stored) == kChatSendByCtrlEnter ? m_menuCtrlEnter : m_menuEnter)->setChecked(true);
    m_sendBtn->setMenu(m_sendModeMenu);
    m_sendBtn->setPopupMode(QToolButton::MenuButtonPopup);
    connect(m_menuEnter, &QAction::triggered, this, &IMUI::menuEnterClickedSlot);
    connect(m_menuCtrlEnter, &QAction::triggered, this, &IMUI::menuCtrlEnterClickedSlot);
    connect(m_sendBtn, &QToolButton::clicked, this, &IMUI::sendIMMsg);

    m_recv->verticalScrollBar()->installEventFilter(this);
    m_recv->viewport()->installEventFilter(this);
    m_loadMore = new WidgetLoadMore(m_recv->viewport());
    m_loadMore->move(0, 0);

    loadImages();

    m_waitingName = QUrl::fromLocalFile(QStringLiteral(":/Res/waitting.gif")).toString();
    m_recv->insertImg(QStringLiteral(":/Res/waitting.gif"));
    m_recv->setOpenLinks(false);
    m_recv->setFrameStyle(QFrame::NoFrame);
    // The rows are drawn light on dark, as the export's page is.
    QPalette dark = m_recv->palette();
    dark.setColor(QPalette::Base, QColor(0x3C, 0x3C, 0x45));
    dark.setColor(QPalette::Text, Qt::white);
    m_recv->setPalette(dark);
    m_recv->setReadOnly(true);
    m_recv->document()->setIndentWidth(20);
    m_recv->document()->setDefaultStyleSheet(
        QStringLiteral("a { text-decoration: underline; color:#38abfa; }"));

    connect(m_recv, &IMRecvTexthEdit::s_passOne, this, &IMUI::slot_passOneClicked);
    connect(m_recv, &IMRecvTexthEdit::s_delOne, this, &IMUI::slot_delOneClicked);
    connect(m_recv, &IMRecvTexthEdit::s_clear, this, &IMUI::slot_clearRecvMsg);
    connect(m_recv, &IMRecvTexthEdit::s_exportIM, this, &IMUI::slot_exportAllMsg);
    connect(m_recv, &QTextBrowser::anchorClicked, this, &IMUI::anchorClickedSlot);
    connect(m_loadMore->loadButton(), &QPushButton::clicked, this, &IMUI::slot_loadMoreMsg);
    m_recv->setModerator(!getMemberInstance()->isNormalActor());
}

void IMUI::connectEngine() {
    CIMMgr* im = getIMMgrInstance();
    connect(im, &CIMMgr::s_receiveMsg, this, &IMUI::receiveIMMsgSlot);
    connect(im, &CIMMgr::s_receiveLastMsg, this, &IMUI::receiveLastMsgSlot);
    connect(im, &CIMMgr::s_notifyDeleteIMMsg, this, &IMUI::ss_notifyDeleteIMMsg);
    connect(im, &CIMMgr::s_notifyClearIMMsg, this, &IMUI::ss_notifyClearRecvMsg);
    connect(im, &CIMMgr::s_sendMsgFail, this, &IMUI::sendMsgFailSlot);
    connect(im, &CIMMgr::s_AddSysMsg2IM, this, &IMUI::slot_AddSysMsg2IM);
    connect(im, &CIMMgr::s_ForbidListInit, this, &IMUI::slot_forbidListInit);
    connect(im, &CIMMgr::s_notifyIMForbidStatus, this, &IMUI::slot_notifyIMForbidStatus);
    connect(im, &CIMMgr::s_setIMForbidRslt, this, &IMUI::slot_setIMForbidRslt);
    connect(im, &CIMMgr::s_deleteMsgFail, this, &IMUI::ss_deleteImFailed);
    connect(getLoginMgrInstance(), &CLoginMgr::s_afterLoginSuccess, this, &IMUI::loginSuccessSlot);
    connect(getMemberInstance(), &CMemberMgr::s_actorTypeChanged, this, &IMUI::actorChangedSlot);
    connect(getMemberInstance(), &CMemberMgr::s_confOptionsChanged, this, &IMUI::optionsChangedSlot);

    MemberPageServices& services = MemberPageServices::instance();
    if (services.memberAction) {
        if (QAction* forbid = services.memberAction(kImuiActionForbid, -1))
            connect(forbid, &QAction::triggered, this, &IMUI::frobidChatSlot);
        if (QAction* allow = services.memberAction(kImuiActionAllow, -1))
            connect(allow, &QAction::triggered, this, &IMUI::allowChatSlot);
    }
    if (services.meetAction) {
        if (QAction* list = services.meetAction(kImuiMeetForbidList))
            connect(list, &QAction::triggered, this, &IMUI::imForbidMgrSlot);
        for (int id : {kImuiMeetShowVirtual, kImuiMeetHideVirtual})
            if (QAction* show = services.meetAction(id))
                connect(show, &QAction::triggered, this, &IMUI::slot_changeShowVirtualMember);
    }
}

QString IMUI::tmpFolder() const {
    QString folder = qtutil::getTmpDirPath();
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

void IMUI::showTip(QWidget* at, const QString& text) { ui_controls::CToolTip::showWidgetTip(this, at, text); }

bool IMUI::checkForbidden() {
    CMemberMgr* members = getMemberInstance();
    return getIMMgrInstance()->isIMForbidden(members->getMyTermId());
}

void IMUI::sendIMMsg() {
    const ChatRefusal early = chatPreSendCheck(m_send->document()->isEmpty(), checkForbidden(),
                                               m_send->document()->toPlainText().size());
    if (early != ChatRefusal::None) {
        showTip(chatRefusalAtInput(early) ? static_cast<QWidget*>(m_send) : m_sendBtn,
                chatRefusalText(early));
        return;
    }
    QString text;
    const int converted = textToHtml(&text);
    if (converted != 0) {
        showTip(m_sendBtn, chatRefusalText(converted == 1 ? ChatRefusal::Picture : ChatRefusal::Link));
        return;
    }
    m_recv->moveToEnd();
    sendOneMsg(text, kChatToEveryone, tr("All"));
    reloadPendingPictures();
    m_send->clear();
    m_send->setFocus();
}

int IMUI::textToHtml(QString* text) {
    QVector<ChatInputParagraph> paragraphs;
    for (QTextBlock block = m_send->document()->begin(); block.isValid(); block = block.next()) {
        ChatInputParagraph paragraph;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QString name = format.toImageFormat().name();
                for (int i = 0; i < fragment.length(); ++i)
                    paragraph.append({true, name});
            } else {
                paragraph.append({false, fragment.text()});
            }
        }
        paragraphs.append(paragraph);
    }
    CMemberMgr* members = getMemberInstance();
    const bool pictures = members->getMyRight(kChatRightPicture);
    const bool links = members->getMyRight(kChatRightLink);
    CFileTransfer* files = getFileTransferInstance();
    const ChatConversion conversion =
        chatConvertInput(paragraphs, pictures, links, files->getPathByDataType(TransDataType(1)));
    for (const ChatUpload& upload : conversion.uploads) {
        m_pendingUploads.append(upload.local);
        files->uploadFile(this, upload.remote, upload.local, 0);
    }
    *text = conversion.text;
    if (conversion.refusal == ChatRefusal::Picture)
        return 1;
    if (conversion.refusal == ChatRefusal::Link)
        return 2;
    return 0;
}

void IMUI::sendOneMsg(const QString& content, short toTermId, const QString& toNickname) {
    CMemberMgr* members = getMemberInstance();
    ChatShownMsg copy;
    copy.msgInfo.toTermId = toTermId;
    copy.msgInfo.toNickname = toNickname;
    copy.msgInfo.textColor = 255;
    copy.msgInfo.fontSize = m_fontSize;
    copy.msgInfo.content = content;
    copy.msgInfo.sendTime = getLoginMgrInstance()->getCurrentSvrTime();
    copy.sn = -1;
    copy.fromTermId = members->getMyTermId();
    copy.fromNickname = members->getNicknameById(copy.fromTermId);
    copy.actor = static_cast<unsigned char>(members->getMyActor());
    appendMsg(copy, true, true, true);
    getIMMgrInstance()->sendMsg(imuiSentToEngine(copy.msgInfo), QVariant());
}

void IMUI::reloadPendingPictures() {
    for (const QString& path : m_pendingUploads)
        m_recv->replaceImg(QUrl::fromLocalFile(path).toString());
    m_pendingUploads.clear();
    relayout();
}

void IMUI::relayout() { m_recv->setLineWrapColumnOrWidth(m_recv->lineWrapColumnOrWidth()); }

QList<QTextFrame*> IMUI::rowFrames() const {
    QList<QTextFrame*> rows;
    for (const QPointer<QTextFrame>& frame : m_rowFrames)
        if (frame)
            rows.append(frame);
    return rows;
}

void IMUI::appendMsg(const ChatShownMsg& msg, bool isPending, bool atEnd, bool adjustScroll) {
    QScrollBar* bar = m_recv->verticalScrollBar();
    const int oldValue = bar->value();
    const int oldMax = bar->maximum();
    QTextCursor cursor(m_recv->document());
    cursor.movePosition(atEnd ? QTextCursor::End : QTextCursor::Start);
    // One edit for the whole row: the document lays itself out after each edit, walking every row.
    cursor.beginEditBlock();
    if (chatSpecialKind(msg.fromTermId, msg.msgInfo.content) != ChatSpecialKind::None) {
        insertSpecialMsg(cursor, msg);
    } else {
        QTextCursor status;
        const int rowId = m_nextRowId++;
        QTextFrame* row = insertMsgRow(cursor, msg, isPending, &status, rowId);
        if (isPending) {
            m_pendingRows.insert(rowId, {row, status});
            m_queue.addPending({rowId, msg.msgInfo});
        } else {
            // System lines have no serial number of their own and never take part in paging.
            if (msg.fromTermId != 0)
                m_rowsBySn.insert(msg.sn, {msg.fromTermId, status.charFormat().toImageFormat().name(), row});
            row->setProperty("IsPassed", chatMsgPassed(msg));
            if (atEnd)
                m_rowFrames.append(row);
            else
                m_rowFrames.prepend(row);
        }
    }
    cursor.endEditBlock();
    if (adjustScroll) {
        if (isPending || atEnd)
            bar->setValue(bar->maximum());
        else
            bar->setValue(bar->maximum() + oldValue - oldMax);
    }
}

void IMUI::receiveIMMsgSlot(const Plenova::OutIMMsgInfo& engineMsg) {
    const ChatShownMsg msg = imuiShownFromEngine(engineMsg);
    auto known = m_rowsBySn.constFind(msg.sn);
    if (known != m_rowsBySn.constEnd()) {
        markPassed(*known, msg);
        return;
    }
    const bool own = msg.fromTermId == getMemberInstance()->getMyTermId();
    if (own)
        onSendResult(msg.msgInfo, 0);
    setUnreadCount(m_unreadCount + 1);
    appendMsg(msg, false, true, own);
}

void IMUI::receiveLastMsgSlot(const Plenova::outMsgList& list) {
    if (!list.empty()) {
        setUnreadCount(int(list.size()));
        // The page goes in as one edit (each row above the others would lay out all below it);
        // then the content in view keeps its place.
        QScrollBar* bar = m_recv->verticalScrollBar();
        const int oldValue = bar->value();
        const int oldMax = bar->maximum();
        QTextCursor page(m_recv->document());
        page.beginEditBlock();
        for (const Plenova::OutIMMsgInfo& engineMsg : list) {
            // A message shown already (it arrived while the page was asking) is not drawn twice.
            if (m_rowsBySn.contains(engineMsg.sn))
                continue;
            appendMsg(imuiShownFromEngine(engineMsg), false, false, false);
        }
        page.endEditBlock();
        bar->setValue(bar->maximum() + oldValue - oldMax);
    }
    m_loadMore->setState(chatLoadStateAfter(int(list.size())));
}

void IMUI::onSendResult(const ChatSentMsg& msgInfo, int err) {
    Q_UNUSED(msgInfo);
    const ChatSettleResult result =
        m_queue.settle(err, [](int code) { return confera::engineErrorText(code); });
    const PendingRow row = m_pendingRows.value(result.entry.rowId);
    switch (result.kind) {
    case ChatSettle::Nothing: return;
    case ChatSettle::Settled:
        m_pendingRows.remove(result.entry.rowId);
        m_recv->removeRow(row.rowFrame);
        return;
    case ChatSettle::Resend: setResendState(result.entry.rowId, true); return;
    case ChatSettle::Dropped:
        m_pendingRows.remove(result.entry.rowId);
        m_recv->removeRow(row.rowFrame);
        slot_AddSysMsg2IM(result.failureText);
        return;
    }
}

void IMUI::sendMsgFailSlot(const QString&, const Plenova::InIMMsgInfo& info, PLENOVA_ERR_DEF err,
                           const QVariant&) {
    onSendResult(imuiSentFromEngine(info), int(err));
}

void IMUI::anchorClickedSlot(const QUrl& url) {
    const QString text = url.toString();
    if (chatLinkMayOpen(text)) {
        QDesktopServices::openUrl(QUrl(chatLinkToOpen(text)));
        return;
    }
    if (!chatIsResendLink(text))
        return;
    const int rowId = chatResendRowOf(text);
    const auto entry = m_queue.resend(rowId);
    if (!entry)
        return;
    setResendState(rowId, false);
    getIMMgrInstance()->sendMsg(imuiSentToEngine(entry->msg), QVariant());
}

void IMUI::slot_AddSysMsg2IM(const QString& text) {
    ChatShownMsg msg;
    msg.fromTermId = 0;
    msg.msgInfo.content = text;
    msg.msgInfo.sendTime = getLoginMgrInstance()->getCurrentSvrTime();
    appendMsg(msg, false, true, true);
}

void IMUI::setUnreadCount(int n) {
    m_unreadCount = chatUnreadToShow(isVisible(), n);
    ui_controls::QDataRemindCtrl::instance()->setRemindCount(ui_controls::RemindItemInfo::RemindChat,
                                                             m_unreadCount);
}

bool IMUI::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_send && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const int mode = m_menuCtrlEnter->isChecked() ? kChatSendByCtrlEnter : kChatSendByEnter;
        switch (chatKeyAction(mode, key->key(), int(key->modifiers()), m_sendBtn->isEnabled())) {
        case ChatKeyAction::Send: sendIMMsg(); return true;
        case ChatKeyAction::LineFeed: m_send->textCursor().insertText(QStringLiteral("\n")); return false;
        case ChatKeyAction::PassOn: return false;
        }
    }
    if (watched == m_recv->verticalScrollBar() && e->type() == QEvent::Wheel) {
        if (m_recv->verticalScrollBar()->value() == 0) {
            const int delta = static_cast<QWheelEvent*>(e)->angleDelta().y();
            if (m_wheel.onWheel(m_wheelClock(), delta))
                slot_loadMoreMsg();
        }
        return false;
    }
    if (watched == m_recv->viewport() && e->type() == QEvent::Resize)
        m_loadMore->resize(m_recv->viewport()->width(), m_loadMore->height());
    return QWidget::eventFilter(watched, e);
}

void IMUI::menuEnterClickedSlot() {
    m_menuEnter->setChecked(true);
    m_menuCtrlEnter->setChecked(false);
    qtutil::NBIniDatFile::instance().writeString(QStringLiteral("imSendType"), QStringLiteral("1"),
                                                 QStringLiteral("CFG"));
}

void IMUI::menuCtrlEnterClickedSlot() {
    m_menuCtrlEnter->setChecked(true);
    m_menuEnter->setChecked(false);
    qtutil::NBIniDatFile::instance().writeString(QStringLiteral("imSendType"), QStringLiteral("2"),
                                                 QStringLiteral("CFG"));
}

void IMUI::slot_changeShowVirtualMember() {
    CMemberMgr* members = getMemberInstance();
    members->setShowVirtualMember(!members->getShowVirtualMember());
}

void IMUI::slot_time2SendTestIMMsg() {
    static int sent = 0;
    if (getLoginMgrInstance()->getState() != 2)
        return;
    ++sent;
    m_send->setPlainText(
        QStringLiteral("%1_msg_%2").arg(qtutil::CAppParameterI::instance().getSmName()).arg(sent));
    sendIMMsg();
}

void IMUI::loginSuccessSlot() {
    buildModerationMenu();
    slot_loadMoreMsg();
}

void IMUI::faceBtnClicked(bool checked) {
    if (!checked) {
        if (m_facePicker)
            m_facePicker->close();
        return;
    }
    if (m_facePicker)
        return;
    FaceSelConfig::registerFaceResource();
    auto* picker =
        new FaceWidget(this, m_faceBtn, FaceSelConfig::fromFolder(QStringLiteral(":/Res/FaceImg/QQ/")));
    connect(picker, &FaceWidget::s_faceSelSig, this, &IMUI::faceSelSlot);
    m_facePicker = picker;
}

void IMUI::faceSelSlot(const QString& path) {
    if (path.isEmpty())
        return;
    m_send->insertImg(path);
    m_send->textCursor().insertHtml(
        QStringLiteral("<img src=\"%1\"/>").arg(QUrl::fromLocalFile(path).toString().toHtmlEscaped()));
    m_send->setFocus();
}

bool IMUI::event(QEvent* e) {
    CFileTransfer* files = getFileTransferInstance();
    if (files && e->type() == files->fileFinishEventType()) {
        auto* finished = static_cast<QFileFinishEvent*>(e);
        const QString name = chatSafePictureName(finished->fileName());
        if (name.isEmpty())
            return true;
        QScrollBar* bar = m_recv->verticalScrollBar();
        const int oldValue = bar->value();
        const int oldMax = bar->maximum();
        replaceViewImage(tmpFolder() + QLatin1Char('/') + name);
        if (oldMax - oldValue < 3)
            bar->setValue(bar->maximum());
        else
            bar->setValue(oldValue);
        return true;
    }
    if (e->type() == QEvent::Show)
        setUnreadCount(0);
    return QWidget::event(e);
}

void IMUI::replaceViewImage(const QString& path) {
    m_recv->replaceImg(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    relayout();
}
