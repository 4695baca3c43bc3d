// The meeting chat page: the receive view with its rows, the input with emoticons and pictures,
// sending with its checks and results, history pages, moderation and the export. One per meeting
// window, made by the right bar's chat item. GUI thread.
#pragma once

#include <functional>

#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTextCursor>
#include <QTextFrame>
#include <QWidget>

#include "confera_chat_logic/ChatHistoryRules.h"
#include "confera_chat_logic/ChatRecords.h"
#include "confera_chat_logic/ChatSendQueue.h"
#include "plenova/CIMMgr.h"
#include "plenova/PlenovaTypes.h"

class IMRecvTexthEdit;
class QActionGroup;
class QAction;
class QFile;
class QMenu;
class QToolButton;
class QUrl;
class WidgetLoadMore;
namespace ui_controls {
class IMTexthEdit;
}

class IMUI : public QWidget {
    Q_OBJECT
public:
    explicit IMUI(QWidget* parent = nullptr);
    ~IMUI() override;

    // What the page remembers of a shown message with a serial number: the resource name of its
    // pass mark (a cursor kept for each row would be moved by every edit of the document).
    struct MsgRowRef {
        short fromTermId = 0;
        QString stateIconName;
        QPointer<QTextFrame> rowFrame;
    };

    // Parts, for the right bar and tests.
    IMRecvTexthEdit* recvView() const { return m_recv; }
    ui_controls::IMTexthEdit* sendEdit() const { return m_send; }
    QToolButton* sendButton() const { return m_sendBtn; }
    QToolButton* faceButton() const { return m_faceBtn; }
    QToolButton* settingsButton() const { return m_setBtn; }
    WidgetLoadMore* loadMoreBar() const { return m_loadMore; }
    QMenu* sendModeMenu() const { return m_sendModeMenu; }
    QMenu* moderationMenu() const { return m_moderationMenu; }
    QAction* enterAction() const { return m_menuEnter; }
    QAction* ctrlEnterAction() const { return m_menuCtrlEnter; }
    int unreadCount() const { return m_unreadCount; }
    // Serial numbers of the shown messages, oldest first.
    QList<int> shownSns() const { return m_rowsBySn.keys(); }
    const QMap<int, MsgRowRef>& rowsBySn() const { return m_rowsBySn; }
    // All rows in display order, top first.
    QList<QTextFrame*> rowFrames() const;
    const confera_chat::ChatSendQueue& sendQueue() const { return m_queue; }
    // The monotonic clock of the wheel gesture, in ms (tests replace it).
    void setWheelClock(std::function<qint64()> clock) { m_wheelClock = std::move(clock); }
    // Writes the export to path without asking; false when nothing could be written.
    bool exportTo(const QString& path);
    // Images of the rows by resource name (also those written by the export).
    QImage imageByName(const QString& name) const;

    // Converts the input; 0, 1 (picture refused) or 2 (link refused).
    int textToHtml(QString* text);
    void appendMsg(const confera_chat::ChatShownMsg& msg, bool isPending, bool atEnd, bool adjustScroll);
    void onSendResult(const confera_chat::ChatSentMsg& msgInfo, int err);
    void setUnreadCount(int n);

public slots:
    void receiveIMMsgSlot(const Plenova::OutIMMsgInfo& msg);
    void receiveLastMsgSlot(const Plenova::outMsgList& list);
    void ss_notifyDeleteIMMsg(int sn);
    void ss_notifyClearRecvMsg(short operId);
    void sendMsgFailSlot(const QString& taskId, const Plenova::InIMMsgInfo& info, PLENOVA_ERR_DEF err,
                         const QVariant& cookie);
    void slot_AddSysMsg2IM(const QString& text);
    void actorChangedSlot(short termId, char oldActor, char newActor);
    void optionsChangedSlot();
    void sendIMMsg();
    void loginSuccessSlot();
    void frobidChatSlot();
    void allowChatSlot();
    void imForbidMgrSlot();
    void slot_forbidListInit();
    void slot_notifyIMForbidStatus(short operID, short dstId, bool bForbid);
    void slot_setIMForbidRslt(short dstId, bool bForbid, PLENOVA_ERR_DEF err);
    void ss_deleteImFailed(int sn, PLENOVA_ERR_DEF err);
    void faceBtnClicked(bool checked);
    void menuEnterClickedSlot();
    void menuCtrlEnterClickedSlot();
    void faceSelSlot(const QString& path);
    void anchorClickedSlot(const QUrl& url);
    void slot_changeShowVirtualMember();
    void slot_time2SendTestIMMsg();
    void slot_clearRecvMsg();
    void slot_allMute(bool on);
    void slot_needCheck(bool on);
    void slot_passOneClicked();
    void slot_delOneClicked();
    void slot_loadMoreMsg();
    void slot_exportAllMsg();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct PendingRow {
        QPointer<QTextFrame> rowFrame;
        QTextCursor iconCursor;
    };

    void buildForm();
    void initUI();
    void connectEngine();
    void loadImages();
    void addImageResources();
    bool checkForbidden();
    void sendOneMsg(const QString& content, short toTermId, const QString& toNickname);
    void reloadPendingPictures();
    QTextFrame* insertMsgRow(QTextCursor& cursor, const confera_chat::ChatShownMsg& msg, bool isPending,
                             QTextCursor* statusCursor, int rowId);
    void insertSpecialMsg(QTextCursor& cursor, const confera_chat::ChatShownMsg& msg);
    QString msgToHtml(const QString& text);
    void markPassed(const MsgRowRef& ref, const confera_chat::ChatShownMsg& msg);
    void setResendState(int rowId, bool on);
    void replaceViewImage(const QString& path);
    void relayout();
    void buildModerationMenu();
    void removeRowsOfSenders(const QSet<short>& ids);
    void removeRowFrame(QTextFrame* frame);
    void clearView();
    bool saveMsgToFile(QFile& file, const QString& pictureFolder, const QString& fragment);
    QImage makeTagImage(const QString& text) const;
    QImage makeRoleBadge(const QString& text) const;
    QImage makeRewardCard(const QString& title, const QString& detail) const;
    void showTip(QWidget* at, const QString& text);
    QString tmpFolder() const;

    IMRecvTexthEdit* m_recv;
    ui_controls::IMTexthEdit* m_send;
    QToolButton* m_sendBtn;
    QToolButton* m_faceBtn;
    QToolButton* m_setBtn;
    WidgetLoadMore* m_loadMore;
    QMenu* m_sendModeMenu;
    QAction* m_menuEnter;
    QAction* m_menuCtrlEnter;
    QMenu* m_moderationMenu = nullptr;
    QPointer<QWidget> m_facePicker;

    confera_chat::ChatSendQueue m_queue;
    QHash<int, PendingRow> m_pendingRows;
    int m_nextRowId = 1;
    QMap<int, MsgRowRef> m_rowsBySn;
    QList<QPointer<QTextFrame>> m_rowFrames;
    QStringList m_pendingUploads;
    int m_unreadCount = 0;
    int m_fontSize = 9;
    confera_chat::ChatWheelGesture m_wheel;
    std::function<qint64()> m_wheelClock;
    QString m_waitingName;

    QImage m_placeholder;
    QImage m_hostHead;
    QImage m_memberHead;
    QImage m_hostBadge;
    QImage m_passIcon;
    QImage m_resendBadge;
};
