/*
 * Keeps a saved list of media files and plays them one at a time through the shared MediaMgr
 * engine. Starting a file is asynchronous: playFile stops the engine, records the path and starts
 * a timer, and slot_playItemMedia calls startPlay once the engine reports the stopped state. The
 * row marked as playing follows the engine's start and stop signals rather than the click that
 * asked for playback. A stop signal can in turn pick the next row, using the mode shown on the
 * mode button, and so call playFile again. Edits to the list are written back to disk by the slots
 * that make them.
 */
#include "confera_live_windows/MediaMgrDlg.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "confera_live_logic/MediaListFile.h"
#include "confera_live_logic/MediaPlayRules.h"
#include "confera_live_windows/LiveViewControl.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/QArrowMenu.h"
#include "ui_controls/StandardTitleBar.h"

namespace {

MediaMgrDlg* g_mediaListDialog = nullptr;
// While this holds a function, slot_openFilesClicked calls it in place of QFileDialog. An empty
// function brings the normal dialog back.
MediaMgrDlg::FileChooser g_mediaFileChooser;

// Name of the dynamic property that ties a row's buttons to their list item. mediaRowButton writes
// it and senderRow reads it, so both must agree on the name and on the quintptr type.
const char kMediaRowProperty[] = "item";

// The cast drops the fraction: at a scale of 1.25, 24 becomes 30 and 450 becomes 562, not 562.5.
int mediaScaled(int value) { return int(value * qtutil::getScreenScale()); }

// Gives null when there is no UIInterface yet. The callers here pass the result on as a parent, so
// the dialog, menu or message box then simply has no parent.
QWidget* mediaMainDialog() {
    UIInterface* ui = UIInterface::instance();
    return ui ? ui->mainWidget() : nullptr;
}

QIcon mediaRowIcon(const char* file) {
    QIcon icon;
    icon.addFile(QLatin1String(file), QSize(mediaScaled(24), mediaScaled(24)), QIcon::Normal, QIcon::Off);
    return icon;
}

QToolButton* mediaRowButton(const char* icon, const char* name, QListWidgetItem* row, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(mediaScaled(22), mediaScaled(22)));
    // The item's address is stored as an integer because a QListWidgetItem is not a QObject and
    // cannot be found from the button. The number stays meaningful only as long as the item
    // exists, which is why removeItem disposes of the row widget together with the item.
    button->setProperty(kMediaRowProperty, quintptr(row));
    // Hidden explicitly, so the button stays out of sight when its row is first shown and appears
    // on the row's first enterEvent.
    button->hide();
    return button;
}

QString mediaRowPath(const QListWidgetItem* row) {
    return row ? row->data(Qt::UserRole).toString() : QString();
}

bool mediaEngineStopped() {
    return getMediaMgrInstance()->getMediaInfo().state == confera::kMediaStateStopped;
}

}  // namespace

MediaDlgItem::MediaDlgItem(QListWidgetItem* row, const QString& fileName, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("itemWidget"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_name = new QLabel(fileName, this);
    m_name->setObjectName(QStringLiteral("nameLabel"));
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_play = mediaRowButton(":/Res/Media/play_media.png", "btnPlay", row, this);
    m_remove = mediaRowButton(":/Res/Media/close_media.png", "btnRemove", row, this);
    layout->addWidget(m_name);
    layout->addWidget(m_play);
    layout->addWidget(m_remove);
}

void MediaDlgItem::enterEvent(QEvent* event) {
    QWidget::enterEvent(event);
    m_play->show();
    m_remove->show();
}

void MediaDlgItem::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    m_play->hide();
    m_remove->hide();
}

// Creates the dialog on first use. The constructor also stores itself in g_mediaListDialog, so a
// dialog constructed directly is returned here too, and existing() can be used to ask without
// creating one.
MediaMgrDlg* MediaMgrDlg::instance() {
    if (!g_mediaListDialog)
        g_mediaListDialog = new MediaMgrDlg(mediaMainDialog());
    return g_mediaListDialog;
}

MediaMgrDlg* MediaMgrDlg::existing() { return g_mediaListDialog; }

void MediaMgrDlg::setFileChooser(FileChooser chooser) { g_mediaFileChooser = std::move(chooser); }

