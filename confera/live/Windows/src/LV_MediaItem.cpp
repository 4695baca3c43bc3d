/*
 * Shows the playing media file as an item of the live canvas, with a toolbar widget laid over the
 * canvas. Clicks go to the engine or the play list, and the engine's notices come back through
 * slots that update the button, the times and the picture; those with another member's id are
 * ignored. Each frame also moves the seek bar, under a property that keeps this from counting as a
 * seek. When a file stops, the item waits if the list goes on and otherwise has the canvas remove
 * it.
 */
#include "confera_live_windows/LV_MediaItem.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventTransition>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSignalTransition>
#include <QState>
#include <QStateMachine>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "confera_live_logic/MediaPlayRules.h"
#include "confera_live_windows/LiveView.h"
#include "confera_live_windows/MediaMgrDlg.h"
#include "plenova/Plenova.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/QClickSlider.h"

namespace {

// Read once, in the constructor, so it has to be set before the item is made; when empty, a plain
// timer does the first hide.
LV_MediaItem::HideScheduler g_mediaToolbarHideScheduler;

// Set on the seek bar while the item itself moves it, so that the move does not seek.
const char kMediaSeekQuietProperty[] = "APPCFG";
constexpr int kMediaItemType = 2;
constexpr int kMediaMaxVolume = 255;

QString mediaToolbarText(const char* source) {
    return QCoreApplication::translate("LV_MediaToolbar", source);
}

QToolButton* mediaToolbarButton(const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    // Keyboard focus stays with the seek bar, which the constructor gives it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QIcon mediaTwoStateIcon(const char* off, const char* on) {
    QIcon icon;
    icon.addFile(QLatin1String(off), QSize(), QIcon::Normal, QIcon::Off);
    if (on)
        icon.addFile(QLatin1String(on), QSize(), QIcon::Normal, QIcon::On);
    return icon;
}

short mediaOwnTermId() { return getMemberInstance()->myTermId(); }

}  // namespace

void LV_MediaItem::setHideScheduler(HideScheduler scheduler) {
    g_mediaToolbarHideScheduler = std::move(scheduler);
}

LV_MediaItem::LV_MediaItem(LiveView* owner, QGraphicsScene* scene, QGraphicsItem* parent)
    : LV_BaseItem(owner, scene, kMediaItemType, 16.0 / 9.0, parent) {
    buildToolBar();
    // Range before value: a slider starts with a maximum of 99 and would cut 255 down to that. The
    // bar's signal is not connected yet, so the engine gets the volume by its own call.
    m_volumeBar->setRange(0, kMediaMaxVolume);
    m_volumeBar->setValue(kMediaMaxVolume);
    getAudioMgrInstance()->setMediaVolume(kMediaMaxVolume);
    buildToolBarMotion(owner ? owner->height() : 0);

    MediaMgr* media = getMediaMgrInstance();
    connect(media, &MediaMgr::s_mediaOpened, this, &LV_MediaItem::slot_mediaOpened, Qt::UniqueConnection);
    connect(media, &MediaMgr::s_mediaStart, this, &LV_MediaItem::slot_mediaStart, Qt::UniqueConnection);
    connect(media, &MediaMgr::s_mediaPause, this, &LV_MediaItem::slot_mediaPause, Qt::UniqueConnection);
    connect(media, &MediaMgr::s_mediaStop, this, &LV_MediaItem::slot_mediaStop, Qt::UniqueConnection);
    connect(media, &MediaMgr::s_memberMediaData, this, &LV_MediaItem::slot_notifyCatchedImg,
            Qt::UniqueConnection);
    connect(m_playBtn, &QToolButton::clicked, this, &LV_MediaItem::slot_playClicked);
    connect(m_volumeBtn, &QToolButton::clicked, this, &LV_MediaItem::slot_volumeClicked);
    connect(m_playListBtn, &QToolButton::clicked, this, &LV_MediaItem::slot_playMgrClicked);
    connect(m_stopBtn, &QToolButton::clicked, this, &LV_MediaItem::slot_stopClicked);
    connect(m_seekBar, &QSlider::valueChanged, this, &LV_MediaItem::slot_playValueChanged);
    connect(m_volumeBar, &QSlider::valueChanged, this, &LV_MediaItem::slot_volumeValueChanged);

    m_seekBar->setFocus();
    QPointer<LV_MediaItem> self(this);
    // A scheduler may run this after the item is gone, hence the guarded pointer.
    auto fire = [self] {
        if (self)
            self->autoHideToobar();
    };
    if (g_mediaToolbarHideScheduler)
        g_mediaToolbarHideScheduler(this, confera::kMediaToolbarHideMs, fire);
    else
        QTimer::singleShot(confera::kMediaToolbarHideMs, this, fire);
}

