/*
 * Builds the side bar with a chat tab and a members tab, and keeps the number of member rows in
 * the members tab's title. Each tab holds a RightBarItem, a thin frame whose layout takes the page
 * that a page opener creates. Login, a member entering and a member leaving lead to
 * updateMemberTitle(), which counts again from the engine's records, so there is no running total
 * to keep in step. Callers share one bar through instance().
 */
#include "confera_members_windows/RightBar.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "confera_members_logic/MemberListRules.h"
#include "confera_services/ChatPageOpener.h"
#include "confera_services/MembersPageOpener.h"
#include "plenova/Plenova.h"
#include "ui_controls/CTabWidget.h"

Q_DECLARE_METATYPE(RightBarItem*)

namespace {

const char kRightBarStyle[] = "rightBarItem{\n\t\n\tbackground-color: rgb(0, 0, 255);\n}";

}  // namespace

RightBarItem::RightBarItem(int type, QWidget* parent) : QWidget(parent), m_type(type) {
    qRegisterMetaType<RightBarItem*>("RightBarItem");
    setObjectName(QStringLiteral("rightBarItem"));
    resize(379, 159);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setStyleSheet(QLatin1String(kRightBarStyle));
    setWindowTitle(QStringLiteral("Form"));
    m_pageLayout = new QVBoxLayout(this);
    m_pageLayout->setObjectName(QStringLiteral("pageLayout"));
    m_pageLayout->setSpacing(0);
    m_pageLayout->setContentsMargins(0, 0, 0, 0);
}

// A null page is skipped; the tab is then still there, with nothing in it.
void RightBarItem::setPage(QWidget* page) {
    if (page)
        m_pageLayout->addWidget(page);
}

MemberItem::MemberItem(int type, QWidget* parent) : RightBarItem(type, parent) {
    // The base constructor has already set the name rightBarItem; this one replaces it.
    setObjectName(QStringLiteral("memberPage"));
    m_page = MembersPageOpener::create(this);
    setPage(m_page);
}

ImItem::ImItem(int type, QWidget* parent) : RightBarItem(type, parent) {
    setObjectName(QStringLiteral("communionPage"));
    m_page = ChatPageOpener::create(this);
    setPage(m_page);
}

RightBar* RightBar::instance() {
    // A dialog that held the bar takes it along when it goes; the next call makes a new one.
    static QPointer<RightBar> bar;
    if (!bar)
        bar = new RightBar(nullptr);
    return bar;
}

RightBar::RightBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RightBar"));
    resize(280, 396);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setStyleSheet(QLatin1String(kRightBarStyle));
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* barWidget = new QWidget(this);
    barWidget->setObjectName(QStringLiteral("rightBarWidget"));
    barWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    outer->addWidget(barWidget);
    auto* ly = new QHBoxLayout(barWidget);
    ly->setObjectName(QStringLiteral("ly"));
    ly->setSpacing(0);
    ly->setContentsMargins(0, 0, 0, 0);
    // initUi() creates m_tabs, so it has to run before the tab widget goes into the layout, which
    // also moves it from this widget to barWidget.
    initUi();
    ly->addWidget(m_tabs);

    connect(getLoginMgrInstance(), &CLoginMgr::s_loginSuccess, this, &RightBar::slot_loginSuccess);
    connect(getMemberInstance(), &CMemberMgr::s_entered, this, &RightBar::slot_entered);
    connect(getMemberInstance(), &CMemberMgr::s_left, this, &RightBar::slot_left);
}

// updateMemberTitle() addresses its tab by RightBarItem::MembersItem, so the order of the addTab()
// calls has to match that enum's values. The title stays a plain "Members" until one of the
// connected signals arrives.
void RightBar::initUi() {
    m_tabs = new ui_controls::CTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("rightBarTab"));
    m_chatItem = new ImItem(RightBarItem::ChatItem, this);
    m_tabs->addTab(m_chatItem, tr("Chat"));
    m_memberItem = new MemberItem(RightBarItem::MembersItem, this);
    m_tabs->addTab(m_memberItem, tr("Members"));
}

// Starts from the engine's full records and leaves the counting to memberRowCount(). Two computer
// members and a telephone bound to one of them give "Members (2)".
void RightBar::updateMemberTitle() {
    // The members the list shows: a telephone bound to a computer member is one of its rows.
    QList<confera_members::MemberFacts> visible;
    for (const MemberLocalData& record : getMemberInstance()->getAllMembers(true)) {
        confera_members::MemberFacts facts;
        facts.known = true;
        facts.id = record.member.termID;
        facts.boundId = record.member.bindTermID;
        facts.termType = record.member.termType;
        visible.append(facts);
    }
    m_tabs->setTabText(RightBarItem::MembersItem,
                       tr("Members (%1)").arg(confera_members::memberRowCount(visible)));
}

void RightBar::slot_loginSuccess() { updateMemberTitle(); }

// The arguments are not needed, because the count is taken afresh.
void RightBar::slot_entered(short, bool) { updateMemberTitle(); }

void RightBar::slot_left(short, const Plenova::Member&, const std::string&) { updateMemberTitle(); }