MediaMgrDlg::MediaMgrDlg(QWidget* parent)
    : ui_controls::QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint) {
    g_mediaListDialog = this;
    setObjectName(QStringLiteral("MediaMgrDlg"));
    setWindowTitle(tr("Media manager"));
    auto* bar = new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton);
    setTitleBar(bar, true);

    auto* client = new QWidget(this);
    auto* outer = new QVBoxLayout(client);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* background = new QWidget(client);
    background->setObjectName(QStringLiteral("BkWidget"));
    auto* column = new QVBoxLayout(background);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* operations = new QWidget(background);
    operations->setObjectName(QStringLiteral("OperWidget"));
    auto* row = new QHBoxLayout(operations);
    row->setSpacing(20);
    row->setContentsMargins(9, 9, 9, 9);
    m_openFiles = new QPushButton(QIcon(QStringLiteral(":/Res/Media/add.png")), tr("Add media"), operations);
    m_openFiles->setObjectName(QStringLiteral("btnOpenFiles"));
    m_playMode = new QPushButton(operations);
    m_playMode->setObjectName(QStringLiteral("btnPlayMode"));
    row->addWidget(m_openFiles);
    row->addWidget(m_playMode);
    row->addStretch(1);
    m_list = new QListWidget(background);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setFrameShape(QFrame::NoFrame);
    column->addWidget(operations);
    column->addWidget(m_list);
    outer->addWidget(background);
    setClientWidget(client, true);

    // Needs m_list and m_playMode to exist, since it fills the list and triggers a mode action
    // that writes to the button.
    initUI();

    connect(m_openFiles, &QPushButton::clicked, this, &MediaMgrDlg::slot_openFilesClicked);
    connect(m_playMode, &QPushButton::clicked, this, &MediaMgrDlg::slot_playModeClicked);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &MediaMgrDlg::slot_itemDoubleClicked);
    connect(&m_startTimer, &QTimer::timeout, this, &MediaMgrDlg::slot_playItemMedia);
    MediaMgr* media = getMediaMgrInstance();
    connect(media, &MediaMgr::s_mediaStart, this, &MediaMgrDlg::ss_mediaStart, Qt::UniqueConnection);
    connect(media, &MediaMgr::s_mediaStop, this, &MediaMgrDlg::ss_mediaStop, Qt::UniqueConnection);
    setFixedSize(mediaScaled(450), mediaScaled(300));
}

MediaMgrDlg::~MediaMgrDlg() {
    // Clears the pointer only if it still refers to this dialog, so destroying an older one does
    // not unregister a newer one. After that, instance() builds a fresh dialog.
    if (g_mediaListDialog == this)
        g_mediaListDialog = nullptr;
}

// The order matters: the icons must be made before loadMediaList, because addMediaItem puts
// m_idleIcon on new rows, and the actions must be connected before the first one is triggered.
void MediaMgrDlg::initUI() {
    m_currentRow = nullptr;
    m_playingIcon = mediaRowIcon(":/Res/Media/playing.png");
    m_idleIcon = mediaRowIcon(":/Res/play_uncheck.png");
    m_modeMenu = new ui_controls::QArrowMenu(3, mediaMainDialog());
    m_modeMenu->setObjectName(QStringLiteral("playModeMenu"));
    // The menu lives under the main dialog; it goes with this dialog.
    connect(this, &QObject::destroyed, m_modeMenu, &QObject::deleteLater);
    for (int mode = confera::kMediaModeSingle; mode <= confera::kMediaModeOrder; ++mode) {
        auto* action = new QAction(QIcon(confera::mediaPlayModeIcon(mode, true)),
                                   confera::mediaPlayModeText(mode), this);
        m_modeMenu->addAction(action);
        connect(action, &QAction::triggered, this, &MediaMgrDlg::slot_playModeChanged);
        m_modeActions.append(action);
    }
    // The timer repeats on purpose. slot_playItemMedia returns without stopping it while the
    // engine is still busy, so the check is made again on the next tick.
    m_startTimer.setSingleShot(false);
    loadMediaList();
    // Triggering the first action runs slot_playModeChanged at once, which gives the mode button
    // its first text and icon. nextMediaFile reads the mode from that text, so the button must not
    // be left blank.
    m_modeActions.first()->trigger();
}

MediaDlgItem* MediaMgrDlg::rowWidget(int row) const {
    return qobject_cast<MediaDlgItem*>(m_list->itemWidget(m_list->item(row)));
}

