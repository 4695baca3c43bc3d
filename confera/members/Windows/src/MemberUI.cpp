#include "confera_members_windows/MemberUI.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "MemberListRows.h"
#include "confera_members_logic/MemberActions.h"
#include "confera_members_logic/MemberPageLogic.h"
#include "confera_members_logic/OpenMicWarning.h"
#include "confera_members_windows/MemberList.h"
#include "confera_members_windows/QMemberMenu.h"
#include "confera_members_windows/applyDemoDlg.h"
#include "confera_services/MemberMenuActions.h"
#include "confera_services/MemberPageServices.h"
#include "confera_services/MemberStatusOpener.h"
#include "confera_services/RollCallOpener.h"
#include "confera_services/UIInterface.h"
#include "confera_services/VoiceProblemPrompts.h"
#include "plenova/Plenova.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/CToolTip.h"
#include "ui_controls/NBInputBox.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/PopupInfoControl.h"
#include "ui_controls/QFindEdit.h"
#include "ui_controls/popMenuCtrl.h"

using confera_members::MemberActions;
using confera_members::MemberPageLogic;
using ui_controls::NBMsgBox;

namespace {

int scaledPixels(int designPixels) { return static_cast<int>(designPixels * qtutil::getScreenScale()); }

// The search box's magnifier, drawn rather than shipped.
QPixmap memberSearchGlass(int side) {
    QPixmap glass(side, side);
    glass.fill(Qt::transparent);
    QPainter p(&glass);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(140, 140, 140), qMax(1.5, side / 10.0)));
    const qreal r = side * 0.3;
    p.drawEllipse(QPointF(side * 0.42, side * 0.42), r, r);
    p.drawLine(QPointF(side * 0.64, side * 0.64), QPointF(side * 0.92, side * 0.92));
    return glass;
}

// A box whose text holds members' names as typed: shown as plain text, never as markup.
int memberPageBox(QWidget* parent, int icon, const QString& title, const QString& text, int buttons,
                  int defaultButton, int seconds) {
    NBMsgBox box(parent, title, text, buttons);
    box.messageLabel()->setTextFormat(Qt::PlainText);
    box.setIcon(icon);
    box.setDefaultButton(defaultButton, seconds);
    return box.exec();
}

}  // namespace

MemberUI::MemberUI(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MemberClass"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_findWidget = new QWidget(this);
    m_findWidget->setObjectName(QStringLiteral("findWidget"));
    m_findWidget->setFixedHeight(scaledPixels(40));
    auto* findRow = new QHBoxLayout(m_findWidget);
    m_findEdit = new ui_controls::QFindEdit(m_findWidget);
    m_findEdit->setObjectName(QStringLiteral("findEdit"));
    findRow->addWidget(m_findEdit);
    page->addWidget(m_findWidget);
    m_layoutMember = new QVBoxLayout();
    m_layoutMember->setObjectName(QStringLiteral("layoutMember"));
    page->addLayout(m_layoutMember);

    m_list = new MemberList(this);
    m_list->setObjectName(QStringLiteral("member_table"));
    m_layoutMember->addWidget(m_list);
    m_rows = std::make_unique<MemberListRows>(m_list);
    m_logic = new MemberPageLogic(*m_rows, *this, confera_members::OpenMicWarning::processWide(), this);
    m_actions = new MemberActions(*this, this);

    initUi();
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    initSearchIcon();
    if (MemberPageServices::instance().makeVoiceProblemPrompts)
        m_voice = MemberPageServices::instance().makeVoiceProblemPrompts(this);
    m_toolTip = new ui_controls::CToolTip(this);
    m_toolTip->setFixedSize(scaledPixels(180), scaledPixels(50));
    m_toolTip->hide();
    initPressureTest();
}

MemberUI::~MemberUI() = default;

