// The media play list, the media item with its tool bar, the caption editor, the watch page and the
// central page over the engine stand-in: real files in a temporary folder, the engine's media
// signals as the stand-in sends them, and the tool bar's hiding fired by hand.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopWidget>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "MeetingWindowsFixture.h"
#include "confera_live_logic/MediaPlayRules.h"
#include "confera_live_windows/CentralPage.h"
#include "confera_live_windows/LV_MediaItem.h"
#include "confera_live_windows/LiveView.h"
#include "confera_live_windows/LiveViewControl.h"
#include "confera_live_windows/MediaMgrDlg.h"
#include "confera_live_windows/TextMgrDlg.h"
#include "confera_live_windows/WatchUI.h"
#include "confera_live_windows/WidgetColorSel.h"
#include "confera_services/ControlBarOpener.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "qtutil/IniFile.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/QClickSlider.h"

namespace {

// The id given to makeLocalMember and carried by the media signals the tests send. The central
// page test takes the id one above it for some other member, so that one must stay different from
// the local id.
constexpr short kMediaTestLocalId = 3;

class LiveMediaWindows : public meetingwindowstest::MeetingWindowsTest {
protected:
    void SetUp() override {
        MeetingWindowsTest::SetUp();
        // The engine answers on this thread.
        ASSERT_EQ(getPlenova()->init(Plenova::SDKInitDat(), nullptr), PLENOVA_OK);
        // The second argument is the member's role. The central page test goes through both values
        // used here: with 2 the page shows the host page, with 0 the watch page.
        makeLocalMember(kMediaTestLocalId, 2);
        LiveView::setMediaItemMaker([](LiveView* owner, QGraphicsScene* scene) -> LV_BaseItem* {
            return new LV_MediaItem(owner, scene);
        });
        // Instead of running a timer, the hook keeps the delay and the callback, so a test picks
        // the moment the tool bar hides. A later request replaces the kept one. The QObject is
        // ignored, so nothing drops the callback when that object dies: fire it only while the
        // media item lives.
        LV_MediaItem::setHideScheduler([this](QObject*, int ms, std::function<void()> fire) {
            m_hideDelay = ms;
            m_hideToolbar = std::move(fire);
        });
    }
    void TearDown() override {
        // The list and the canvas go before the engine is stopped, so the stop signal finds
        // neither. Deleting the holder takes its LiveView child along; in tests without a canvas
        // the pointer is null and the delete does nothing.
        delete MediaMgrDlg::existing();
        delete m_canvasHolder;
        getMediaMgrInstance()->stopPlay();
        // State 2 is the stopped engine. The result is not checked, so a time-out here does not
        // fail the test. Events still queued are then delivered while the hooks and the engine are
        // in place.
        vt::test::PumpUntil([] { return getMediaMgrInstance()->getMediaInfo().state == 2; });
        QCoreApplication::processEvents();
        LV_MediaItem::setHideScheduler({});
        LiveView::setMediaItemMaker({});
        getPlenova()->uninit();
        MeetingWindowsTest::TearDown();
    }