// Compares paths as exact strings, so two spellings of one file count as different entries.
// Returns null when nothing matches.
QListWidgetItem* MediaMgrDlg::findItem(const QString& path) const {
    for (int i = 0; i < m_list->count(); ++i) {
        if (mediaRowPath(m_list->item(i)) == path)
            return m_list->item(i);
    }
    return nullptr;
}

// A path already in the list is ignored. The list is not saved here, so loading does not rewrite
// the file for each row; callers that change the list save it afterwards.
void MediaMgrDlg::addMediaItem(const QString& path) {
    if (findItem(path))
        return;
    auto* row = new QListWidgetItem(nullptr, 0);
    row->setData(Qt::UserRole, path);
    row->setIcon(m_idleIcon);
    auto* widget = new MediaDlgItem(row, QFileInfo(path).fileName(), m_list);
    connect(widget->playButton(), &QToolButton::clicked, this, &MediaMgrDlg::slot_playClicked);
    connect(widget->removeButton(), &QToolButton::clicked, this, &MediaMgrDlg::slot_removeClicked);
    m_list->addItem(row);
    // Must follow addItem: a widget can be attached only to an item that already has an index in
    // the list.
    m_list->setItemWidget(row, widget);
}

// Takes a row out, stopping playback first if it is the playing one, and saves the shorter list. A
// null row is ignored, which covers a sender without the row property.
void MediaMgrDlg::removeItem(QListWidgetItem* row) {
    if (!row)
        return;
    if (m_currentPath == mediaRowPath(row))
        m_currentPath.clear();
    if (row == m_currentRow) {
        // Cleared before stopMedia so that the stop signal finds no current row. nextMediaFile
        // then returns an empty path and the removal does not start another file.
        m_currentRow = nullptr;
        stopMedia();
    }
    // deleteLater is needed because this usually runs inside the clicked signal of a button that
    // belongs to this widget; deleting it directly would destroy the sender during its own signal.
    if (QWidget* widget = m_list->itemWidget(row))
        widget->deleteLater();
    // takeItem hands ownership of the item to the caller, so it has to be deleted here.
    delete m_list->takeItem(m_list->row(row));
    saveMediaList();
}

void MediaMgrDlg::saveMediaList() {
    QStringList paths;
    for (int i = 0; i < m_list->count(); ++i)
        paths << mediaRowPath(m_list->item(i));
    confera::saveMediaListFile(confera::mediaListFilePath(), paths);
}

void MediaMgrDlg::loadMediaList() {
    for (const QString& path : confera::loadMediaListFile(confera::mediaListFilePath()))
        addMediaItem(path);
}

// Works out what follows the playing row, or returns an empty path when no row is playing or
// mediaNextRow gives a negative number. The mode is parsed back from the button's text, so
// changing that text by other means than slot_playModeChanged also changes the play order.
QString MediaMgrDlg::nextMediaFile() const {
    if (!m_currentRow)
        return QString();
    const int mode = confera::mediaPlayModeFromText(m_playMode->text());
    const int next = confera::mediaNextRow(mode, m_list->row(m_currentRow), m_list->count());
    return next < 0 ? QString() : mediaRowPath(m_list->item(next));
}

void MediaMgrDlg::replay() { playFile(m_currentPath); }

void MediaMgrDlg::stopMedia() {
    if (!mediaEngineStopped())
        getMediaMgrInstance()->stopPlay();
}

// Asks for a file to be played and returns before it starts. A second call before the timer has
// done its work replaces m_currentPath and restarts the 10 ms interval, so the later file is the
// one that plays. An empty path is ignored and leaves the present playback running.
void MediaMgrDlg::playFile(const QString& path) {
    if (path.isEmpty())
        return;
    stopMedia();
    m_currentPath = path;
    m_startTimer.start(10);
}

void MediaMgrDlg::slot_playItemMedia() {
    if (!mediaEngineStopped())
        return;
    m_startTimer.stop();
    // What the broadcast shows while a sound-only file plays.
    QByteArray picture;
    QSize pictureSize;
    // ARGB32 uses four bytes a pixel, so rows carry no padding and the size can be computed as
    // width * 4 * height; 100 x 50 would give 20000 bytes. QByteArray copies them, so the data
    // does not depend on the image's lifetime. If the image cannot be loaded, an empty picture and
    // size are passed.
    const QImage sound = QImage(QStringLiteral(":/Res/bk_sound.png")).convertToFormat(QImage::Format_ARGB32);
    if (!sound.isNull()) {
        pictureSize = sound.size();
        picture =
            QByteArray(reinterpret_cast<const char*>(sound.constBits()), sound.width() * 4 * sound.height());
    }
    LiveViewControl* canvas = LiveViewControl::instance();
    // The canvas gets a media item before playback starts, and an existing one is reused when
    // files follow one another.
    if (!canvas->hasMediaItem())
        canvas->addMediaItem();
    getMediaMgrInstance()->startPlay(m_currentPath, picture, pictureSize);
}