void MemberUI::initUi() {
    initActions();
    searchPlaceholderChanged(MemberPageLogic::searchPlaceholder(0));
    m_logic->connectEngine();
    m_actions->connectEngine();
    connect(m_list, &MemberList::s_audioClicked, this,
            [this](short termId, MemberList::BTN_JOBDEF job) { m_actions->audioBtnClick(termId, job); });
    connect(m_list, &MemberList::s_countChanged, m_logic, &MemberPageLogic::memberCountChanged);
    connect(m_list, &MemberList::s_memberChanged, this, &MemberUI::slot_memberChanged);
    connect(m_list, &QWidget::customContextMenuRequested, this, &MemberUI::contextMenuSlot);
    connect(m_findEdit, &ui_controls::QFindEdit::s_findFinished, this, &MemberUI::findFinishedSlot);
    connect(m_findEdit, &ui_controls::QFindEdit::s_addMenber, this, &MemberUI::findFinishedSlot);
    CMemberMgr* members = getMemberInstance();
    connect(members, qOverload<const QString&>(&CMemberMgr::s_serverNotifyUpdate), this,
            [](const QString& text) {
                if (MemberPageServices::instance().showServerNoticeText)
                    MemberPageServices::instance().showServerNoticeText(text);
            });
    connect(members, qOverload<int>(&CMemberMgr::s_serverNotifyUpdate), this, [](int code) {
        if (MemberPageServices::instance().showServerNoticeCode)
            MemberPageServices::instance().showServerNoticeCode(code);
    });
}

void MemberUI::initActions() {
    // Each action is connected on its own: the shell keeps some of them in an exclusive group of
    // its own, which a group here would take them out of.
    MemberPageServices& services = MemberPageServices::instance();
    for (int id : MemberActions::groupActionIds()) {
        QAction* action = nullptr;
        if (MemberActions::isMeetingAction(id))
            action = services.meetAction ? services.meetAction(id) : nullptr;
        else
            action = services.memberAction ? services.memberAction(id, -1) : nullptr;
        if (action)
            connect(action, &QAction::triggered, this, [this, action] { onTriggered(action); });
    }
}

void MemberUI::initSearchIcon() {
    auto* icon = new QLabel(m_findEdit);
    const int side = scaledPixels(19);
    icon->setPixmap(memberSearchGlass(side));
    icon->setFixedSize(side, side);
    auto* row = new QHBoxLayout(m_findEdit);
    row->setContentsMargins(scaledPixels(3), scaledPixels(3), 0, scaledPixels(3));
    row->addWidget(icon);
    row->addStretch();
    m_findEdit->setTextMargins(scaledPixels(24), 0, 0, 0);
}

void MemberUI::initPressureTest() {
    qtutil::NBIniDatFile& settings = qtutil::NBIniDatFile::instance();
    if (settings.readInt(QStringLiteral("TESTING"), 0, QStringLiteral("PRESSURE_TEST")) == 0)
        return;
    const double rate =
        settings.readString(QStringLiteral("MICOPENRATE"), QStringLiteral("PRESSURE_TEST")).toDouble();
    if (rate <= 0.001)
        return;
    m_micTestTimer = new QTimer(this);
    connect(m_micTestTimer, &QTimer::timeout, this, &MemberUI::slot_time2OpenCloseMic);
    m_micTestTimer->start(static_cast<int>(1000 / rate));
}

void MemberUI::slot_time2OpenCloseMic() {
    if (getLoginMgrInstance()->getState() != 2)
        return;
    const short me = getMemberInstance()->getMyTermId();
    const int status = getMemberInstance()->getAudioStatus(me);
    if (status == 0 || status == 1)
        return;
    if (status == 2)
        getAudioMgrInstance()->openMic(me);
    else
        getAudioMgrInstance()->closeMic(me);
}

QWidget* MemberUI::dialogParent() {
    UIInterface* ui = UIInterface::instance();
    QWidget* main = ui ? ui->mainWidget() : nullptr;
    return main ? main : this;
}

void MemberUI::onTriggered(QAction* action) {
    const int id = action->data().toInt();
    const short termId = static_cast<short>(action->property("extLstTermID").toInt());
    m_actions->run(id, termId, action->isChecked());
}

void MemberUI::contextMenuSlot(const QPoint& pos) {
    QListWidgetItem* item = m_list->itemAt(pos);
    if (!item)
        return;
    ui_controls::popMenuCtrl::setMenusEnabled(false);
    ui_controls::popMenuCtrl::closeCurrent();
    const short termId = m_list->termIdOfItem(item);
    QPointer<QMemberMenu> menu = QMemberMenu::create(this);
    addMemberMenuActions(menu, termId);
    menu->exec(QCursor::pos());
    ui_controls::popMenuCtrl::setMenusEnabled(true);
    if (menu)
        menu->deleteLater();
}

void MemberUI::findFinishedSlot(const QString& name) {
    const short termId = m_list->termIdByName(name);
    if (termId > 0)
        m_list->selectMember(termId);
    else
        m_findEdit->selectAll();
}

