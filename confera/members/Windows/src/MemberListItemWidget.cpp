#include "confera_members_windows/MemberListItemWidget.h"

#include <limits>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QPointer>

#include "confera_members_logic/MemberEngineView.h"
#include "confera_members_logic/MemberListRules.h"
#include "confera_members_windows/MemberList.h"
#include "confera_members_windows/QMemberMenu.h"
#include "confera_services/MemberMenuActions.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "ui_MemberListItemUI.h"
#include "ui_controls/KWidgetFlashCtrl.h"
#include "ui_controls/WidgetFlashDef.h"
#include "ui_controls/WidgetVisableFlashDef.h"
#include "ui_controls/popMenuCtrl.h"
#include "ui_controls/TranslucentBackground.h"

namespace {

constexpr int kRowQuickMenuCloseDelayMs = 10;
// The network hint flashes until its state clears.
constexpr int kRowEndlessFlash = std::numeric_limits<int>::max() / 2;

// The plain text as a tool tip that shows it as typed.
QString memberRowPlainToolTip(const QString& text) {
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

}  // namespace

MemberListItemWidget::MemberListItemWidget(QWidget* parent)
    : QWidget(parent), m_ui(new Ui::MemberListItemUI) {
    m_ui->setupUi(this);
    m_ui->mb_netMsglabel->hide();
    m_ui->mb_phoneBtn->hide();
    m_ui->widgetVideo->hide();
    for (QWidget* part :
         {static_cast<QWidget*>(m_ui->mb_audioBtn), static_cast<QWidget*>(m_ui->mb_audioLabel),
          static_cast<QWidget*>(m_ui->mb_videoBtn), static_cast<QWidget*>(m_ui->mb_videoLabel)})
        part->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_ui->mb_audioBtn->hide();
    m_ui->mb_videoBtn->hide();
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &MemberListItemWidget::slot_autoPopMenu);
    connect(m_ui->mb_audioBtn, &QToolButton::clicked, this, &MemberListItemWidget::slot_audioClicked);
    connect(m_ui->mb_videoBtn, &QToolButton::clicked, this, &MemberListItemWidget::slot_videoClicked);
    connect(m_ui->mb_phoneBtn, &QToolButton::clicked, this, &MemberListItemWidget::slot_callClicked);
    m_ui->widgetName->installEventFilter(this);
}

MemberListItemWidget::~MemberListItemWidget() {
    for (QWidget* part :
         {static_cast<QWidget*>(m_ui->mb_netMsglabel), static_cast<QWidget*>(m_ui->mb_audioBtn)})
        ui_controls::KWidgetFlashCtrl::instance()->stopFlash(part);
    delete m_ui;
}

void MemberListItemWidget::setMemberId(short id) {
    if (id != m_memberId) {
        // A recycled row starts without the former member's hint and alert.
        setNetBad(false, false);
        flashPart(MemberList::PartAudio, false);
    }
    m_memberId = id;
    m_ui->widgetMic->hide();
}

bool MemberListItemWidget::isMe() const {
    return m_memberId != 0 && m_memberId == getMemberInstance()->getMyTermId();
}

QString MemberListItemWidget::displayName(short id) {
    const MemberLocalData* record = id ? getMemberInstance()->getMemberInfo(id) : nullptr;
    if (!record)
        return QString();
    const bool me = id == getMemberInstance()->getMyTermId();
    return confera_members::memberDisplayName(QString::fromStdString(record->member.name), me,
                                              record->member.roleBits);
}

void MemberListItemWidget::updateName(const MemberLocalData* record) {
    if (!record)
        return;
    const bool me = isMe();
    const QString text = confera_members::memberDisplayName(QString::fromStdString(record->member.name), me,
                                                            record->member.roleBits);
    QLabel* label = m_ui->mb_nicknameLabel;
    QFont font = label->font();
    font.setBold(me);
    label->setFont(font);
    label->setToolTip(memberRowPlainToolTip(text));
    label->setText(QFontMetrics(font).elidedText(text, Qt::ElideMiddle, kNameElideWidth));
}