    // A file that exists, so the stand-in plays it.
    QString mediaFile(const QString& name) {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        // Opening for writing creates the file, which stays empty and is closed by the QFile
        // destructor. EXPECT is used because gtest's ASSERT macros return without a value and
        // cannot stand in a function that returns a QString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    // A shown canvas that is the current one.
    LiveView* showCanvas() {
        // The holder has no parent and belongs to the fixture until TearDown. Only the last
        // pointer is kept, so call this once per test.
        m_canvasHolder = new QWidget;
        m_canvasHolder->resize(802, 452);
        auto* canvas = new LiveView(m_canvasHolder);
        canvas->setGeometry(0, 0, 802, 452);
        // This is the only link the tests make between the canvas and the play list; the media
        // item is later looked for on this canvas.
        LiveViewControl::instance()->setCurrentView(canvas);
        EXPECT_TRUE(vt::test::ShowAndWait(m_canvasHolder));
        return canvas;
    }
    static LV_MediaItem* mediaItemOf(LiveView* canvas) {
        // Finds the item by its dynamic type, so other scene items are passed over. A null result
        // means that no media item is on the canvas, and tests use it as proof that the item has
        // left.
        for (QGraphicsItem* item : canvas->scene()->items()) {
            if (auto* media = dynamic_cast<LV_MediaItem*>(item))
                return media;
        }
        return nullptr;
    }
    // The mode is the index of the action: 0 single, 1 single cycle, 2 list cycle, 3 order.
    static void chooseMode(MediaMgrDlg* list, int mode) { list->playModeActions().at(mode)->trigger(); }
    // Plays row and waits until the engine said it started.
    static bool playRow(MediaMgrDlg* list, int row) {
        // The row's path is kept under Qt::UserRole. Both conditions are awaited: the start is no
        // longer pending and the row is the current one. A time-out gives false.
        list->playFile(list->listWidget()->item(row)->data(Qt::UserRole).toString());
        return vt::test::PumpUntil([list, row] {
            return !list->startPending() && list->currentRow() == list->listWidget()->item(row);
        });
    }
    static void endFile(MediaMgr::STOP_REASON reason) {
        // Only the signal is sent; the helper does not call stopPlay on the engine. That is why
        // the play modes test still stops the engine itself after each case.
        emit getMediaMgrInstance()->s_mediaStop(kMediaTestLocalId, reason);
    }

    // Answers the next message box, in whatever event loop it shows, and keeps its text.
    void answerMediaBox(QString* text) {
        // A timer also fires inside the nested loop of a modal box, where the test's own code is
        // blocked. Its parent is the canvas holder, or the application without one; the cast gives
        // both branches one type. The text must outlive the timer.
        auto* poll = new QTimer(m_canvasHolder ? static_cast<QObject*>(m_canvasHolder) : qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, text] {
            // With no modal widget the cast gives null, and the timer simply tries again 5 ms
            // later.
            auto* box = qobject_cast<ui_controls::NBMsgBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            *text = box->messageLabel()->text();
            // The timer stops before the click, so events handled during the click cannot run this
            // answer twice. It is released with deleteLater because its own signal is still being
            // handled.
            poll->stop();
            poll->deleteLater();
            box->button(ui_controls::NBMsgBox::Ok)->click();
        });
        poll->start(5);
    }

