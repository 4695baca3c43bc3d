/*
 * Draws the frame, shapes its window to the drawn parts and turns mouse drags into new frame
 * geometry. One set of rectangles from the share area rules gives both the mask and the painted
 * region, so what is seen and what takes the mouse agree. A press records the pointer, the region
 * hit and the geometry; each move computes the frame from that record and then emits the inner
 * area. The hint shares this cycle: showing the frame raises it, hiding the frame or a first
 * resize takes it down.
 */
#include "confera_share_windows/CShareAreaDlg.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include "confera_share_logic/ShareAreaRules.h"
#include "qtutil/NBIniDatFile.h"
#include "ui_controls/CToolTip.h"

namespace {

const QString kShareInfoKey = QStringLiteral("showShareInfo");
const QString kShareInfoSection = QStringLiteral("CFG");

QRegion shareAreaPaintRegion(const QSize& size) {
    QRegion region;
    for (const QRect& r : confera::shareAreaPaintRects(size))
        region += r;
    return region;
}

}  // namespace

CShareAreaDlg::CShareAreaDlg(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint),
      m_tip(new ui_controls::CToolTip(nullptr)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    const QRect desktop = QApplication::desktop()->geometry();
    // 1920 x 1080 gives about 1.78; the cast matters, as whole-number division would give 1. With
    // an empty desktop the 16:9 default stays and nothing is divided by zero.
    if (desktop.width() > 0 && desktop.height() > 0)
        m_ratio = double(desktop.width()) / desktop.height();
    // Depends on the ratio, so it is set after it. mouseMoveEvent hands this same minimum to the
    // drag rules.
    setMinimumSize(confera::shareAreaMinimumSize(m_ratio));

    m_tip->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    ui_controls::ToolTipStyle style;
    style.showTime = -1;
    style.closeOnClick = 0;
    m_tip->setTipStyle(style);
}

CShareAreaDlg::~CShareAreaDlg() = default;

QRect CShareAreaDlg::shareRect() const { return confera::shareAreaInnerRect(geometry()); }

void CShareAreaDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A missing key reads as 0, so the hint shows until hideHintForGood has written 1.
    if (qtutil::NBIniDatFile::instance().readInt(kShareInfoKey, 0, kShareInfoSection) == 0)
        m_tip->setTipText(pos() + QPoint(5, 12), tr("Here resizable."));
}

void CShareAreaDlg::hideEvent(QHideEvent* event) {
    // A frame hidden in the middle of a drag may never see the release; without this reset the
    // next show would go on dragging from the old press.
    m_pressed = false;
    m_tip->hide();
    QDialog::hideEvent(event);
}

void CShareAreaDlg::resizeEvent(QResizeEvent* event) {
    // The rest of the frame lets the mouse through to the shared windows.
    setMask(shareAreaPaintRegion(size()));
    QDialog::resizeEvent(event);
}

void CShareAreaDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setClipRegion(shareAreaPaintRegion(size()));
    painter.fillRect(rect(), Qt::red);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(confera::shareAreaTabRect(size()), Qt::AlignCenter, tr("Sharing"));
}

void CShareAreaDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_pressPos = event->globalPos();
    m_region = confera::shareAreaHitTest(event->pos(), size());
    m_pressGeometry = geometry();
}

void CShareAreaDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    QDialog::mouseReleaseEvent(event);
}

void CShareAreaDlg::mouseMoveEvent(QMouseEvent* event) {
    Qt::CursorShape shape;
    // During a drag the cursor keeps the shape of the region that was pressed, even if the pointer
    // drifts over another one.
    if (confera::shareAreaCursor(m_pressed ? m_region : confera::shareAreaHitTest(event->pos(), size()),
                                 &shape))
        setCursor(shape);
    if (!m_pressed || m_region == confera::ShareAreaNone)
        return;
    if (m_region != confera::ShareAreaMove)
        hideHintForGood();
    // The offset is measured from the press and applied to the geometry of the press, so rounding
    // and ratio corrections do not add up. Moves to 10 and then 30 px from the press shift the
    // frame by 10 and then 30, not 40. Global positions are needed because the frame itself moves
    // under the pointer.
    const QRect g = confera::shareAreaDragGeometry(m_region, m_pressGeometry, event->globalPos() - m_pressPos,
                                                   m_ratio, minimumSize());
    resize(g.size());
    move(g.topLeft());
    // Sent after both resize and move, so that shareRect reads the final geometry.
    emit s_updateShareRt(shareRect());
}

void CShareAreaDlg::hideHintForGood() {
    // Resize drags come here on every mouse move; this check limits the write to the ini file to
    // the first one.
    if (!m_tip->isVisible())
        return;
    m_tip->hide();
    qtutil::NBIniDatFile::instance().writeInt(kShareInfoKey, 1, kShareInfoSection);
}