LV_MediaItem::~LV_MediaItem() {
    if (m_toolBar) {
        // The toolbar is a child of the canvas, so the item must delete it. This may run inside a
        // click of the toolbar's own stop button, which has to live until its signal returns,
        // hence deleteLater().
        m_toolBar->deleteLater();
        m_toolBar = nullptr;
    }
    // existing() rather than instance(), so that removing the item does not build the dialog.
    if (MediaMgrDlg* list = MediaMgrDlg::existing()) {
        list->stopMedia();
    } else if (getMediaMgrInstance()->getMediaInfo().state != confera::kMediaStateStopped) {
        getMediaMgrInstance()->stopPlay();
    }
}

void LV_MediaItem::buildToolBar() {
    const float scale = qtutil::getScreenScale();
    QWidget* canvas = owner();
    m_toolBar = new QWidget(canvas);
    m_toolBar->setObjectName(QStringLiteral("LV_MediaToolbar"));
    m_toolBar->setAttribute(Qt::WA_StyledBackground);
    m_toolBar->setFixedSize(canvas ? canvas->width() : 696, int(70 * scale));
    auto* column = new QVBoxLayout(m_toolBar);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_seekBar = new ui_controls::QClickSlider(m_toolBar);
    m_seekBar->setObjectName(QStringLiteral("playProgressBar"));
    m_seekBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // The bar counts seconds: a step is 15 seconds, a page one minute.
    m_seekBar->setSingleStep(15);
    m_seekBar->setPageStep(60);
    m_seekBar->setOrientation(Qt::Horizontal);
    m_seekBar->setInvertedControls(true);
    m_seekBar->setProperty(kMediaSeekQuietProperty, false);
    auto* controls = new QWidget(m_toolBar);
    controls->setObjectName(QStringLiteral("widget"));
    auto* row = new QHBoxLayout(controls);
    row->setSpacing(8);
    row->setContentsMargins(20, 0, 10, 0);

    m_playBtn = mediaToolbarButton("btnPlayMedia", controls);
    // Unchecked shows play and checked shows pause, so checked means that the file is running.
    m_playBtn->setIcon(mediaTwoStateIcon(":/Res/Media/play.png", ":/Res/Media/pause.png"));
    m_playBtn->setIconSize(QSize(15, 23));
    m_playBtn->setCheckable(true);
    m_playBtn->setAutoRaise(true);
    auto* times = new QWidget(controls);
    times->setObjectName(QStringLiteral("widget_2"));
    auto* timeRow = new QHBoxLayout(times);
    timeRow->setSpacing(0);
    timeRow->setContentsMargins(0, 0, 0, 0);
    m_playTime = new QLabel(QStringLiteral("00:00:00"), times);
    m_playTime->setObjectName(QStringLiteral("lbPlayTime"));
    auto* slash = new QLabel(QStringLiteral("/"), times);
    slash->setObjectName(QStringLiteral("label_3"));
    m_totalTime = new QLabel(QStringLiteral("00:00:00"), times);
    m_totalTime->setObjectName(QStringLiteral("lbTotalTime"));
    timeRow->addWidget(m_playTime);
    timeRow->addWidget(slash);
    timeRow->addWidget(m_totalTime);

    m_volumeBtn = mediaToolbarButton("btnVolume", controls);
    m_volumeBtn->setIcon(mediaTwoStateIcon(":/Res/Media/volume.png", ":/Res/Media/mute.png"));
    m_volumeBtn->setIconSize(QSize(21, 21));
    m_volumeBtn->setCheckable(true);
    m_volumeBtn->setAutoRaise(true);
    m_volumeBar = new ui_controls::QClickSlider(controls);
    m_volumeBar->setObjectName(QStringLiteral("volumeCtrlBar"));
    m_volumeBar->setFocusPolicy(Qt::NoFocus);
    m_volumeBar->setOrientation(Qt::Horizontal);
    m_volumeBar->setInvertedControls(true);
    m_playListBtn = mediaToolbarButton("btnPlayMgr", controls);
    m_playListBtn->setIcon(mediaTwoStateIcon(":/Res/Media/media_list.png", nullptr));
    m_playListBtn->setIconSize(QSize(34, 34));
    m_playListBtn->setAutoRaise(true);
    m_playListBtn->setToolTip(mediaToolbarText("Media manager"));
    m_stopBtn = mediaToolbarButton("btnStopPlay", controls);
    m_stopBtn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_stopBtn->setText(mediaToolbarText("Stop play"));

    row->addWidget(m_playBtn);
    row->addWidget(times);
    row->addStretch(1);
    row->addWidget(m_volumeBtn);
    row->addWidget(m_volumeBar);
    row->addSpacing(40);
    row->addWidget(m_playListBtn);
    row->addWidget(m_stopBtn);
    column->addWidget(m_seekBar);
    column->addWidget(controls);
}