    QWidget* m_canvasHolder = nullptr;
    // What the media item last asked of the hide scheduler; zero and empty until it asks.
    int m_hideDelay = 0;
    std::function<void()> m_hideToolbar;
};

TEST_F(LiveMediaWindows, PlayListKeepsPathsOnceAndStoresThemInOrder) {
    // The names are out of alphabetical order on purpose of the check: a sorted list would not
    // match c, a, b further down.
    const QStringList files = {mediaFile("c.mp4"), mediaFile("a.mkv"), mediaFile("b.mp3")};
    int chooserCalls = 0;
    MediaMgrDlg::setFileChooser([&](QWidget*, const QString& caption, const QString&, const QString& filter) {
        ++chooserCalls;
        EXPECT_EQ(caption, "Open the media file");
        EXPECT_TRUE(filter.startsWith("Common format(*.avi *.mp4"));
        // Four paths with the first one repeated must give three rows.
        return QStringList{files.at(0), files.at(1), files.at(0), files.at(2)};
    });
    MediaMgrDlg* list = MediaMgrDlg::instance();
    EXPECT_EQ(list->playModeButton()->text(), "Single");
    list->openFilesButton()->click();
    // The chooser is static and refers to locals of this test, so it is emptied as soon as it has
    // been used.
    MediaMgrDlg::setFileChooser({});
    EXPECT_EQ(chooserCalls, 1);
    ASSERT_EQ(list->listWidget()->count(), 3);
    EXPECT_EQ(list->rowWidget(1)->nameLabel()->text(), "a.mkv");
    // The same file written another way is another row.
    list->addMediaItem(m_folder.path() + "/./a.mkv");
    EXPECT_EQ(list->listWidget()->count(), 4);
    // The extra row goes again, so that the stored amount below is 3 and not 4.
    list->removeItem(list->listWidget()->item(3));
    ASSERT_TRUE(vt::test::ShowAndWait(list));
    vt::test::SaveGrab(list, "live-media-play-list");

    // The file is read while the list still exists, so storing cannot be left to the destructor.
    // Rows are kept under the keys 0, 1 and 2, next to their Amount.
    const QString ini = m_folder.filePath("MediaList.ini");
    EXPECT_EQ(qtutil::getPrivateProfileStr("Media", "Amount", ini), "3");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(qtutil::getPrivateProfileStr("Media", QString::number(i), ini), files.at(i));
    // After the delete, instance() has to build a new list, which can know its rows only from the
    // stored file.
    delete list;
    MediaMgrDlg* again = MediaMgrDlg::instance();
    ASSERT_EQ(again->listWidget()->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(again->listWidget()->item(i)->data(Qt::UserRole).toString(), files.at(i));
}

TEST_F(LiveMediaWindows, PlayModesDecideWhatFollowsAFile) {
    LiveView* canvas = showCanvas();
    MediaMgrDlg* list = MediaMgrDlg::instance();
    for (const char* name : {"one.mp4", "two.mp4", "three.mp4"})
        list->addMediaItem(mediaFile(name));
    QListWidget* rows = list->listWidget();
    // Each case plays a row in a mode, ends it with a reason and names the row that must follow.
    // There are three rows, so row 2 is the last.
    struct Case {
        const char* what;
        int mode, row;
        MediaMgr::STOP_REASON reason;
        int nextRow;  // -1: nothing plays
    } cases[] = {
        {"single cycle after the end", 1, 1, MediaMgr::STOP_FINISHED, 1},
        {"single cycle after a stop", 1, 1, MediaMgr::STOP_BY_USER, -1},
        {"order at the last row", 3, 2, MediaMgr::STOP_FINISHED, -1},
        {"order in the middle", 3, 0, MediaMgr::STOP_FINISHED, 1},
        {"list cycle at the last row", 2, 2, MediaMgr::STOP_FINISHED, 0},
        {"single", 0, 0, MediaMgr::STOP_FINISHED, -1},
    };
    for (const Case& c : cases) {
        chooseMode(list, c.mode);
        ASSERT_TRUE(playRow(list, c.row)) << c.what;
        ASSERT_TRUE(mediaItemOf(canvas)) << c.what;
        EXPECT_EQ(rows->currentItem(), rows->item(c.row)) << c.what;
        // Forgets the start made by playRow, so that the count below covers only the start that
        // follows the end. In the single cycle both starts have the same path.
        PlenovaControl::instance().reset();
        endFile(c.reason);
        if (c.nextRow < 0) {
            EXPECT_FALSE(list->startPending()) << c.what;
            EXPECT_EQ(list->currentRow(), nullptr) << c.what;
            // Nothing follows: the media item leaves the canvas.
            EXPECT_TRUE(vt::test::PumpUntil([canvas] { return !mediaItemOf(canvas); })) << c.what;
        } else {
            // In the single cycle the next row is the one already current, so this wait alone
            // proves little there; the counted startPlay shows the real restart.
            EXPECT_TRUE(vt::test::PumpUntil([&] { return list->currentRow() == rows->item(c.nextRow); }))
                << c.what;
            // The bracket is left open because the recorded call goes on with the size of a
            // picture after the path.
            EXPECT_EQ(
                engineCalls("MediaMgr::startPlay(" + rows->item(c.nextRow)->data(Qt::UserRole).toString()), 1)
                << c.what;
            // The next file plays on the same item, its time reset.
            ASSERT_TRUE(mediaItemOf(canvas)) << c.what;
        }
        // Leaves no current row behind, so the next case does not start from this one's playing
        // file.
        getMediaMgrInstance()->stopPlay();
        vt::test::PumpUntil([list] { return !list->currentRow(); });
    }
}

TEST_F(LiveMediaWindows, RemovingRowsAndFailures) {
    showCanvas();
    MediaMgrDlg* list = MediaMgrDlg::instance();
    for (const char* name : {"keep.mp4", "drop.mp4"})
        list->addMediaItem(mediaFile(name));
    ASSERT_TRUE(playRow(list, 0));
    PlenovaControl::instance().reset();
    // Row 1 is not the one playing, so its removal must leave the engine alone and the state at 0.
    // Removing the playing row then stops the engine once and clears the current path as well.
    list->removeItem(list->listWidget()->item(1));
    EXPECT_EQ(engineCalls("MediaMgr::stopPlay"), 0);
    EXPECT_EQ(getMediaMgrInstance()->getMediaInfo().state, 0);
    list->removeItem(list->listWidget()->item(0));
    EXPECT_EQ(engineCalls("MediaMgr::stopPlay"), 1);
    EXPECT_EQ(list->currentRow(), nullptr);
    EXPECT_TRUE(list->currentPath().isEmpty());
    EXPECT_EQ(list->listWidget()->count(), 0);

    // filePath only builds a name; no file is created, so opening must fail. In the list cycle
    // this single row would be its own successor, and the check on startPending shows that the
    // failure does not start it again.
    list->addMediaItem(m_folder.filePath("gone.mp4"));
    chooseMode(list, 2);
    QString boxText;
    // The answer is set up before the call that leads to the box, since a modal box would hold up
    // the code after it.
    answerMediaBox(&boxText);
    list->playFile(m_folder.filePath("gone.mp4"));
    ASSERT_TRUE(vt::test::PumpUntil([&boxText] { return !boxText.isEmpty(); }));
    EXPECT_EQ(boxText,
              "Failed to play file:" + m_folder.filePath("gone.mp4") + ",reason:Open the file failed!.");
    EXPECT_FALSE(list->startPending());

    // An unsupported file: the box names the reason and the list cycle does not go on.
    const QString other = mediaFile("other.mp4");
    list->addMediaItem(other);
    // The row of the missing file is still in the list, so the new file is row 1.
    ASSERT_TRUE(playRow(list, 1));
    boxText.clear();
    answerMediaBox(&boxText);
    // The text is checked with no waiting in between, so the box must be shown and answered before
    // the signal returns.
    endFile(MediaMgr::STOP_REASON(3));
    EXPECT_EQ(boxText, "Failed to play file:" + other + ",reason:Unsupported file format!.");
    EXPECT_FALSE(list->startPending());
    EXPECT_EQ(list->currentRow(), nullptr);
}

TEST_F(LiveMediaWindows, MediaItemToolBar) {
    LiveView* canvas = showCanvas();
    MediaMgrDlg* list = MediaMgrDlg::instance();
    list->addMediaItem(mediaFile("clip.mp4"));
    chooseMode(list, 1);
    PlenovaControl::instance().reset();
    ASSERT_TRUE(playRow(list, 0));
    LV_MediaItem* item = mediaItemOf(canvas);
    ASSERT_TRUE(item);
    EXPECT_EQ(engineCalls("AudioMgr::setMediaVolume(255)"), 1);
    EXPECT_TRUE(vt::test::PumpUntil([item] { return item->playButton()->isChecked(); }));

    // The length comes in milliseconds: 3725400 ms is 3725 whole seconds, shown as 1 hour, 2
    // minutes and 5 seconds. The seek bar counts in seconds and drops the 400 ms.
    emit getMediaMgrInstance()->s_mediaOpened(3725 * 1000 + 400, QSize(640, 480));
    EXPECT_EQ(item->totalTimeLabel()->text(), "01:02:05");
    EXPECT_EQ(item->seekBar()->minimum(), 0);
    EXPECT_EQ(item->seekBar()->maximum(), 3725);
    EXPECT_DOUBLE_EQ(item->aspectRatio(), 640.0 / 480.0);

    // Frames move the bar without seeking; the user's moves seek.
    PlenovaControl::instance().reset();
    emit getMediaMgrInstance()->s_memberMediaData(kMediaTestLocalId, 0);
    EXPECT_FALSE(item->picture().isNull());
    // 100 seconds read 00:01:40. The bar moves with the time, yet no setPlayPosition may result,
    // or playing would seek by itself. Setting the bar's value directly stands for the user's
    // move.
    item->setPlayTime(100);
    EXPECT_EQ(item->playTimeLabel()->text(), "00:01:40");
    EXPECT_EQ(engineCalls("MediaMgr::setPlayPosition"), 0);
    item->seekBar()->setValue(200);
    EXPECT_EQ(engineCalls("MediaMgr::setPlayPosition(200)"), 1);

    // Mute, the bar while muted, un-mute.
    item->volumeBar()->setValue(120);
    item->volumeButton()->click();
    item->volumeBar()->setValue(90);
    item->volumeButton()->click();
    QStringList volumes;
    // Cuts "...(120)" after the bracket to "120)" and then drops the last character.
    for (const QString& call : PlenovaControl::instance().callTexts().filter("setMediaVolume"))
        volumes << call.section('(', 1).chopped(1);
    EXPECT_EQ(volumes, (QStringList{"120", "0", "90"}));

    // Play while playing pauses, while paused resumes, while stopped replays.
    item->playButton()->click();
    EXPECT_EQ(engineCalls("MediaMgr::pausePlay(1)"), 1);
    EXPECT_TRUE(vt::test::PumpUntil([item] { return !item->playButton()->isChecked(); }));
    item->playButton()->click();
    EXPECT_EQ(engineCalls("MediaMgr::pausePlay(0)"), 1);
    EXPECT_TRUE(vt::test::PumpUntil([item] { return item->playButton()->isChecked(); }));

    // The tool bar: shown at the bottom, hidden to a strip 3 s after the item came.
    QWidget* bar = item->toolBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->parentWidget(), canvas);
    EXPECT_EQ(bar->width(), canvas->width());
    EXPECT_EQ(bar->y(), canvas->height() - bar->height());
    EXPECT_EQ(m_hideDelay, 3000);
    ASSERT_TRUE(m_hideToolbar);
    m_hideToolbar();
    // Hidden, the bar keeps 12 pixels in view: on the canvas of height 452 its top goes to 440.
    EXPECT_TRUE(vt::test::PumpUntil([bar, canvas] { return bar->y() == canvas->height() - 12; }));
    // The posted Enter event stands for the mouse reaching the strip, which must bring the whole
    // bar back. The event queue owns and deletes the event.
    QApplication::postEvent(bar, new QEvent(QEvent::Enter));
    EXPECT_TRUE(vt::test::PumpUntil([bar, canvas] { return bar->y() == canvas->height() - bar->height(); }));
    vt::test::SaveGrab(m_canvasHolder, "live-media-toolbar");

    // A natural end in "Single cycle" keeps the item and resets it; stop play removes it.
    endFile(MediaMgr::STOP_FINISHED);
    EXPECT_EQ(item->totalTimeLabel()->text(), "00:00:00");
    EXPECT_TRUE(item->picture().isNull());
    EXPECT_EQ(mediaItemOf(canvas), item);
    ASSERT_TRUE(vt::test::PumpUntil([item] { return item->playButton()->isChecked(); }));
    // The bar is a child of the canvas, not of the item, so the canvas would keep it alive. The
    // guard turns null once the bar is deleted, which shows that it goes with its item.
    QPointer<QWidget> barGuard(bar);
    PlenovaControl::instance().reset();
    item->stopButton()->click();
    EXPECT_EQ(mediaItemOf(canvas), nullptr);
    EXPECT_EQ(engineCalls("MediaMgr::stopPlay"), 1);
    EXPECT_TRUE(vt::test::WaitDeleted(barGuard));

    // The list remembers the file: a replay on the stopped engine starts it again.
    ASSERT_TRUE(vt::test::PumpUntil([] { return getMediaMgrInstance()->getMediaInfo().state == 2; }));
    // Stopping keeps currentPath, unlike removing the playing row, and replay takes the file from
    // there.
    PlenovaControl::instance().reset();
    list->replay();
    ASSERT_TRUE(vt::test::PumpUntil([list] { return !list->startPending(); }));
    EXPECT_EQ(engineCalls("MediaMgr::startPlay(" + list->currentPath()), 1);
    EXPECT_TRUE(mediaItemOf(canvas));
}

// A file starts with the picture a sound plays with: a sound file's frames show it on the canvas,
// a video's are its own (before, a sound file had nothing for the broadcast to show).
TEST_F(LiveMediaWindows, ASoundFilePlaysWithItsPicture) {
    LiveView* canvas = showCanvas();
    MediaMgrDlg* list = MediaMgrDlg::instance();
    const QImage sound(QStringLiteral(":/Res/bk_sound.png"));
    ASSERT_FALSE(sound.isNull());
    const QString song = mediaFile("song.mp3");
    list->addMediaItem(song);
    list->addMediaItem(mediaFile("clip.mp4"));
    PlenovaControl::instance().reset();
    ASSERT_TRUE(playRow(list, 0));
    // The start call carries the size of the sound picture after the path.
    EXPECT_EQ(
        engineCalls(
            QStringLiteral("MediaMgr::startPlay(%1,%2x%3)").arg(song).arg(sound.width()).arg(sound.height())),
        1);
    LV_MediaItem* item = mediaItemOf(canvas);
    ASSERT_TRUE(item);
    ASSERT_TRUE(vt::test::PumpUntil([item] { return !item->picture().isNull(); }));
    EXPECT_EQ(item->picture().size(), sound.size());
    EXPECT_EQ(item->picture().pixel(4, 4), sound.pixel(4, 4));
    // On the screen: the picture's dark blue where the note is not.
    canvas->viewport()->repaint();
    // Samples near the left edge at half height, away from the note. The canvas draws the picture
    // at another size, so the colour may differ a little: the three channel differences may add up
    // to 12, such as 4 in each.
    const QColor shown =
        canvas->viewport()->grab().toImage().pixelColor(12, canvas->viewport()->height() / 2);
    const QColor blue = sound.pixelColor(4, sound.height() / 2);
    EXPECT_LE(std::abs(shown.red() - blue.red()) + std::abs(shown.green() - blue.green()) +
                  std::abs(shown.blue() - blue.blue()),
              12)
        << shown.name().toStdString();

    // The second file starts while the first still plays and shows on the same item. The size
    // alone tells its frames from the sound picture.
    ASSERT_TRUE(playRow(list, 1));
    ASSERT_TRUE(vt::test::PumpUntil([item] { return item->picture().size() == QSize(640, 360); }))
        << "a video shows its own frames";
}

TEST_F(LiveMediaWindows, CaptionEditorRefusesBlankTextAndKeepsTheSize) {
    LiveTextInfo text;
    text.text = "old";
    // The font list shows Simsun for this family. The colour is left unset, so the selector shows
    // its starting value. The size of 20 is not touched in the dialog and must come out again at
    // the end.
    text.font = QFont("Comic Sans");
    text.font.setPointSize(20);
    text.font.setItalic(true);
    TextMgrDlg dialog(text, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Text manager");
    EXPECT_EQ(dialog.fontList()->currentText(), "Simsun");
    EXPECT_TRUE(dialog.italicButton()->isChecked());
    EXPECT_FALSE(dialog.boldButton()->isChecked());
    for (QToolButton* style : {dialog.boldButton(), dialog.italicButton(), dialog.underlineButton()})
        EXPECT_FALSE(style->icon().pixmap(16, 16).isNull()) << style->objectName().toStdString();
    EXPECT_EQ(dialog.colorSelector()->color(), QColor(255, 83, 83));
    ASSERT_TRUE(vt::test::ShowAndWait(&dialog));
    vt::test::SaveGrab(&dialog, "live-caption-editor");

    QString boxText;
    whenModal([&boxText](QWidget* modal) {
        auto* box = qobject_cast<ui_controls::NBMsgBox*>(modal);
        ASSERT_TRUE(box);
        boxText = box->messageLabel()->text();
        box->button(ui_controls::NBMsgBox::Ok)->click();
    });
    // Blanks alone count as empty: the box appears and the dialog stays open with result 0.
    // Leading blanks before real text are accepted later and kept.
    dialog.textEdit()->setText("   ");
    dialog.okButton()->click();
    EXPECT_EQ(boxText, "Text is empty");
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.isVisible());

    // Colours: another button changes and signals once, the same one nothing.
    WidgetColorSel* colors = dialog.colorSelector();
    // The trailing underscore is needed because Qt defines signals as a macro.
    int signals_ = 0;
    QObject::connect(colors, &WidgetColorSel::s_colorChanged, [&signals_](QColor) { ++signals_; });
    // The first click picks a new colour and signals; the second finds it already chosen, so the
    // count stays at 1.
    colors->colorButton(3)->click();
    const QColor picked = colors->colorButton(3)->palette().color(QPalette::Window);
    colors->colorButton(3)->click();
    EXPECT_EQ(signals_, 1);
    EXPECT_EQ(colors->color(), picked);
    EXPECT_EQ(colors->swatch()->styleSheet(), QString("#wCurColor{background:rgb(%1,%2,%3);}")
                                                  .arg(picked.red())
                                                  .arg(picked.green())
                                                  .arg(picked.blue()));

    dialog.fontList()->setCurrentIndex(5);
    dialog.boldButton()->click();
    dialog.textEdit()->setText("  leading");
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const LiveTextInfo edited = dialog.textInfo();
    EXPECT_EQ(edited.text, "  leading");
    EXPECT_EQ(edited.font.family(), "Arial");
    EXPECT_TRUE(edited.font.bold());
    EXPECT_EQ(edited.font.pointSize(), 20);
    EXPECT_EQ(edited.color, picked);
}

TEST_F(LiveMediaWindows, CentralPageFollowsTheLocalRoleAndWatchPageStaysBlack) {
    CentralPage page(nullptr);
    EXPECT_EQ(page.watchWidget()->currentIndex(), 0);
    EXPECT_EQ(LiveViewControl::instance()->currentView(), page.liveView());
    ASSERT_TRUE(vt::test::ShowAndWait(&page));

    CMemberMgr* members = getMemberInstance();
    makeLocalMember(kMediaTestLocalId, 0);
    // The signal carries the id, the old role and the new one. This id is not the local member's,
    // so the page must not switch.
    emit members->s_actorTypeChanged(kMediaTestLocalId + 1, 2, 0);
    EXPECT_EQ(page.watchWidget()->currentIndex(), 0);
    emit members->s_actorTypeChanged(kMediaTestLocalId, 2, 0);
    EXPECT_EQ(page.watchWidget()->currentWidget(), page.watchPage());
    makeLocalMember(kMediaTestLocalId, 2);
    emit members->s_actorTypeChanged(kMediaTestLocalId, 0, 2);
    EXPECT_EQ(page.watchWidget()->currentWidget(), page.hostPage());

    // Paints at one size scale the background once; a new size once more.
    page.hostPage()->repaint();
    page.hostPage()->repaint();
    EXPECT_EQ(page.backgroundScaleCount(), 1);
    page.watchWidget()->resize(page.watchWidget()->width(), page.watchWidget()->height() - 10);
    page.hostPage()->repaint();
    page.hostPage()->repaint();
    EXPECT_EQ(page.backgroundScaleCount(), 2);

    WatchUI* watch = page.watchPage();
    watch->resize(300, 200);
    const QImage shot = watch->grab().toImage();
    // One point near the corner and the exact centre of the 300 by 200 page, so a picture or text
    // in the middle would show.
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(150, 100), QColor(Qt::black));
    EXPECT_TRUE(watch->currentPictureRect().isEmpty());
    EXPECT_FALSE(watch->stack()->widget(0)->findChild<QLabel*>("label")->isVisible());
    watch->slot_liveData(4);
    EXPECT_GE(engineCalls("CBroadCast::getLiveData"), 1);
}

