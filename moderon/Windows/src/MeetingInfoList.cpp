#include "moderon_windows/MeetingInfoList.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "confera_shared/MainLog.h"
#include "moderon_logic/LiveRules.h"
#include "moderon_logic/WebAddress.h"
#include "moderon_windows/DlgEnterLive.h"
#include "moderon_windows/WindowServices.h"
#include "qtutil/CustomTextTable.h"
#include "ui_controls/StyleHelpers.h"

namespace moderon {

namespace {

QIcon liveRowIcon(const char* normal, const char* hover) {
    QIcon icon(QString::fromLatin1(normal));
    icon.addFile(QString::fromLatin1(hover), QSize(), QIcon::Active);
    return icon;
}

}  // namespace

MeetingInfo::MeetingInfo(const MeetingMgr::MeetInfo& info, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrameMeetInfo"));
    // The style sheet stripes the rows.
    setAttribute(Qt::WA_StyledBackground);
    setWindowTitle(QStringLiteral("MeetingInfo"));
    setMinimumHeight(60);
    resize(310, 64);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    verticalLayout->addWidget(widget);
    auto* grid = new QGridLayout(widget);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(0);
    m_lbStatus = new QLabel(widget);
    m_lbStatus->setAlignment(Qt::AlignCenter);
    m_lbTitle = new QLabel(widget);
    m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    titleRow->addWidget(m_lbStatus);
    titleRow->addWidget(m_lbTitle);
    grid->addLayout(titleRow, 0, 0);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 3);
    m_lbMoreInfo = new QLabel(widget);
    m_lbMoreInfo->setObjectName(QStringLiteral("lbMoreInfo"));
    grid->addWidget(m_lbMoreInfo, 1, 0);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(0);
    m_btnMeetEdit = new QToolButton(widget);
    m_btnMeetEdit->setObjectName(QStringLiteral("btnMeetEdit"));
    m_btnMeetEdit->setFocusPolicy(Qt::NoFocus);
    m_btnMeetEdit->setAutoRaise(true);
    m_btnMeetEdit->setToolTip(tr("Edit live info"));
    m_btnMeetEdit->setIcon(liveRowIcon(":/Res/liveEdit.png", ":/Res/liveEdit_hover.png"));
    m_btnMeetEdit->hide();
    m_btnIntoMeet = new QToolButton(widget);
    m_btnIntoMeet->setObjectName(QStringLiteral("btnIntoMeet"));
    m_btnIntoMeet->setFocusPolicy(Qt::NoFocus);
    m_btnIntoMeet->setAutoRaise(true);
    m_btnIntoMeet->setToolTip(tr("Join %1").arg(qtutil::getLiveRoleName()));
    m_btnIntoMeet->setIcon(liveRowIcon(":/Res/intomeet.png", ":/Res/intomeet_hover.png"));
    buttons->addWidget(m_btnMeetEdit);
    buttons->addItem(new QSpacerItem(6, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    buttons->addWidget(m_btnIntoMeet);
    grid->addLayout(buttons, 0, 2, 2, 1);

    connect(m_btnIntoMeet, &QToolButton::clicked, this, &MeetingInfo::onBtnIntoMeetClicked);
    connect(m_btnMeetEdit, &QToolButton::clicked, this, &MeetingInfo::slot_btnMeetEdit_clicked);
    connect(GetMeetingMgr(), &MeetingMgr::s_getMeetingOneRsp, this,
            qOverload<const MeetingMgr::MeetInfo&, const QVariant&>(&MeetingInfo::slot_getMeetingOneRsp));
    setInfo(info);
}

void MeetingInfo::setInfo(const MeetingMgr::MeetInfo& info) {
    m_info = info;
    setToolTip(info.subject);
    const LiveUser user = windowServices().user();
    m_btnMeetEdit->setVisible(canEditLive(user.userType, user.userId, info.creatorId));
    m_lbTitle->setText(m_lbTitle->fontMetrics().elidedText(info.subject, Qt::ElideRight, 130));
    const LiveStatusLook look = liveStatusLook(info.status);
    m_lbStatus->setText(tr(look.text));
    m_lbStatus->setObjectName(QString::fromLatin1(look.objectName));
    ui_controls::repolishWidget(m_lbStatus);
    m_lbMoreInfo->setText(
        m_lbMoreInfo->fontMetrics().elidedText(tr("creator: ") + info.creatorName, Qt::ElideRight, 200));
}

void MeetingInfo::slot_getMeetingOneRsp(const MeetingMgr::MeetInfo& info, const QVariant&) {
    confera::mainLogDebug("get meeting info succeed(meetingID:%d)!", info.id);
    if (info.id != m_info.id)
        return;
    m_info.status = info.status;
    setInfo(m_info);
}

void MeetingInfo::slot_getMeetingOneRsp(const MeetingMgr::MeetInfo& info) {
    slot_getMeetingOneRsp(info, QVariant());
}

void MeetingInfo::onBtnIntoMeetClicked() {
    if (m_btnIntoMeet->isCheckable() && !m_btnIntoMeet->isChecked())
        m_btnIntoMeet->setChecked(true);
    DlgEnterLive dialog(m_info, this);
    dialog.exec();
}

void MeetingInfo::slot_btnMeetEdit_clicked() {
    const LiveUser user = windowServices().user();
    openWebPage(liveEditUrl(windowServices().webUrl(QString::fromLatin1(kLiveCreatePath)), user.account,
                            user.passwordHash, m_info.id));
}

MeetingInfoList::MeetingInfoList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MeetingInfoList"));
    setWindowTitle(QStringLiteral("MeetingInfoList"));
    resize(451, 386);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_stackedWidget = new QStackedWidget(this);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    verticalLayout->addWidget(m_stackedWidget);

    m_loadPage = new QWidget();
    m_loadPage->setObjectName(QStringLiteral("LoadPage"));
    auto* loadLayout = new QVBoxLayout(m_loadPage);
    loadLayout->setSpacing(0);
    loadLayout->setContentsMargins(0, 0, 0, 0);
    m_lbLoading = new QLabel(tr("Loading..."), m_loadPage);
    m_lbLoading->setObjectName(QStringLiteral("lbLoading"));
    m_lbLoading->setMinimumSize(0, 0);
    m_lbLoading->setWordWrap(true);
    m_lbNoLive = new QLabel(m_loadPage);
    m_lbNoLive->setObjectName(QStringLiteral("lbNoLive"));
    loadLayout->addWidget(m_lbLoading);
    loadLayout->addWidget(m_lbNoLive);
    m_stackedWidget->addWidget(m_loadPage);

    m_listPage = new QWidget();
    m_listPage->setObjectName(QStringLiteral("ListPage"));
    auto* listLayout = new QVBoxLayout(m_listPage);
    listLayout->setSpacing(0);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_scrollMeetInfos = new QScrollArea(m_listPage);
    m_scrollMeetInfos->setObjectName(QStringLiteral("scrollMeetInfos"));
    m_scrollMeetInfos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollMeetInfos->setWidgetResizable(true);
    m_scrollWidMeetInfos = new QWidget();
    m_scrollWidMeetInfos->setObjectName(QStringLiteral("scrollWidMeetInfos"));
    auto* scrollLayout = new QVBoxLayout(m_scrollWidMeetInfos);
    scrollLayout->setSpacing(0);
    scrollLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout = new QVBoxLayout();
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    scrollLayout->addLayout(m_rowsLayout);
    scrollLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_scrollMeetInfos->setWidget(m_scrollWidMeetInfos);
    listLayout->addWidget(m_scrollMeetInfos);
    m_stackedWidget->addWidget(m_listPage);
    m_stackedWidget->setCurrentIndex(0);

    m_lbLoading->hide();
    m_lbNoLive->hide();
    qRegisterMetaType<MeetingMgr::MeetingRsp>("MeetingMgr::MeetingRsp");
    qRegisterMetaType<PLENOVAMGR_ERR_DEF>("PLENOVAMGR_ERR_DEF");
    connect(
        GetMeetingMgr(), &MeetingMgr::s_getMeetingRsp, this,
        qOverload<const MeetingMgr::MeetingRsp&, const QVariant&>(&MeetingInfoList::slot_getMeetingListRsp));
    connect(GetMeetingMgr(), &MeetingMgr::s_getMeetingEx, this,
            qOverload<PLENOVAMGR_ERR_DEF, const QVariant&>(&MeetingInfoList::slot_getMeetingListEx));
}

MeetingInfoList::~MeetingInfoList() {
    for (MeetingInfo* row : m_scrollWidMeetInfos->findChildren<MeetingInfo*>())
        row->deleteLater();
    m_rows.clear();
}

void MeetingInfoList::refresh() {
    confera::mainLogDebug("get meeting list");
    m_stackedWidget->setCurrentWidget(m_loadPage);
    m_lbLoading->setText(tr("Loading..."));
    m_lbLoading->show();
    m_lbNoLive->hide();
    GetMeetingMgr()->getMeeting(QVariant());
}

void MeetingInfoList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void MeetingInfoList::slot_getMeetingListRsp(const MeetingMgr::MeetingRsp& rsp, const QVariant&) {
    confera::mainLogDebug("get meeting list succeed(meetingCount:%d)!",
                          static_cast<int>(rsp.meetings.size()));
    m_allLives = rsp.meetings;
    slot_searchList(m_searchText);
}

void MeetingInfoList::slot_getMeetingListRsp(const MeetingMgr::MeetingRsp& rsp) {
    slot_getMeetingListRsp(rsp, QVariant());
}

void MeetingInfoList::slot_getMeetingListEx(PLENOVAMGR_ERR_DEF err, const QVariant&) {
    const QString text = windowServices().errorText(err);
    confera::mainLogWarn("get meeting list failed(%s)", text.toLocal8Bit().constData());
    m_stackedWidget->setCurrentWidget(m_loadPage);
    m_lbLoading->show();
    m_lbNoLive->hide();
    m_lbLoading->setText(tr("get %1 list failed:%2").arg(qtutil::getLiveRoleName(), text));
}

void MeetingInfoList::slot_getMeetingListEx(PLENOVAMGR_ERR_DEF err) {
    slot_getMeetingListEx(err, QVariant());
}

void MeetingInfoList::slot_searchList(const QString& text) {
    QVector<LiveSearchText> texts;
    texts.reserve(m_allLives.size());
    for (const auto& live : m_allLives)
        texts.append({live.subject, live.creatorName});
    m_shownLives.clear();
    for (int index : matchingLives(texts, text))
        m_shownLives.append(m_allLives.at(index));
    m_searchText = text;
    showRows();
}

void MeetingInfoList::showRows() {
    const LiveRowPlan plan = planLiveRows(m_rows.size(), m_shownLives.size());
    for (int i = 0; i < plan.reuse; ++i) {
        m_rows.at(i)->setInfo(m_shownLives.at(i));
        m_rows.at(i)->show();
    }
    for (int i = plan.reuse; i < plan.reuse + plan.create; ++i) {
        auto* row = new MeetingInfo(m_shownLives.at(i), nullptr);
        row->setObjectName(row->objectName() + liveRowSuffix(i));
        m_rowsLayout->addWidget(row);
        m_rows.append(row);
    }
    if (plan.listFace) {
        m_stackedWidget->setCurrentWidget(m_listPage);
        m_lbNoLive->hide();
    }
    for (int i = plan.hideFrom; i < m_rows.size(); ++i)
        m_rows.at(i)->hide();
    if (!plan.listFace) {
        m_stackedWidget->setCurrentWidget(m_loadPage);
        m_lbLoading->hide();
        m_lbNoLive->show();
    }
}

}  // namespace moderon