// Two states slide the bar in and out on its own Enter and Leave events. The hidden state changes
// only the position: a widget made invisible would get no Enter event to bring it back. The
// machine is a child of the bar and goes with it.
void LV_MediaItem::buildToolBarMotion(int canvasHeight) {
    QWidget* bar = m_toolBar;
    auto* machine = new QStateMachine(bar);
    auto* shown = new QState(machine);
    auto* hidden = new QState(machine);
    shown->assignProperty(bar, "visible", true);
    shown->assignProperty(bar, "pos", confera::mediaToolbarPos(true, canvasHeight, bar->height()));
    hidden->assignProperty(bar, "pos", confera::mediaToolbarPos(false, canvasHeight, bar->height()));
    auto* slide = new QPropertyAnimation(bar, "pos", machine);
    slide->setDuration(confera::kMediaToolbarSlideMs);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    auto* up = new QEventTransition(bar, QEvent::Enter);
    up->setTargetState(shown);
    up->addAnimation(slide);
    hidden->addTransition(up);
    auto* down = new QEventTransition(bar, QEvent::Leave);
    down->setTargetState(hidden);
    down->addAnimation(slide);
    shown->addTransition(down);
    machine->setInitialState(shown);
    // The machine enters its first state only once the event loop runs, so the bar is placed and
    // shown by hand before that.
    bar->move(confera::mediaToolbarPos(true, canvasHeight, bar->height()));
    bar->show();
    machine->start();
}

QString LV_MediaItem::formatTime(qint64 seconds) { return confera::mediaTimeText(seconds); }

void LV_MediaItem::setPlayTime(qint64 seconds) {
    m_playTime->setText(formatTime(seconds));
    // setValue() calls slot_playValueChanged() before it returns, so the property has to be set
    // around it; otherwise showing the time would seek the engine.
    m_seekBar->setProperty(kMediaSeekQuietProperty, true);
    m_seekBar->setValue(int(seconds));
    m_seekBar->setProperty(kMediaSeekQuietProperty, false);
}

void LV_MediaItem::clearPicture() {
    m_picture = QImage();
    m_bytes.clear();
    update();
}

void LV_MediaItem::slot_notifyCatchedImg(short termId, int) {
    if (termId != mediaOwnTermId())
        return;
    Plenova::MediaFrame frame;
    if (!getMediaMgrInstance()->getMediaFrame(termId, frame))
        return;
    // A frame shorter than its picture keeps the one shown.
    if (!confera::mediaFrameComplete(frame.data, frame.width, frame.height))
        return;
    const QByteArray bytes = frame.data;
    // QImage wraps the bytes without a copy; at four bytes a pixel, 640 by 360 needs 921600 of
    // them.
    QImage picture(reinterpret_cast<const uchar*>(bytes.constData()), frame.width, frame.height,
                   QImage::Format_ARGB32);
    if (picture.isNull())
        return;
    // The old picture goes before its bytes are replaced, and m_bytes shares the new buffer, which
    // keeps the new picture's memory alive.
    m_picture = picture;
    m_bytes = bytes;
    update();
    // The position is in milliseconds: 61500 shows as second 61. No timer drives the clock here;
    // it moves with the frames.
    setPlayTime(getMediaMgrInstance()->getMediaInfo().position / 1000);
}

