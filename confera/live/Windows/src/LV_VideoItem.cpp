/*
 * Shows the live picture of one camera, or a placeholder while there is none. The item registers
 * with KVideoUiControl only while its camera is valid and the member's video is open; m_watchState
 * is 2 then and 0 otherwise. A change of camera or a status signal leads to updateSubState, which
 * compares the wanted state with the current one and acts only on a difference. Frames are
 * accepted through setVideoFrame only while watching.
 */
#include "confera_live_windows/LV_VideoItem.h"

#include <QPainter>

#include "confera_live_logic/LiveLayoutRules.h"
#include "confera_services/KVideoUiControl.h"
#include "plenova/Plenova.h"

using namespace confera::live;

LV_VideoItem::LV_VideoItem(LiveView* owner, QGraphicsScene* scene, QGraphicsItem* parent)
    : LV_BaseItem(owner, scene, LiveVideoKind, 16.0 / 9.0, parent) {
    if (CMemberMgr* members = getMemberInstance())
        connect(members, &CMemberMgr::s_videoStatus, this, &LV_VideoItem::slot_videoStatus);
}

LV_VideoItem::~LV_VideoItem() {
    if (KVideoUiControl* registry = KVideoUiControl::instance())
        registry->removeVideoWnd(this);
}

void LV_VideoItem::setUsrVideo(const Plenova::UsrCamID& cam, int showSize) {
    if (cam == m_cam) {
        if (showSize != m_showSize) {
            m_showSize = showSize;
            updateSubState();
        }
        return;
    }
    m_showSize = showSize;
    // Watching ends while m_cam still names the old camera, and the old frame is cleared with it,
    // so it cannot show under the new camera.
    stopWatching();
    m_cam = cam;
    updateSubState();
    emit s_videoContextChange();
}

void LV_VideoItem::updateSubState() {
    CMemberMgr* members = getMemberInstance();
    const bool open = m_cam.termID != 0 && m_cam.camID > 0 && members &&
                      members->getVideoStatus(m_cam.termID) == Plenova::V_OPENED;
    const int wanted = open ? 2 : 0;
    if (wanted == m_watchState)
        return;
    if (wanted == 2) {
        // The state is set before registering because setVideoFrame drops frames while it is not
        // 2.
        m_watchState = 2;
        if (KVideoUiControl* registry = KVideoUiControl::instance())
            registry->addVideoWnd(this);
        update();
    } else {
        stopWatching();
    }
}

void LV_VideoItem::stopWatching() {
    if (m_watchState == 0)
        return;
    clearVideoFrame();
    m_watchState = 0;
    if (KVideoUiControl* registry = KVideoUiControl::instance())
        registry->removeVideoWnd(this);
    update();
}

// The reported states are ignored; updateSubState asks the member manager for the present one.
// Signals for other terminals are skipped.
void LV_VideoItem::slot_videoStatus(short, short termId, Plenova::VSTATUS, Plenova::VSTATUS) {
    if (termId == m_cam.termID)
        updateSubState();
}

void LV_VideoItem::setVideoFrame(const Plenova::VideoImg& frame) {
    if (m_watchState != 2 || frame.data.isEmpty())
        return;
    CMemberMgr* members = getMemberInstance();
    if (!members || members->getVideoStatus(m_cam.termID) != Plenova::V_OPENED)
        return;
    // A frame shorter than its size says keeps the previous picture.
    if (!liveFrameFits(frame.data.size(), frame.width, frame.height))
        return;
    const bool first = m_picture.isNull();
    // m_picture only points into the bytes of m_frame, so m_frame must keep them for as long as
    // the picture is in use.
    m_frame = frame;
    m_picture = QImage(reinterpret_cast<const uchar*>(m_frame.data.constData()), m_frame.width,
                       m_frame.height, QImage::Format_ARGB32);
    update();
    if (first)
        notifyChanged();
}

void LV_VideoItem::clearVideoFrame() {
    m_picture = QImage();
    m_frame = Plenova::VideoImg();
    update();
}

// A change is passed on only once there is a picture. The first frame therefore calls this itself,
// after m_picture is set, to report the item as it now stands.
void LV_VideoItem::notifyChanged() {
    if (!m_picture.isNull())
        LV_BaseItem::notifyChanged();
}

void LV_VideoItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    const QRectF r = rect();
    if (!m_picture.isNull()) {
        painter->drawImage(r, m_picture);
    } else {
        painter->fillRect(r, QColor(28, 29, 31, 255));
        if (KVideoUiControl* registry = KVideoUiControl::instance()) {
            const QPixmap placeholder = registry->bgPixmap();
            // The placeholder is scaled as if it were made for a 1920 wide item. In a 960 x 540
            // item a 400 x 200 image becomes 200 x 100 and starts 380 from the left and 220 from
            // the top.
            const int w = int(placeholder.width() * r.width() / 1920);
            const int h = int(placeholder.height() * r.width() / 1920);
            const int x = int(r.left() + (r.width() - w) / 2);
            const int y = int(r.top() + (r.height() - h) / 2);
            painter->drawPixmap(QRect(x, y, w, h), placeholder);
        }
    }
    paintSelection(painter, option);
}
