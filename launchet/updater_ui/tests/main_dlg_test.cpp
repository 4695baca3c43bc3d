/*
 * Drives the updater's window through its real service and checks failure texts, painted pixels,
 * the failure box, progress and how a run ends. The fixture resets the shared updater context
 * before each test, builds the window and keeps a pointer to its engine. Tests that call Watch
 * have the window's questions and end codes recorded in vectors instead of seeing boxes; the
 * failure box test leaves Watch out so that the real box opens. Tests that play the engine
 * themselves detach it first with SetUi(nullptr).
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QTest>
#include <filesystem>

#include <gtest/gtest.h>

#include "testing/EventLoop.h"
#include "testing/TempEnv.h"
#include "testing/WindowWaits.h"
#include "updater_ui/MainDlg.h"
#include "updater_ui/UpdaterBox.h"
#include "updater/NBUpdateIni.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterService.h"
#include "updater/UpdaterText.h"

using namespace launchet;

namespace {

// One call of the window's ask callback; question tells a yes/no question from a plain message.
struct Asked {
    QString caption, text;
    bool question;
};

class MainDlgTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        // The context is reached through a global accessor, so it is replaced whole; otherwise
        // values set by one test would reach the next.
        Context() = UpdaterContext();
        Context().dialogColours =
            "Caption1=83,138,216;Caption2=99,147,247;Client=225,233,236;Border=97,152,225;";
        UpdaterEnv().appDir = env.path("app/").string();
        std::filesystem::create_directories(env.path("app"));
        SelectLanguage("en_US");
        // The role's word for en_US is "Live"; the text expected for result 13 contains it.
        LoadRoleTexts("MEETING=@:Live;zh_CN:直播", "en_US");
    }
    // The window over the updater's own service; engine reaches that service's engine.
    std::unique_ptr<CMainDlg> MakeDialog() {
        auto service = std::make_unique<CUpdaterService>();
        // Must be read before the move below, which leaves service null.
        engine = &service->Engine();
        return std::make_unique<CMainDlg>(std::move(service));
    }
    void Watch(CMainDlg& d, bool answer = false) {
        // answer is captured by value because the callback runs after Watch has returned. The
        // vectors are reached through this, so the window must not outlive the fixture; each test
        // keeps it in a local.
        d.SetAsk([this, answer](QWidget*, const QString& c, const QString& t, bool q) {
            asked.push_back({c, t, q});
            return answer;
        });
        d.SetEnd([this](int code) { ended.push_back(code); });
    }
    std::vector<Asked> asked;
    std::vector<int> ended;
    // Not owned; usable only while the window that took the service lives.
    CUpdateThread* engine = nullptr;
};

}  // namespace

TEST_F(MainDlgTest, FailureTextsFollowTheResult) {
    auto dialog = MakeDialog();
    CMainDlg& d = *dialog;
    Watch(d);
    struct Case {
        int code;
        std::string text;
    } cases[] = {
        {0, ""},           {15, ""},
        {1, GetText(2)},   {5, GetText(2)},
        {2, GetText(9)},   {6, GetText(12)},
        {7, GetText(13)},  {13, "The Live does not exist or has been ended!"},
        {12, GetText(18)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d.FailureText(c.code).toStdString(), c.text) << c.code;
    // Has to follow the loop: from here on result 7 gives the server's message, while the loop
    // expects the stock text 13 for it.
    d.serverMessage("meeting over");
    EXPECT_EQ(d.FailureText(7), QString("meeting over"));
}

TEST_F(MainDlgTest, PaintedFromItsLayersWithTheProgramIcon) {
    auto dialog = MakeDialog();
    CMainDlg& d = *dialog;
    Watch(d);
    engine->SetUi(nullptr);
    QIcon icon = d.windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    std::vector<int> kinds;
    for (const auto& layer : d.Layers())
        kinds.push_back(layer->kind);
    // The order counts as well as the kinds, so adding or moving a layer means changing this list.
    EXPECT_EQ(kinds, (std::vector<int>{6, 0, 2, 7, 0, 0, 0, 0}));

    // The points below are used as widget coordinates and image pixels alike, which holds at a
    // device pixel ratio of 1.
    QImage img = d.grab().toImage();
    auto near = [&](QPoint at, QColor c, int tolerance) {
        QColor got = img.pixelColor(at);
        return std::abs(got.red() - c.red()) <= tolerance && std::abs(got.green() - c.green()) <= tolerance &&
               std::abs(got.blue() - c.blue()) <= tolerance;
    };
    const QColor caption1(83, 138, 216), caption2(99, 147, 247), client(225, 233, 236), border(97, 152, 225);
    EXPECT_TRUE(near({100, 0}, border, 0));
    EXPECT_TRUE(near({0, 60}, border, 0));
    EXPECT_TRUE(near({d.width() - 1, 60}, border, 0));
    EXPECT_TRUE(near({100, d.height() - 1}, border, 0));
    EXPECT_TRUE(near({5, 100}, client, 0));
    // x = 300 lies right of the area searched for the title below, so no letter can disturb the
    // colour.
    EXPECT_TRUE(near({300, 2}, caption1, 2));  // the band runs from Caption1 down to Caption2
    EXPECT_TRUE(near({300, 39}, caption2, 2));
    // Widget pixel (24,20) matches icon pixel (16,16), so the 32x32 icon is drawn unscaled with
    // its corner at (8,4) and covers x 8 to 39.
    EXPECT_EQ(img.pixelColor(24, 20), icon.pixmap(32, 32).toImage().pixelColor(16, 16));
    bool title = false;  // the title lies right of the icon
    for (int y = 12; y < 40; ++y)
        for (int x = 44; x < 280; ++x)
            title = title || img.pixelColor(x, y).lightness() < 60;
    EXPECT_TRUE(title);
}

TEST_F(MainDlgTest, RunEndsWithTheEngineResultAndItsBox) {
    // No server parameters: the engine ends with 2 at once.
    auto dialog = MakeDialog();
    CMainDlg& d = *dialog;
    Watch(d);
    int result = d.exec();
    EXPECT_EQ(result, 2);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, QString("Error"));
    EXPECT_EQ(asked[0].text.toStdString(), GetText(9));
    // When exec runs the window, the result comes back as its return value and the end callback
    // stays silent.
    EXPECT_TRUE(ended.empty());
}

// The failure box as a user sees it, on a bare X server too: its caption painted on the coloured
// band, the icon and text on the client colour, and its OK ends the run.
TEST_F(MainDlgTest, TheFailureBoxShowsItsCaptionOnTheBand) {
    auto dialog = MakeDialog();
    CMainDlg& d = *dialog;
    QString caption, text;
    QImage shot;
    int textTop = 0;
    // The box runs its own loop inside the window's: a timer looks for it there.
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        CUpdaterBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<CUpdaterBox*>(w);
                b && b->isVisible() && b->windowHandle() && b->windowHandle()->isExposed())
                box = b;
        if (!box)
            return;
        // Stopped before the box is touched, so that no later tick handles the same box again.
        look.stop();
        // Everything the checks need is copied out now, because the click on OK ends the box and
        // exec returns only afterwards.
        caption = box->Caption();
        text = box->MessageLabel()->text();
        textTop = box->MessageLabel()->mapTo(box, QPoint(0, 0)).y();
        shot = box->grab().toImage();
        std::filesystem::create_directories(VT_SHOT_DIR);
        shot.save(QString(VT_SHOT_DIR) + "/updater-failure-box.png");
        box->Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    look.start();
    EXPECT_EQ(d.exec(), 2);
    EXPECT_EQ(caption, QString("Error"));
    EXPECT_EQ(text.toStdString(), GetText(9));
    ASSERT_FALSE(shot.isNull());
    const QColor caption1(83, 138, 216), client(225, 233, 236);
    auto near = [&](QPoint at, QColor c) {
        QColor got = shot.pixelColor(at);
        return std::abs(got.red() - c.red()) <= 2 && std::abs(got.green() - c.green()) <= 2 &&
               std::abs(got.blue() - c.blue()) <= 2;
    };
    // Taken near the right edge, away from the caption's letters, which are looked for at x 12 to
    // 119.
    EXPECT_TRUE(near({shot.width() - 20, 3}, caption1));
    EXPECT_TRUE(near({shot.width() - 20, CUpdaterBox::kCaptionHeight + 4}, client));
    // The caption's letters on the band, the text below it.
    bool letters = false;
    for (int y = 12; y < CUpdaterBox::kCaptionHeight; ++y)
        for (int x = 12; x < 120; ++x)
            letters = letters || shot.pixelColor(x, y).lightness() < 60;
    EXPECT_TRUE(letters);
    EXPECT_GE(textTop, CUpdaterBox::kCaptionHeight);
}

TEST_F(MainDlgTest, ProgressStatusAndClose) {
    auto dialog = MakeDialog();
    CMainDlg& d = *dialog;
    Watch(d, false);
    d.SetStallInterval(600000);  // no stall check can end the run while the test looks at it
    engine->SetUi(nullptr);      // the engine reports nowhere; the test plays it
    d.show();
    d.progress(42);
    d.status("Updating main components, please wait...");
    // The result of the wait is not used: after ten seconds it simply gives up, and the check that
    // follows reports the failure.
    vt::test::PumpUntil([&] { return d.Position() == 42; }, std::chrono::milliseconds(10000));
    EXPECT_EQ(d.Position(), 42);
    // Only the start is compared, since the spinner's changing characters follow the status text.
    EXPECT_TRUE(d.StatusText().startsWith("Updating main components, please wait..."));
    QString spinBefore = d.StatusText();
    vt::test::PumpUntil([&] { return d.StatusText() != spinBefore; }, std::chrono::milliseconds(10000));
    EXPECT_NE(d.StatusText(), spinBefore);  // the spinner turns

    // Escape must neither close the window nor ask anything; the single entry in asked after
    // close() below covers the second part.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    std::filesystem::create_directories(VT_SHOT_DIR);
    d.grab().save(QString(VT_SHOT_DIR) + "/updater-progress.png");

    d.close();  // asks; the answer is No
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].question);
    EXPECT_TRUE(ended.empty());
}

TEST_F(MainDlgTest, ABarThatStaysEndsTheRunWithSix) {
    auto dialog = MakeDialog();
    CMainDlg& d = *dialog;
    Watch(d, false);
    d.SetStallInterval(400);
    engine->SetUi(nullptr);
    d.show();
    // Reported once and never again, so the bar stays at 42 until the stall check acts.
    d.progress(42);
    vt::test::PumpUntil([&] { return !ended.empty(); }, std::chrono::milliseconds(10000));
    // Comparing the whole vector also proves that the end was reported once only.
    EXPECT_EQ(ended, std::vector<int>{6});
    // The user learns why, as from a download that failed.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, QString("Error"));
    EXPECT_EQ(asked[0].text.toStdString(), GetText(12));
    EXPECT_FALSE(asked[0].question);
}