void LV_MediaItem::slot_mediaOpened(int length, const QSize& size) {
    // A file without a picture size keeps the present aspect. The cast matters: 1920 / 1080 in
    // whole numbers would give 1, not 1.78.
    if (size.width() > 0 && size.height() > 0)
        setAspectRatio(double(size.width()) / size.height());
    m_totalTime->setText(formatTime(length / 1000));
    // A shorter file can cut the bar's value, say from 300 to 125, and that change must not seek
    // either.
    m_seekBar->setProperty(kMediaSeekQuietProperty, true);
    m_seekBar->setRange(0, length / 1000);
    m_seekBar->setProperty(kMediaSeekQuietProperty, false);
    setPlayTime(0);
}

void LV_MediaItem::slot_mediaStart(short termId) {
    if (termId == mediaOwnTermId())
        m_playBtn->setChecked(true);
}

void LV_MediaItem::slot_mediaPause(short termId, bool paused) {
    if (termId == mediaOwnTermId())
        m_playBtn->setChecked(!paused);
}

void LV_MediaItem::slot_mediaStop(short termId, MediaMgr::STOP_REASON) {
    if (termId != mediaOwnTermId())
        return;
    // The play list may have taken its decision first: a start it has pending counts as a next file.
    MediaMgrDlg* list = MediaMgrDlg::existing();
    const bool goesOn = list && (list->startPending() || !list->nextMediaFile().isEmpty());
    if (goesOn) {
        // The item stays, emptied, for the next file. setChecked() emits no clicked signal, so
        // slot_playClicked() does not run.
        m_playBtn->setChecked(false);
        m_totalTime->setText(formatTime(0));
        setPlayTime(0);
        clearPicture();
        return;
    }
    // The canvas deletes the item here, so nothing may touch a member afterwards.
    if (owner() && owner()->hasMediaItem())
        owner()->removeItem(this);
}

// A click has already flipped the checkable button when this runs, so the last line flips it back;
// slot_mediaStart() and slot_mediaPause() set the real state.
void LV_MediaItem::slot_playClicked() {
    switch (confera::mediaPlayClickAction(getMediaMgrInstance()->getMediaInfo().state)) {
    case confera::MediaPlayClick::Pause: getMediaMgrInstance()->pausePlay(true); break;
    case confera::MediaPlayClick::Resume: getMediaMgrInstance()->pausePlay(false); break;
    case confera::MediaPlayClick::Replay: MediaMgrDlg::instance()->replay(); break;
    case confera::MediaPlayClick::Nothing: break;
    }
    // The button follows the engine's answers, not the click.
    m_playBtn->setChecked(!m_playBtn->isChecked());
}

void LV_MediaItem::slot_volumeClicked() {
    // isChecked() is already the new state. Muting leaves the bar's value alone, so the volume to
    // return to is still there.
    getAudioMgrInstance()->setMediaVolume(
        confera::mediaVolumeForMute(m_volumeBtn->isChecked(), m_volumeBar->value()));
}

void LV_MediaItem::slot_volumeValueChanged(int value) {
    const int volume = confera::mediaVolumeForBar(m_volumeBtn->isChecked(), value);
    // A negative answer leaves the engine's volume as it is; 0 is a volume like the others.
    if (volume >= 0)
        getAudioMgrInstance()->setMediaVolume(volume);
}

void LV_MediaItem::slot_playValueChanged(int value) {
    if (m_seekBar->property(kMediaSeekQuietProperty).toBool())
        return;
    getMediaMgrInstance()->setPlayPosition(value);
}

void LV_MediaItem::slot_playMgrClicked() {
    MediaMgrDlg* list = MediaMgrDlg::instance();
    list->setVisible(!list->isVisible());
}

void LV_MediaItem::slot_stopClicked() {
    // No stop call is needed here: the destructor stops the engine.
    if (owner())
        owner()->removeItem(this);
}

void LV_MediaItem::autoHideToobar() {
    // The made-up Leave event lets the state machine slide the bar out as if the mouse had left;
    // in the hidden state it has no effect. The event queue owns it.
    if (m_toolBar)
        QCoreApplication::postEvent(m_toolBar, new QEvent(QEvent::Leave));
}

void LV_MediaItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    // Until the first frame, and after clearPicture(), only the selection is drawn.
    if (!m_picture.isNull())
        painter->drawImage(rect(), m_picture);
    paintSelection(painter, option);
}
