/*
 * Paints a signal gauge and a CPU gauge from resource pictures. Each setter stores its value and
 * calls update(), and the paint event draws the background and then a part of the full picture cut
 * to that value. WCpu polls the load itself on a timer, while WSignal shows what its callers pass
 * in.
 */
#include "confera_windows/NetGauges.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

#include "confera_logic/CCpuUsage.h"
#include "plenova/Plenova.h"

// Kept outside any namespace, because Q_INIT_RESOURCE cannot be used inside one.
static void initNetPicturesResource() { Q_INIT_RESOURCE(net_pictures); }

void loadNetPictures() {
    // The initialiser of a static runs once, so each gauge may call this before it loads its
    // pictures.
    static const bool loaded = (initNetPicturesResource(), true);
    (void)loaded;
}

WSignal::WSignal(QWidget* parent) : QWidget(parent) {
    loadNetPictures();
    m_background.load(QStringLiteral(":/Res/dlg_net_bak.png"));
    m_full.load(QStringLiteral(":/Res/dlg_net_max.png"));
    setFixedSize(m_background.size());
}

void WSignal::setNetState(int stateValue) {
    m_level = getMscIncInstance()->getNetSignalLevel(stateValue);
    update();
}

void WSignal::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
    // Each level uncovers 20 pixels from the left: level 3 draws a strip 60 wide.
    if (m_level != 0)
        painter.drawPixmap(0, 0, m_full, 0, 0, m_level * 20, m_full.height());
}

namespace {
constexpr int kCpuRefreshMs = 1500;
constexpr int kCpuTextBaseline = 45;
}  // namespace

WCpu::WCpu(QWidget* parent)
    : QWidget(parent),
      m_timer(new QTimer(this)),
      m_numberFont(QStringLiteral("Cordia New"), 36),
      m_percentFont(QStringLiteral("Cordia New"), 18) {
    loadNetPictures();
    // The face the gauge was drawn for where the system has it, else narrow faces: in a face of
    // common width "100%" at these sizes is wider than the gauge.
    const QStringList faces{QStringLiteral("Cordia New"), QStringLiteral("Nimbus Sans Narrow"),
                            QStringLiteral("DejaVu Sans Condensed")};
    m_numberFont.setFamilies(faces);
    m_percentFont.setFamilies(faces);
    setObjectName(QStringLiteral("wcpu"));
    m_background.load(QStringLiteral(":/Res/dlg_cpu_bak.png"));
    m_fill.load(QStringLiteral(":/Res/dlg_cpu_bak_2.png"));
    m_frame.load(QStringLiteral(":/Res/dlg_cpu_fore.png"));
    setFixedSize(m_background.size());
    connect(m_timer, &QTimer::timeout, this, &WCpu::slot_getSysInfo);
    m_timer->start(kCpuRefreshMs);
}

void WCpu::slot_getSysInfo() { setUsage(confera::CCpuUsage::instance()->load()); }

void WCpu::setUsage(int percent) {
    m_usage = percent;
    update();
}

void WCpu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
    const int h = m_fill.height();
    const int filled = h * m_usage / 100;
    // The fill rises from the bottom. With a height of 80 and a usage of 25, filled is 20 and top
    // is 60, so rows 60 to 79 are drawn. qMin keeps a usage above 100 within the picture.
    if (filled > 0) {
        const int top = h - qMin(filled, h);
        painter.drawPixmap(3, top + 3, m_fill, 0, top, m_fill.width(), h - top);
    }
    painter.drawPixmap(9, 5, m_frame);
    const QString number = QString::number(m_usage);
    const QString percent = QStringLiteral("%");
    const int numberWidth = QFontMetrics(m_numberFont).horizontalAdvance(number);
    const int percentWidth = QFontMetrics(m_percentFont).horizontalAdvance(percent);
    // Number and percent sign are centred as one text; 3 is the left offset the fill is drawn at.
    const int x = (m_fill.width() - numberWidth - percentWidth) / 2 + 3;
    painter.setFont(m_numberFont);
    painter.drawText(x, kCpuTextBaseline, number);
    painter.setFont(m_percentFont);
    painter.drawText(x + numberWidth, kCpuTextBaseline, percent);
}
