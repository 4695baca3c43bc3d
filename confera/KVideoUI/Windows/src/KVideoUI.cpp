/*
 * Drives a camera window from one watch state that is worked out again on binding, showing and
 * hiding. Entering state 2 starts the frame timer and registers the view; leaving it stops the
 * timer and unregisters. Frames are accepted only in state 2, and each accepted one restarts the
 * timer, so a timeout means a gap in delivery. Painting reads the stored frame and flags and
 * changes none of them.
 */
#include "confera_video_windows/KVideoUI.h"

#include <QImage>
#include <QPainter>
#include <QTimer>

#include "confera_services/KVideoUiControl.h"
#include "confera_video_logic/VideoLog.h"
#include "confera_video_logic/VideoWindowRules.h"
#include "plenova/Plenova.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_VideoUI.h"

namespace {

constexpr int kVideoWaitMs = 10000;

void RegisterVideoView(KVideoHelper* view) {
    if (KVideoUiControl* registry = KVideoUiControl::instance())
        registry->addVideoWnd(view);
}

// Also called for views that were never added, for instance when a hidden window is bound, so
// removal has to tolerate an unknown view.
void UnregisterVideoView(KVideoHelper* view) {
    if (KVideoUiControl* registry = KVideoUiControl::instance())
        registry->removeVideoWnd(view);
}

}  // namespace

KVideoUI::KVideoUI(QWidget* parent) : QWidget(parent), m_ui(new Ui::VideoUI), m_frameTimer(new QTimer(this)) {
    m_ui->setupUi(this);
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_ui->VUI_nikeName->hide();
    m_ui->VUI_pause->hide();
    m_ui->Oid_UiClostBtn->hide();
    m_ui->VUI_speed->hide();
    m_ui->VUI_HD->hide();
    m_frameTimer->setInterval(kVideoWaitMs);
    connect(m_frameTimer, &QTimer::timeout, this, &KVideoUI::slot_recvDataTimer);
}

KVideoUI::~KVideoUI() {
    // Done in this destructor, while usrCamID() still resolves to this class and its members
    // exist.
    UnregisterVideoView(this);
    delete m_ui;
}

void KVideoUI::setUsrVideo(const Plenova::UsrCamID& cam, int showSize) {
    // Only the size changes here: with an unchanged watch state there is no new registration and
    // no signal.
    if (cam == m_cam) {
        m_showSize = showSize;
        updateWatchState();
        return;
    }
    m_showSize = showSize;
    if (m_cam.termID != 0 && m_cam.termID != getMemberInstance()->getMyTermId())
        confera::videoLogWarn("Local video window set other termid!");
    // Must run before m_cam changes, because the registry asks the view for its camera. It also
    // resets the state to 0; otherwise a visible window going from one valid camera to another
    // would compare 2 with 2 and never register the new one.
    stopWatch(0);
    m_cam = cam;
    updateWatchState();
    emit s_videoContextChange();
}

void KVideoUI::updateWatchState() {
    const int state = confera::videoWatchState(m_cam, isVisible());
    if (state == m_watchState)
        return;
    if (state == 2)
        startWatch();
    else
        stopWatch(state);
}

void KVideoUI::startWatch() {
    m_frameTimer->start();
    m_waiting = false;
    m_watchState = 2;
    RegisterVideoView(this);
    update();
}

void KVideoUI::stopWatch(int state) {
    m_frameTimer->stop();
    m_waiting = false;
    // Only unbinding drops the picture. A hidden window, state 1, keeps its last frame and can
    // paint it as soon as it is shown again.
    if (state == 0) {
        m_ui->VUI_HD->hide();
        m_frame = Plenova::VideoImg();
    }
    m_watchState = state;
    UnregisterVideoView(this);
    update();
}

void KVideoUI::setVideoFrame(const Plenova::VideoImg& frame) {
    // An empty frame leaves the old picture in place and does not restart the timer, so it cannot
    // hold off the waiting text.
    if (m_watchState != 2 || frame.data.isEmpty())
        return;
    m_frame = frame;
    update();
    const QString definition = confera::videoDefinitionText(frame.definition);
    if (definition.isEmpty()) {
        m_ui->VUI_HD->hide();
    } else {
        if (m_ui->VUI_HD->text() != definition)
            m_ui->VUI_HD->setText(definition);
        m_ui->VUI_HD->show();
    }
    m_frameTimer->start();
    if (m_waiting) {
        confera::videoLogWarn("videoui hide wait-page, cam:%d.%d", m_cam.termID, m_cam.camID);
        m_waiting = false;
    }
    update();
}

void KVideoUI::clearVideoFrame() {
    m_ui->VUI_HD->hide();
    m_frame = Plenova::VideoImg();
    update();
}

void KVideoUI::slot_recvDataTimer() {
    // Makes the repeating timer act once; the next accepted frame or a new watch starts it again.
    m_frameTimer->stop();
    if (m_waiting)
        return;
    confera::videoLogWarn("videoui show wait-page, cam:%d.%d", m_cam.termID, m_cam.camID);
    m_waiting = true;
    update();
}

void KVideoUI::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateWatchState();
}

void KVideoUI::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updateWatchState();
}

void KVideoUI::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = rect();
    // The picture is built over the frame's bytes only when they hold all of it.
    QImage image;
    if (confera::videoFrameHasPicture(m_frame))
        image = QImage(reinterpret_cast<const uchar*>(m_frame.data.constData()), m_frame.width,
                       m_frame.height, m_frame.width * 4, QImage::Format_ARGB32);
    if (!image.isNull()) {
        // Stretches the frame to the window without keeping its aspect ratio. The image borrows
        // the bytes of m_frame, which therefore must stay unchanged until drawing ends.
        painter.drawImage(area, image);
    } else {
        painter.fillRect(area, QColor(28, 29, 31));
        if (KVideoUiControl* registry = KVideoUiControl::instance()) {
            const QPixmap background = registry->bgPixmap();
            if (!background.isNull())
                painter.drawPixmap(confera::videoBackgroundRect(area.size(), background.size()), background);
        }
    }
    // Two cases lead here: no usable picture yet, or a timeout, where the text lies over the last
    // picture. An unbound window shows the background alone.
    if (m_watchState == 2 && (m_waiting || image.isNull())) {
        QFont font = painter.font();
        font.setPixelSize(int(20 * qtutil::getScreenScale()));
        painter.setFont(font);
        painter.setPen(Qt::yellow);
        painter.drawText(area, Qt::AlignCenter, tr("load..."));
    }
    // The pen is centred on the widget's edge, so half its width falls outside and is clipped.
    painter.setPen(QPen(QColor(61, 61, 61), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
}