TEST_F(LiveMediaWindows, CentralPageHoldsTheControlBarAndGrowsByItsHeight) {
    {
        CentralPage page(nullptr);
        EXPECT_EQ(page.controlWidgetHeight(), 0) << "no bar: an empty place";
        EXPECT_EQ(page.controlWidget()->objectName(), "mainControlWidget");
    }
    QWidget* made = nullptr;
    // The entry builds the bar with the page as its parent, which then owns it. The lambda writes
    // to a local of this test, so the entry is cleared as soon as the constructor has used it.
    confera::ControlBarOpener::setEntry([&made](QWidget* parent) -> QWidget* {
        made = new QWidget(parent);
        made->setFixedHeight(70);
        return made;
    });
    CentralPage page(nullptr);
    confera::ControlBarOpener::setEntry(nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(page.controlWidget(), made);
    EXPECT_EQ(made->parentWidget(), &page);
    EXPECT_EQ(made->objectName(), "mainControlWidget");
    EXPECT_EQ(page.controlWidgetHeight(), 70);
    // Three fifths of the desktop width at 16 to 9, with the bar added below. A desktop 1920 wide
    // gives 1152, then 648 for the picture and 718 with the bar of 70.
    const int width = QApplication::desktop()->width() * 3 / 5;
    EXPECT_EQ(page.width(), width);
    EXPECT_EQ(page.height(), int(width / 1.7777777777777777 + 70));
}

}  // namespace

