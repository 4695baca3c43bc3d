// The live list of the main dialog: the user's lives in the engine's order, filtered by the search
// text, one reusable row each. GUI thread only.
#pragma once

#include <QList>
#include <QWidget>

#include "plenovamgr/MeetingMgr.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace moderon {

// One row: state, subject, creator, and the enter and edit buttons.
class MeetingInfo : public QWidget {
    Q_OBJECT
public:
    MeetingInfo(const MeetingMgr::MeetInfo& info, QWidget* parent);
    void setInfo(const MeetingMgr::MeetInfo& info);
    const MeetingMgr::MeetInfo& info() const { return m_info; }

    QLabel* statusLabel() const { return m_lbStatus; }
    QLabel* titleLabel() const { return m_lbTitle; }
    QLabel* moreInfoLabel() const { return m_lbMoreInfo; }
    QToolButton* editButton() const { return m_btnMeetEdit; }
    QToolButton* enterButton() const { return m_btnIntoMeet; }

public slots:
    void onBtnIntoMeetClicked();
    void slot_btnMeetEdit_clicked();
    void slot_getMeetingOneRsp(const MeetingMgr::MeetInfo& info, const QVariant& cookie);
    void slot_getMeetingOneRsp(const MeetingMgr::MeetInfo& info);

private:
    MeetingMgr::MeetInfo m_info;
    QLabel* m_lbStatus;
    QLabel* m_lbTitle;
    QLabel* m_lbMoreInfo;
    QToolButton* m_btnMeetEdit;
    QToolButton* m_btnIntoMeet;
};

class MeetingInfoList : public QWidget {
    Q_OBJECT
public:
    explicit MeetingInfoList(QWidget* parent = nullptr);
    ~MeetingInfoList() override;

    // Asks the engine for the lives; "Loading..." until the answer.
    void refresh();

    QList<MeetingMgr::MeetInfo> allLives() const { return m_allLives; }
    QList<MeetingMgr::MeetInfo> shownLives() const { return m_shownLives; }
    QList<MeetingInfo*> rows() const { return m_rows; }
    QStackedWidget* pages() const { return m_stackedWidget; }
    QLabel* loadingLabel() const { return m_lbLoading; }
    QLabel* noLiveLabel() const { return m_lbNoLive; }

public slots:
    void slot_getMeetingListRsp(const MeetingMgr::MeetingRsp& rsp, const QVariant& cookie);
    void slot_getMeetingListRsp(const MeetingMgr::MeetingRsp& rsp);
    void slot_getMeetingListEx(PLENOVAMGR_ERR_DEF err, const QVariant& cookie);
    void slot_getMeetingListEx(PLENOVAMGR_ERR_DEF err);
    void slot_searchList(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRows();

    QList<MeetingMgr::MeetInfo> m_allLives;
    QList<MeetingMgr::MeetInfo> m_shownLives;
    QList<MeetingInfo*> m_rows;
    QString m_searchText;
    QStackedWidget* m_stackedWidget;
    QWidget* m_loadPage;
    QWidget* m_listPage;
    QLabel* m_lbLoading;
    QLabel* m_lbNoLive;
    QScrollArea* m_scrollMeetInfos;
    QWidget* m_scrollWidMeetInfos;
    QVBoxLayout* m_rowsLayout;
};

}  // namespace moderon
