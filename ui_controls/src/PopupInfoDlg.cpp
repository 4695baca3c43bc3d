#include "ui_controls/PopupInfoDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

#include "qtutil/CustomTextTable.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/KitSettings.h"
#include "ui_controls/PopupInfoDlgForm.h"
#include "ui_controls/QWidgetMoveHandler.h"
#include "ui_controls/TranslucentBackground.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

constexpr int kBand = 16;    // the margin the pointer is drawn in
constexpr int kCorner = 18;  // corners of the body image
constexpr int kEdgeNear = 40;

const char* pointerImage(int side) {
    switch (side / 2) {
    case 0: return ":/Res/pop_p_left.png";
    case 1: return ":/Res/pop_p_top.png";
    case 2: return ":/Res/pop_p_right.png";
    case 3: return ":/Res/pop_p_down.png";
    default: return nullptr;
    }
}

QPoint pointerPos(int side, int w, int h) {
    switch (side) {
    case 0: return QPoint(0, 28);
    case 1: return QPoint(0, h - 52);
    case 2: return QPoint(28, 0);
    case 3: return QPoint(w - 52, 0);
    case 4: return QPoint(w - 19, 28);
    case 5: return QPoint(w - 19, h - 52);
    case 6: return QPoint(28, h - 19);
    default: return QPoint(w - 52, h - 19);
    }
}

}  // namespace

PopupInfoDlg::PopupInfoDlg(QWidget* owner, QWidget* anchor, HelpInfoTypeDef type)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_form(new PopupInfoDlgForm),
      m_owner(owner),
      m_anchor(anchor),
      m_type(type) {
    setTranslucentBackground(this);
    qRegisterMetaType<HelpInfoTypeDef>("HelpInfoTypeDef");
    qRegisterMetaType<PopCloseDat>("PopupInfoDlg::PopCloseDat");
    if (anchor) {
        setParent(owner, Qt::Tool | Qt::FramelessWindowHint);
        setObjectName(QStringLiteral("PopupInfoDlg_pos"));
        connect(anchor, &QObject::destroyed, this, &PopupInfoDlg::slot_popForDestroyed);
    } else {
        setObjectName(QStringLiteral("PopupInfoDlg_rect"));
    }
    m_form->setupUi(this);
    m_form->operWidget->hide();
    connect(&m_showTimer, &QTimer::timeout, this, &PopupInfoDlg::showTimeout);
    connect(&m_fadeTimer, &QTimer::timeout, this, &PopupInfoDlg::fadeoutTimeout);
    connect(&m_posTimer, &QTimer::timeout, this, &PopupInfoDlg::updateDlgPos);
    connect(m_form->popCloseBtn, &QToolButton::clicked, this, &PopupInfoDlg::slot_closeBtnClicked);
    connect(m_form->next_btn, &QToolButton::clicked, this, &PopupInfoDlg::slot_nextClicked);
    setMinimumSize(242, 132);
    setContentsMargins(kBand, kBand, kBand, kBand);
    const int icon = int(32 * qtutil::getScreenScale());
    m_form->popTitleIcon->setPixmap(productIcon.pixmap(icon, icon));
    m_form->popTitleTxt->setText(productName);
    m_form->notdisplayedNextThisMt->setText(tr("No longer show in this %1").arg(qtutil::getLiveRoleName()));
    if (!anchor)
        new QWidgetMoveHandler(this, this);
}

PopupInfoDlg::~PopupInfoDlg() {
    PopCloseDat report;
    report.counted = true;
    report.next = m_next;
    report.nextCount = m_nextCount;
    report.notNextTime = m_form->notdisplayedNext->isChecked();
    report.notThisMeeting = m_form->notdisplayedNextThisMt->isChecked();
    emit s_closing(m_type, report);
    delete m_form;
}

void PopupInfoDlg::setNotNextTimeVisible(bool visible) {
    m_form->notdisplayedNext->setVisible(visible);
    if (visible)
        m_form->operWidget->show();
}

void PopupInfoDlg::setNotThisMeetingVisible(bool visible) {
    m_form->notdisplayedNextThisMt->setVisible(visible);
    if (visible)
        m_form->operWidget->show();
}

void PopupInfoDlg::setNextCount(int count) {
    m_nextCount = count;
    m_form->next_btn->setVisible(count > 0);
    m_form->next_btn->setText(tr("Next(%1)").arg(count));
    if (count > 0)
        m_form->operWidget->show();
}

void PopupInfoDlg::setCloseVisible(bool visible) { m_form->popCloseBtn->setVisible(visible); }

void PopupInfoDlg::setShowSecs(int seconds) {
    if (seconds > 0) {
        m_showTimer.start(seconds * 1000);
        m_fadeTimer.setProperty("opacity", 100);
        m_fadeTimer.start(seconds * 1000 - 1000);
    } else {
        m_showTimer.stop();
        m_fadeTimer.stop();
    }
}

void PopupInfoDlg::setText(const QString& text) {
    QLabel* label = m_form->PopupInfoLabel;
    label->setText(text);
    // The width the text takes on one line, measured on a label of the same look without wrapping.
    label->ensurePolished();
    QLabel measure;
    measure.setFont(label->font());
    measure.setMargin(label->margin());
    measure.setTextFormat(label->textFormat());
    measure.setText(text);
    const int natural = measure.sizeHint().width();
    int width = 230;
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (natural < 200) {
        label->setAlignment(Qt::AlignCenter);
    } else if (natural >= 1000) {
        width = natural / 4;
    } else if (natural < 260) {
        width = natural;
    }
    label->setFixedWidth(width);
    label->adjustSize();
    adjustSize();
    label->setOpenExternalLinks(true);
}