// Every picture the tool bar and the play list load is in the plug-in's resources.
TEST(LiveMediaPictures, ToolBarAndPlayListPicturesAreThere) {
    QStringList names{":/Res/Media/play.png",        ":/Res/Media/pause.png",
                      ":/Res/Media/volume.png",      ":/Res/Media/mute.png",
                      ":/Res/Media/media_list.png",  ":/Res/Media/play_media.png",
                      ":/Res/Media/close_media.png", ":/Res/Media/playing.png",
                      ":/Res/Media/add.png",         ":/Res/play_uncheck.png"};
    // Both ends are included, and each mode adds its icon for both values of the flag. The loop
    // relies on the mode constants being consecutive.
    for (int mode = confera::kMediaModeSingle; mode <= confera::kMediaModeOrder; ++mode)
        names << confera::mediaPlayModeIcon(mode, false) << confera::mediaPlayModeIcon(mode, true);
    for (const QString& name : names)
        EXPECT_FALSE(QImage(name).isNull()) << name.toStdString();
    // A path that loads could still give the wrong picture. Comparing the contents makes sure that
    // the two states of a button do not look the same.
    EXPECT_NE(QImage(":/Res/Media/play.png"), QImage(":/Res/Media/pause.png"));
    EXPECT_NE(QImage(confera::mediaPlayModeIcon(confera::kMediaModeOrder, false)),
              QImage(confera::mediaPlayModeIcon(confera::kMediaModeOrder, true)));
}