// Moves the playing mark to the row of m_currentPath. Signals for other members' terminals are
// ignored. If the path is no longer in the list, m_currentRow becomes null and no successor will
// be found when the file ends.
void MediaMgrDlg::ss_mediaStart(short termId) {
    if (termId != getMemberInstance()->myTermId())
        return;
    if (m_currentRow)
        m_currentRow->setIcon(m_idleIcon);
    m_currentRow = findItem(m_currentPath);
    if (m_currentRow) {
        m_currentRow->setIcon(m_playingIcon);
        m_list->setCurrentItem(m_currentRow);
        m_list->scrollToItem(m_currentRow);
    }
}

void MediaMgrDlg::ss_mediaStop(short termId, MediaMgr::STOP_REASON reason) {
    if (termId != getMemberInstance()->myTermId())
        return;
    if (m_currentRow)
        m_currentRow->setIcon(m_idleIcon);
    const int code = int(reason);
    QString next;
    // Must be asked before m_currentRow is cleared below, since nextMediaFile counts from that
    // row.
    if (confera::mediaStopAdvances(code))
        next = nextMediaFile();
    m_currentRow = nullptr;
    // A failure is reported and ends the sequence here, so a list of unplayable files does not
    // produce one message after another.
    if (confera::mediaStopIsFailure(code)) {
        ui_controls::NBMsgBox::information(mediaMainDialog(), tr("Tips"),
                                           confera::mediaPlayFailedText(m_currentPath, code),
                                           ui_controls::NBMsgBox::Ok, 0, -1);
        return;
    }
    if (!next.isEmpty())
        playFile(next);
}

// Reverses the cast made in mediaRowButton. A missing property converts to 0 and so to a null row,
// which both callers handle.
QListWidgetItem* MediaMgrDlg::senderRow(QObject* sender) {
    return sender ? reinterpret_cast<QListWidgetItem*>(sender->property(kMediaRowProperty).value<quintptr>())
                  : nullptr;
}

void MediaMgrDlg::slot_playClicked() {
    QListWidgetItem* row = senderRow(sender());
    if (row)
        playFile(mediaRowPath(row));
}

void MediaMgrDlg::slot_itemDoubleClicked(QListWidgetItem* row) { playFile(mediaRowPath(row)); }

void MediaMgrDlg::slot_removeClicked() { removeItem(senderRow(sender())); }

void MediaMgrDlg::slot_playModeClicked() { m_modeMenu->showBeside(m_playMode); }

void MediaMgrDlg::slot_playModeChanged() {
    auto* action = qobject_cast<QAction*>(sender());
    // Without an action as sender, as in a direct call, the button keeps its present mode.
    if (!action)
        return;
    m_playMode->setText(action->text());
    m_playMode->setIcon(
        QIcon(confera::mediaPlayModeIcon(confera::mediaPlayModeFromText(action->text()), false)));
}

void MediaMgrDlg::slot_openFilesClicked() {
    UIInterface* ui = UIInterface::instance();
    const QString caption = tr("Open the media file");
    const QString folder = ui ? ui->lastOpenDir() : QString();
    const QString filter =
        tr("Common format(*.avi *.mp4 *.flv *.wmv *.mkv *.mov *.3gp *.mp3 *.wma *.wav);;All files(*.*)");
    const QStringList files = g_mediaFileChooser
                                  ? g_mediaFileChooser(mediaMainDialog(), caption, folder, filter)
                                  : QFileDialog::getOpenFileNames(mediaMainDialog(), caption, folder, filter);
    // A cancelled dialog gives an empty list, and neither the saved list nor the last folder is
    // touched. It also makes files.last() below valid.
    if (files.isEmpty())
        return;
    for (const QString& file : files)
        addMediaItem(file);
    if (ui)
        ui->setLastOpenDir(QFileInfo(files.last()).canonicalPath());
    // One save covers the whole batch of added files.
    saveMediaList();
}