int PopupInfoDlg::sideFor(const QPoint& c, const QRect& s, bool anchored) {
    if (!anchored)
        return 8;
    const bool upper = c.y() < s.center().y();
    if (c.x() < s.center().x()) {
        if (c.x() - s.left() >= kEdgeNear)
            return upper ? 2 : 6;
        return upper ? 0 : 1;
    }
    if (s.right() - c.x() >= kEdgeNear)
        return upper ? 3 : 7;
    return upper ? 4 : 5;
}

QPoint PopupInfoDlg::positionFor(int side, const QPoint& c, const QSize& size) {
    const int w = size.width();
    const int h = size.height();
    int x = c.x() - w / 2;
    int y = c.y() - h / 2;
    switch (side) {
    case 0:
    case 1: x = c.x() + 2; break;
    case 2:
    case 6: x = c.x() - 40; break;
    case 3:
    case 7: x = c.x() + 40 - w; break;
    case 4:
    case 5: x = c.x() - w - 2; break;
    default: break;
    }
    switch (side) {
    case 0:
    case 4: y = c.y() - 40; break;
    case 1:
    case 5: y = c.y() + 40 - h; break;
    case 2:
    case 3: y = c.y() + 2; break;
    case 6:
    case 7: y = c.y() - h - 2; break;
    default: break;
    }
    return QPoint(x, y);
}

QRect PopupInfoDlg::targetRect(QWidget* owner, QWidget* anchor, const QRect& anchorRect) {
    if (anchor) {
        if (!anchorRect.isEmpty())
            return anchorRect.translated(anchor->mapToGlobal(QPoint(0, 0)));
        return QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    }
    if (!anchorRect.isEmpty())
        return anchorRect;
    QScreen* screen = owner ? owner->screen() : nullptr;
    return (screen ? screen : QGuiApplication::primaryScreen())->geometry();
}

bool PopupInfoDlg::anchorObscured(QWidget* anchor, const QRect& target) {
    if (!anchor)
        return false;
    if (!anchor->isVisible())
        return true;
    for (QWidget* w = QApplication::widgetAt(target.center()); w; w = w->parentWidget()) {
        if (w == anchor)
            return false;
        if (w->isWindow())
            return true;
    }
    return true;
}

void PopupInfoDlg::place() {
    const QRect target = targetRect(m_owner, m_anchor, m_anchorRect);
    const QPoint c = target.center();
    QScreen* screen = QGuiApplication::screenAt(c);
    const QRect s = (screen ? screen : QGuiApplication::primaryScreen())->geometry();
    m_side = sideFor(c, s, m_anchor != nullptr);
    adjustSize();
    QPoint topLeft = positionFor(m_side, c, size());
    if (parentWidget() && !isWindow())
        topLeft = parentWidget()->mapFromGlobal(topLeft);
    move(topLeft);
    if (m_anchor)
        m_posTimer.start(200);
}

void PopupInfoDlg::showEvent(QShowEvent* event) {
    place();
    QWidget::showEvent(event);
}

void PopupInfoDlg::updateDlgPos() {
    place();
    if (anchorObscured(m_anchor, targetRect(m_owner, m_anchor, m_anchorRect)))
        showTimeout();
    else
        update();
}

void PopupInfoDlg::fadeoutTimeout() {
    const int opacity = m_fadeTimer.property("opacity").toInt() - 5;
    m_fadeTimer.setProperty("opacity", opacity);
    setWindowOpacity(opacity / 100.0);
    m_fadeTimer.start(50);
}

void PopupInfoDlg::closeWithNext(bool next) {
    m_next = next;
    m_posTimer.stop();
    hide();
    close();
}

void PopupInfoDlg::showTimeout() { closeWithNext(m_form->next_btn->isVisibleTo(this)); }

void PopupInfoDlg::slot_popForDestroyed() {
    // The anchor is going; the position timer must not look at it any more.
    m_anchor = nullptr;
    showTimeout();
}

void PopupInfoDlg::slot_closeBtnClicked() { closeWithNext(false); }

void PopupInfoDlg::slot_nextClicked() { closeWithNext(true); }

void PopupInfoDlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        setEnabled(true);
    QWidget::changeEvent(event);
}

void PopupInfoDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap body(QStringLiteral(":/Res/pop_bk.png"));
    const int W = width();
    const int H = height();
    const int w = body.width();
    const int h = body.height();
    const int c = kCorner;
    if (!body.isNull()) {
        // Corners, edges and centre of the body, inside the pointer band.
        painter.drawPixmap(QRect(kBand, kBand, c, c), body, QRect(0, 0, c, c));
        painter.drawPixmap(QRect(W - 34, kBand, c, c), body, QRect(w - c, 0, c, c));
        painter.drawPixmap(QRect(kBand, H - 34, c, c), body, QRect(0, h - c, c, c));
        painter.drawPixmap(QRect(W - 34, H - 34, c, c), body, QRect(w - c, h - c, c, c));
        painter.drawPixmap(QRect(34, kBand, W - 68, c), body, QRect(c, 0, w - 36, c));
        painter.drawPixmap(QRect(34, H - 34, W - 68, c), body, QRect(c, h - c, w - 36, c));
        painter.drawPixmap(QRect(kBand, 34, c, H - 68), body, QRect(0, c, c, h - 36));
        painter.drawPixmap(QRect(W - 34, 34, c, H - 68), body, QRect(w - c, c, c, h - 36));
        painter.drawPixmap(QRect(34, 34, W - 68, H - 68), body, QRect(c, c, w - 36, h - 36));
    }
    if (const char* image = pointerImage(m_side))
        painter.drawPixmap(pointerPos(m_side, W, H), QPixmap(QLatin1String(image)));
}

}  // namespace ui_controls