void MemberUI::slot_memberChanged(const QString& name, short, int kind) {
    QStringList& words = m_findEdit->candidates();
    if (kind == 0)
        words.clear();
    else if (kind == 1)
        words.removeAll(name);
    else if (kind == 2)
        words.append(name);
}

void MemberUI::memberTitleChanged() { emit s_memberTitleChanged(false); }

void MemberUI::memberEventNeedDeal() { emit s_memberEventNeedDeal(); }

void MemberUI::requestHelpBubble(int type, const QString& text, int seconds) {
    ui_controls::PopupInfoDat request(this, type, false);
    request.setText(text);
    if (seconds >= 0)
        request.setShowSecs(seconds);
    ui_controls::PopupInfoControl::instance()->showPopInfo(request);
}

void MemberUI::makePopInfo(int type) { ui_controls::PopupInfoControl::instance()->makeAPopInfo(type); }

void MemberUI::endHelpBubble(int type) { ui_controls::PopupInfoControl::instance()->usrOperated(type); }

void MemberUI::tipTooManyMics() {
    if (m_voice)
        m_voice->tipTooManyMics();
}

void MemberUI::stopVoiceCheck() {
    if (m_voice)
        m_voice->stopCheck();
}

bool MemberUI::showHowlingTip(short termId, const QString& text) {
    MemberList* list = MemberList::current();
    auto* button =
        qobject_cast<QToolButton*>(list ? list->partWidgetOfMember(termId, MemberList::PartAudio) : nullptr);
    if (!button)
        return false;
    ui_controls::ToolTipStyle style;
    style.arrowSize = QSize(20, 10);
    style.showTime = 2500;
    m_toolTip->setTipStyle(style);
    m_toolTip->showAt(button, text);
    return true;
}

void MemberUI::refreshLockActions() {
    MemberPageServices& services = MemberPageServices::instance();
    if (services.meetAction) {
        services.meetAction(79);
        services.meetAction(80);
    }
}

void MemberUI::runCheckIn(short starter, int seconds) {
    confera::RollCallOpener::runCheckIn(dialogParent(), starter, seconds);
}

void MemberUI::hideSearchBar() { m_findWidget->hide(); }

void MemberUI::searchPlaceholderChanged(const QString& text) { m_findEdit->setPlaceholderText(text); }

int MemberUI::question(const QString& title, const QString& text, int buttons) {
    return memberPageBox(this, NBMsgBox::Question, title, text, buttons, 0, -1);
}

void MemberUI::information(const QString& title, const QString& text) {
    memberPageBox(this, NBMsgBox::Information, title, text, NBMsgBox::Ok, 0, -1);
}

void MemberUI::warning(const QString& title, const QString& text) {
    memberPageBox(this, NBMsgBox::Warning, title, text, NBMsgBox::Ok, 0, -1);
}

void MemberUI::timedWarning(const QString& title, const QString& text, int seconds) {
    memberPageBox(this, NBMsgBox::Warning, title, text, NBMsgBox::Ok, NBMsgBox::Ok, seconds);
}

bool MemberUI::askPassword(const QString& title, const QString& label, QString& text) {
    return ui_controls::NBInputBox::getText(text, this, title, label, QLineEdit::Password);
}

bool MemberUI::askNickname(const QString& current, QString& text) {
    bool ok = false;
    text = QInputDialog::getText(this, tr("Change nickname"), tr("New nickname:"), QLineEdit::Normal, current,
                                 &ok, Qt::Dialog | Qt::WindowCloseButtonHint);
    return ok;
}

void MemberUI::showTextTip(const QString& text) {
    ui_controls::PopupInfoControl::instance()->showTextPopup(dialogParent(), nullptr, text, 3);
}

void MemberUI::triggerMemberAction(int id, short termId) {
    MemberPageServices& services = MemberPageServices::instance();
    if (QAction* action = services.memberAction ? services.memberAction(id, termId) : nullptr)
        action->trigger();
}

QString MemberUI::memberActionText(int id, short termId) {
    MemberPageServices& services = MemberPageServices::instance();
    QAction* action = services.memberAction ? services.memberAction(id, termId) : nullptr;
    return action ? action->text() : QString();
}

void MemberUI::showMemberStatus(short termId) { confera::MemberStatusOpener::showMemberStatus(this, termId); }

void MemberUI::openRollCall() { confera::RollCallOpener::openRollCall(dialogParent()); }

void MemberUI::openNotice() { confera::RollCallOpener::openNotice(dialogParent()); }

void MemberUI::showApplyDemo(short applicant) { applyDemoDlg::instance(applicant, this)->show(); }