void MemberListItemWidget::setRoleIcon(const QString& path) {
    QLabel* label = m_ui->mb_iconLabel;
    const QPixmap picture(path);
    label->setPixmap(picture.isNull()
                         ? QPixmap()
                         : picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void MemberListItemWidget::setAudioIcon(const QString& path) {
    m_ui->mb_audioBtn->setIcon(QIcon(path));
    m_ui->mb_audioLabel->setPixmap(QPixmap(path));
}

void MemberListItemWidget::setVideoIcon(const QString& path) {
    m_ui->mb_videoBtn->setIcon(QIcon(path));
    m_ui->mb_videoLabel->setPixmap(QPixmap(path));
}

void MemberListItemWidget::setAudioTip(const QString& text) { m_ui->mb_audioBtn->setToolTip(text); }

void MemberListItemWidget::setVideoTip(const QString& text) { m_ui->mb_videoBtn->setToolTip(text); }

void MemberListItemWidget::showAudioButton(bool show) {
    m_ui->mb_audioLabel->setVisible(!show);
    m_ui->mb_audioBtn->setVisible(show);
}

void MemberListItemWidget::showVideoButton(bool show) {
    m_ui->mb_videoLabel->setVisible(!show);
    m_ui->mb_videoBtn->setVisible(show);
}

QWidget* MemberListItemWidget::partWidget(int index) const {
    switch (index) {
    case MemberList::PartIcon: return m_ui->mb_iconLabel;
    case MemberList::PartName: return m_ui->mb_nicknameLabel;
    case MemberList::PartPhone: return m_ui->mb_phoneBtn;
    case MemberList::PartAudio: return m_ui->mb_audioBtn;
    case MemberList::PartVideo: return m_ui->mb_videoBtn;
    case MemberList::PartNet: return m_ui->mb_netMsglabel;
    default: return nullptr;
    }
}

QWidget* MemberListItemWidget::partContainer(int index) const {
    switch (index) {
    case MemberList::PartAudio: return m_ui->widgetMic;
    case MemberList::PartVideo: return m_ui->widgetVideo;
    default: return partWidget(index);
    }
}

void MemberListItemWidget::setNetBad(bool bad, bool wireless) {
    if (bad == m_netBad)
        return;
    m_netBad = bad;
    QLabel* hint = m_ui->mb_netMsglabel;
    if (!bad) {
        ui_controls::KWidgetFlashCtrl::instance()->stopFlash(hint);
        hint->hide();
        m_ui->mb_nicknameLabel->show();
        return;
    }
    hint->setText(confera_members::memberNetBadText(wireless));
    auto* def = new ui_controls::WidgetVisableFlashDef(true);
    def->setPartner(m_ui->mb_nicknameLabel);
    def->setFlashCount(kRowEndlessFlash, true)->setOnTime(kNetHintOnMs)->setOffTime(kNetHintOffMs);
    ui_controls::KWidgetFlashCtrl::instance()->startFlash(hint, def, true);
}

void MemberListItemWidget::flashPart(int index, bool on) {
    QWidget* part = partWidget(index);
    if (!part)
        return;
    auto* flash = ui_controls::KWidgetFlashCtrl::instance();
    if (!on) {
        flash->stopFlash(part);
        return;
    }
    const QString style =
        ui_controls::makeColorStyle(part, QColor(224, 153, 72, 255), QStringLiteral("background-color"));
    auto* def = new ui_controls::WidgetFlashDef(style, true);
    def->setFlashCount(3, true);
    flash->startFlash(part, def, true);
}

void MemberListItemWidget::slot_audioClicked() { emit s_audioClicked(m_memberId); }

void MemberListItemWidget::slot_videoClicked() { emit s_videoClicked(m_memberId); }

void MemberListItemWidget::slot_callClicked() { emit s_callClicked(m_memberId); }

void MemberListItemWidget::enterEvent(QEvent* event) {
    QWidget::enterEvent(event);
    if (!QMemberMenu::current())
        emit s_selectChanged(m_memberId, true);
}

void MemberListItemWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (!QMemberMenu::current() && !ui_controls::popMenuCtrl::current(m_memberId))
        emit s_selectChanged(m_memberId, false);
}

void MemberListItemWidget::slot_autopopMenuClosed() {
    if (!QMemberMenu::current())
        emit s_selectChanged(m_memberId, false);
}

void MemberListItemWidget::slot_rightKeyMenuClosed() {
    if (sender() && sender() == QMemberMenu::current())
        emit s_selectChanged(m_memberId, false);
}

bool MemberListItemWidget::pointerInNameArea() const {
    const QWidget* area = m_ui->widgetName;
    return QRect(area->mapToGlobal(QPoint(0, 0)), area->size()).contains(QCursor::pos());
}

bool MemberListItemWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->widgetName) {
        if (event->type() == QEvent::Enter && pointerInNameArea()) {
            if (qobject_cast<ui_controls::popMenuCtrl*>(QApplication::activePopupWidget()))
                slot_autoPopMenu();
            else
                m_hoverTimer.start(kHoverMs);
        } else if (event->type() == QEvent::Leave) {
            m_hoverTimer.stop();
            if (!pointerInNameArea())
                QTimer::singleShot(kRowQuickMenuCloseDelayMs, this,
                                   &MemberListItemWidget::slot_delayCloseAutoPopMenu);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MemberListItemWidget::slot_delayCloseAutoPopMenu() { ui_controls::popMenuCtrl::closeFor(m_memberId); }

void MemberListItemWidget::slot_autoPopMenu() {
    m_hoverTimer.stop();
    if (confera_members::consultationBrand() || QMemberMenu::current() ||
        ui_controls::popMenuCtrl::current(m_memberId))
        return;
    if (!confera_members::takeQuickMenuTurn())
        return;
    QMenu actions(this);
    ui_controls::setTranslucentBackground(&actions);
    addMemberMenuActions(&actions, m_memberId);
    ui_controls::popMenuCtrl* quick = ui_controls::popMenuCtrl::showMenu(
        m_memberId, actions.actions(), MemberList::current(), true, ui_controls::popMenuCtrl::KindNickname);
    if (!quick)
        return;
    connect(quick, &ui_controls::popMenuCtrl::s_closing, this, &MemberListItemWidget::slot_autopopMenuClosed);
    connect(quick, &ui_controls::popMenuCtrl::s_showRKeyMenu, this,
            &MemberListItemWidget::slot_showRightKeyMenu, Qt::QueuedConnection);
}

void MemberListItemWidget::contextMenuEvent(QContextMenuEvent* event) {
    slot_showRightKeyMenu(m_memberId, event->globalPos());
}

void MemberListItemWidget::slot_showRightKeyMenu(short id, QPoint globalPos) {
    if (id != m_memberId || id == 0)
        return;
    m_hoverTimer.stop();
    ui_controls::popMenuCtrl::closeCurrent();
    emit s_selectChanged(id, true);
    QMemberMenu* menu = QMemberMenu::create(this);
    connect(menu, &QMenu::aboutToHide, this, &MemberListItemWidget::slot_rightKeyMenuClosed);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addMemberMenuActions(menu, id);
    menu->exec(globalPos);
}
