// The lucky-draw dialog, its result pop-ups and the member-list dialog over the engine stand-in;
// the pictures are saved when VT_SCREENSHOT_DIR is set.
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "MeetingWindowsFixture.h"
#include "confera_classroom_logic/LuckDrawMemExcel.h"
#include "confera_classroom_windows/LuckDrawDlg.h"
#include "confera_classroom_windows/LuckDrawMemberDlg.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "sheetkit/Workbook.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"
#include "ui_controls/NBMsgBox.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

const QString kLuckWinFixture = QStringLiteral(VT_TEST_SOURCE_DIR "/Logic/tests/luckdraw_fixture.py");

// Runs the fixture script and returns what it prints. The cases use its make command to write a
// workbook and its dump command to read one back as JSON, so files are checked by code other than
// the program's own. Failures are recorded without ending the case, because the function returns a
// value.
QByteArray luckWinPython(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{kLuckWinFixture} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// Builds members that can be told apart by index: number 1 with the prefix local is named local1
// and has 13910000001. Adding the index to 10000000 keeps the part after 139 at eight digits.
Plenova::LuckyDrawMembers luckWinMembers(int count, const char* prefix) {
    Plenova::LuckyDrawMembers out;
    for (int i = 0; i < count; ++i)
        out.push_back({prefix + std::to_string(i), "139" + std::to_string(10000000 + i), 0});
    return out;
}

// Finds a widget by its object name at any depth below the parent. A missing one is reported with
// its name, which tells more than a crash in the caller would.
template <class T>
T* luckChild(QObject* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Answers the message boxes that come up while a case waits, whether from a click or from a
// worker's report, and keeps their texts.
class LuckBoxAnswerer {
public:
    LuckBoxAnswerer() {
        // Message boxes run their own event loop, in which this timer goes on firing. A click that
        // opens a box therefore returns within a few milliseconds, and its text can be checked on
        // the next line.
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The cast skips other modal windows, such as a progress dialog, which must not be
            // answered.
            auto* box = qobject_cast<ui_controls::NBMsgBox*>(QApplication::activeModalWidget());
            if (box && box->isVisible()) {
                texts << box->messageLabel()->text();
                box->done(ui_controls::NBMsgBox::Ok);
            }
        });
        m_timer.start();
    }
    // Collected in order and never cleared, so a check for emptiness covers the whole life of the
    // object.
    QStringList texts;

private:
    // As a member the timer dies with the object, so its lambda cannot run on a destroyed one.
    QTimer m_timer;
};

class LuckDrawWindowTest : public MeetingWindowsTest {
protected:
    // The engine objects outlive a case, so both lists and the configuration are emptied first.
    // The order matters after that: pending events are handled, then the record of calls is
    // cleared, so that the cases see only the calls they cause themselves.
    void SetUp() override {
        MeetingWindowsTest::SetUp();
        qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
        ASSERT_EQ(getPlenova()->init(Plenova::SDKInitDat(), nullptr), PLENOVA_OK);
        getBroadCastInstance()->setLuckyDrawMembers(1, {});
        getBroadCastInstance()->setLuckyDrawMembers(2, {});
        getBroadCastInstance()->setLuckyDrawCfg({});
        vt::test::PumpFor(std::chrono::milliseconds(0));
        PlenovaControl::instance().reset();
        m_template = m_folder.filePath("template.xlsx");
        // The template has a title in row 1, headings in row 2 and no member from row 3 on, which
        // lets it serve below as an upload without data as well.
        sheetkit::Workbook book;
        sheetkit::Sheet* sheet = book.addSheet("Members");
        sheet->setCell(1, 1, "Lucky draw list");
        sheet->setCell(2, 1, "Name");
        sheet->setCell(2, 2, "Number");
        ASSERT_TRUE(book.saveAs(m_template));
        LuckDrawMemExcel::setTemplateFile(m_template);
        // Replaces the file dialog with one that returns m_chosen at once. A case sets m_chosen
        // before each click that asks for a file.
        LuckDrawMemberDlg::setFileChooser(
            [this](QWidget*, bool, const QString&, const QString&, const QString&) { return m_chosen; });
    }
    void TearDown() override {
        // The chooser holds this fixture, so it has to be removed before the fixture is destroyed.
        LuckDrawMemberDlg::setFileChooser(nullptr);
        LuckDrawMemExcel::setTemplateFile("./luckdraw.xlsx");
        getPlenova()->uninit();
        qApp->setStyleSheet(QString());
        MeetingWindowsTest::TearDown();
    }
    // Returns the recorded engine calls that start with prefix, in the order they were made, so
    // that a comparison also checks their order and number.
    static QStringList luckCalls(const QString& prefix) {
        QStringList out;
        for (const QString& text : PlenovaControl::instance().callTexts())
            if (text.startsWith(prefix))
                out << text;
        return out;
    }

    QString m_template;
    QString m_chosen;
};

TEST_F(LuckDrawWindowTest, DrawSendsTheConfigurationOnlyForAChangedPrize) {
    LuckDrawDlg dlg(nullptr);
    Plenova::LuckyDrawCfg cfg;
    // The flags combine the lists: 1 is the local list, 2 the live list and 3 both.
    cfg.listFlags = 1;
    cfg.cdTime = 1700000000;
    cfg.prizeName = "Pen";
    cfg.prizeCount = 2;
    emit getBroadCastInstance()->s_luckyDrawCfgChanged(cfg);
    emit getBroadCastInstance()->s_luckyDrawMembersNumChanged(12, 3);
    ASSERT_TRUE(vt::test::ShowAndWait(&dlg));
    EXPECT_TRUE(luckChild<QCheckBox>(&dlg, "cbLocalList")->isChecked());
    EXPECT_FALSE(luckChild<QCheckBox>(&dlg, "cbLiveList")->isChecked());
    // Visibility is only meaningful once the dialog is shown, since a child of a hidden window
    // counts as not visible.
    EXPECT_FALSE(luckChild<QWidget>(&dlg, "widgetLiveCfg")->isVisible());
    EXPECT_EQ(luckChild<QCheckBox>(&dlg, "cbLocalList")->text(), "Local list(Num:12)");
    EXPECT_EQ(luckChild<QCheckBox>(&dlg, "cbLiveList")->text(), "Live list(Num:3)");
    EXPECT_EQ(luckChild<QLineEdit>(&dlg, "editPrizeCount")->text(), "2");
    luckChild<QCheckBox>(&dlg, "cbLiveList")->click();
    EXPECT_TRUE(luckChild<QWidget>(&dlg, "widgetLiveCfg")->isVisible());
    vt::test::SaveGrab(&dlg, "lucky-draw");

    LuckBoxAnswerer boxes;
    luckChild<QPushButton>(&dlg, "btnLuckDraw")->click();
    // Ticking the live list did not change the prize, so the draw goes out without a new
    // configuration.
    EXPECT_EQ(luckCalls("CBroadCast::"), QStringList({"CBroadCast::luckyDraw()"}));
    PlenovaControl::instance().reset();
    // Text that is not a number is sent as the count 0. The list flags in the expected call are
    // still 1 although both boxes are ticked by now, because a draw repeats the reported lists.
    luckChild<QLineEdit>(&dlg, "editPrizeCount")->setText("abc");
    luckChild<QPushButton>(&dlg, "btnLuckDraw")->click();
    // The last reported lists and count-down, the automatic draw off, the count 0.
    EXPECT_EQ(luckCalls("CBroadCast::"),
              QStringList({"CBroadCast::setLuckyDrawCfg(1,1700000000,0,Pen,0)", "CBroadCast::luckyDraw()"}));
    // The success message comes from a later report, not from the click itself, so the case has to
    // wait for it.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return boxes.texts.contains("Successed to set luck draw cfg"); }));
    PlenovaControl::instance().reset();
    luckChild<QCheckBox>(&dlg, "cbLocalList")->setChecked(false);
    luckChild<QCheckBox>(&dlg, "cbLiveList")->setChecked(false);
    // Saving, unlike drawing, takes the ticked boxes: with both cleared the flags are 0.
    luckChild<QPushButton>(&dlg, "btnSave")->click();
    EXPECT_TRUE(luckCalls("CBroadCast::setLuckyDrawCfg(0,").size() == 1)
        << luckCalls("CBroadCast").join(" ").toStdString();
}

TEST_F(LuckDrawWindowTest, ResultPopupsCloseAfterFiveSecondsAlsoWhenTheDialogNeverShowed) {
    LuckDrawDlg dlg(nullptr);
    Plenova::LuckyResult result;
    result.prizeName = "Tea cup";
    result.winners = luckWinMembers(2, "winner");
    // The pop-ups delete themselves when they close, so guarded pointers are kept to watch for
    // that.
    QList<QPointer<QDialog>> popups;
    for (int i = 0; i < 2; ++i) {
        emit getBroadCastInstance()->s_luckyDrawResult(result);
        // Read after each emit, because the second result brings its own pop-up and the dialog
        // reports only the last one.
        popups << dlg.lastResultPopup();
    }
    ASSERT_TRUE(popups[0] && popups[1] && popups[0] != popups[1]);
    EXPECT_FALSE(dlg.isVisible());
    ASSERT_TRUE(vt::test::WaitShown(popups[1]));
    EXPECT_EQ(popups[1]->findChild<QLabel*>("lbPrizeName")->text(), "Prize:Tea cup");
    auto* table = popups[1]->findChild<QTableWidget*>("tableWidget");
    ASSERT_EQ(table->rowCount(), 2);
    // Row 1 is the second winner, whose number is 139 followed by 10000000 + 1.
    EXPECT_EQ(table->item(1, 0)->text(), "winner1");
    EXPECT_EQ(table->item(1, 1)->text(), "13910000001");
    for (const auto& popup : popups) {
        auto* closer = popup->findChild<QTimer*>("luckDrawResultCloser");
        ASSERT_NE(closer, nullptr);
        EXPECT_EQ(closer->interval(), 5000);
        EXPECT_TRUE(closer->isActive());
        // Restarting with 0 also overwrites the interval, so the check for 5000 has to come first.
        closer->start(0);  // the five seconds pass
    }
    EXPECT_TRUE(vt::test::WaitDeleted(popups[0]));
    EXPECT_TRUE(vt::test::WaitDeleted(popups[1]));
}

// A draw as the demo's host finds it: the engine's configuration names both lists and a prize, and
// "Luck draw" shows the winners the engine drew from the lists (the picture of confera/doc, with
// the plug-in's looks).
TEST_F(LuckDrawWindowTest, ADrawShowsTheWinnersDrawnFromTheLists) {
    // Installed before the dialog is built and kept until the end of the case, so the dialog and
    // its pop-up are shown with it.
    vt::test::PluginLooks looks(QStringLiteral("NBLive"));
    ASSERT_TRUE(looks.loaded) << "Res/ of the program folder lacks a file the plug-in loads";
    CBroadCast* broadcast = getBroadCastInstance();
    broadcast->setLuckyDrawMembers(1, luckWinMembers(2, "local"));
    broadcast->setLuckyDrawMembers(2, luckWinMembers(3, "viewer"));
    // Both lists, no count-down, two winners.
    broadcast->playLuckyDrawCfg({3, 0, false, "Notebook", 2});
    LuckDrawDlg dlg(nullptr);
    // The login step is played by hand. The fields fill in later, so the case waits for the prize
    // name before it draws.
    dlg.ss_afterLoginSuccess();
    ASSERT_TRUE(vt::test::ShowAndWait(&dlg));
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return luckChild<QLineEdit>(&dlg, "editPrizeName")->text() == QStringLiteral("Notebook"); }));
    EXPECT_TRUE(luckChild<QCheckBox>(&dlg, "cbLocalList")->isChecked());
    EXPECT_TRUE(luckChild<QCheckBox>(&dlg, "cbLiveList")->isChecked());

    LuckBoxAnswerer boxes;
    luckChild<QPushButton>(&dlg, "btnLuckDraw")->click();
    // If no pop-up comes, the collected box texts go into the failure message and show what the
    // dialog complained about.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return dlg.lastResultPopup() != nullptr; }))
        << boxes.texts.join(" ").toStdString();
    QDialog* popup = dlg.lastResultPopup();
    ASSERT_TRUE(vt::test::WaitShown(popup));
    // With these looks the label is in Chinese, whereas the case above, which does not load them,
    // reads the English wording.
    EXPECT_EQ(popup->findChild<QLabel*>("lbPrizeName")->text(), QString::fromUtf8("奖品：Notebook"));
    auto* table = popup->findChild<QTableWidget*>("tableWidget");
    ASSERT_EQ(table->rowCount(), 2);
    QStringList drawn;
    for (int row = 0; row < 2; ++row)
        drawn << table->item(row, 0)->text();
    // Who wins is left to the draw, so only the origin is checked: two of the five members, from
    // either list.
    for (const QString& name : drawn)
        EXPECT_TRUE(name.startsWith("local") || name.startsWith("viewer")) << name.toStdString();
    // Names in the two lists are all different, so equal names would mean that one member won
    // twice.
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" ").toStdString();
    vt::test::SaveGrab(popup, "lucky-draw-result");
    popup->close();
}

TEST_F(LuckDrawWindowTest, LocalListPagesUploadsAndRefusesTheProgramFolder) {
    getBroadCastInstance()->setLuckyDrawMembers(1, luckWinMembers(3, "local"));
    // Allocated on the heap because the dialog deletes itself on close; on the stack it would be
    // freed twice.
    auto* dlg = new LuckDrawMemberDlg(nullptr, 1, 3);
    QPointer<LuckDrawMemberDlg> guard(dlg);
    ASSERT_TRUE(vt::test::ShowAndWait(dlg));
    // The rows arrive through a later report, not during construction.
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return luckChild<QTableWidget>(dlg, "tableWidget")->rowCount() == 3; }));
    EXPECT_EQ(luckChild<QLabel>(dlg, "lbLocalNumber")->text(), "Uploaded: 3");
    // Three members fit on one page, so neither direction has anywhere to go.
    EXPECT_FALSE(luckChild<QPushButton>(dlg, "btnPageUp")->isEnabled());
    EXPECT_FALSE(luckChild<QPushButton>(dlg, "btnPageDown")->isEnabled());
    EXPECT_EQ(luckChild<QTableWidget>(dlg, "tableWidget")->item(2, 0)->text(), "local2");

    LuckBoxAnswerer boxes;
    // Rows 3 on whose numbers pass the check are added; the file stays as it was.
    m_chosen = m_folder.filePath("upload.xlsx");
    luckWinPython({"make", m_chosen});
    luckChild<QPushButton>(dlg, "btnUploadMems")->click();
    // Four members are accepted from the file: 3 + 4 = 7.
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return luckChild<QLabel>(dlg, "lbLocalNumber")->text() == "Uploaded: 7"; }));
    // A member without a name is kept, and so is the second Wang Fang with the same number; the
    // upload does not remove duplicates.
    EXPECT_EQ(luckCalls("CBroadCast::addLuckyDrawMembers"),
              QStringList({"CBroadCast::addLuckyDrawMembers(1,Wang Fang/13800138000;Li Lei/13912345678;"
                           "/13700001111;Wang Fang/13800138000)"}));
    // The table shows the first page of the seven.
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return luckChild<QTableWidget>(dlg, "tableWidget")->rowCount() == qMin(7, dlg->pageSize()); }));
    // A full page counts as one that may have a successor. With a page size of 7 the button is
    // enabled although all seven rows are shown; with 8 it is disabled.
    EXPECT_EQ(luckChild<QPushButton>(dlg, "btnPageDown")->isEnabled(), dlg->pageSize() <= 7);
    EXPECT_EQ(dlg->progressDialog(), nullptr);
    // A file with no member.
    m_chosen = m_template;
    luckChild<QPushButton>(dlg, "btnUploadMems")->click();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return boxes.texts.contains("No data, Please check excel!"); }));
    // The template goes anywhere but the program folder.
    m_chosen = m_folder.filePath("LuckDraw.xlsx");
    // The chosen name differs from luckdraw.xlsx in case only and lies directly in the fixture's
    // folder. The refusal must come before anything is written, which the missing file confirms.
    luckChild<QPushButton>(dlg, "btnDownloadTmp")->click();
    EXPECT_TRUE(boxes.texts.contains("Please choose another path."));
    EXPECT_FALSE(QFile::exists(m_chosen));
    ASSERT_TRUE(QDir(m_folder.path()).mkpath("saved"));
    // The same file name one folder deeper is accepted, so it is the folder that decides.
    m_chosen = m_folder.filePath("saved/luckdraw.xlsx");
    luckChild<QPushButton>(dlg, "btnDownloadTmp")->click();
    EXPECT_TRUE(boxes.texts.contains("Successed to download excel file!"));
    EXPECT_TRUE(QFile::exists(m_chosen));
    vt::test::SaveGrab(dlg, "lucky-draw-local-list");
    dlg->close();
    EXPECT_TRUE(vt::test::WaitDeleted(guard));
}

// Exports fetch 1000 members a page until a page comes back short. 2500 members take 1000, 1000
// and 500; 2000 take two full pages and an empty third, because a full page does not show that it
// was the last.
TEST_F(LuckDrawWindowTest, ExportWritesEveryPageInOrderIntoOneFile) {
    const struct {
        int members;
        int pages;
    } cases[] = {{2500, 3}, {2000, 3}};
    LuckBoxAnswerer boxes;
    for (const auto& c : cases) {
        getBroadCastInstance()->setLuckyDrawMembers(2, luckWinMembers(c.members, "live"));
        auto* dlg = new LuckDrawMemberDlg(nullptr, 2, c.members);
        QPointer<LuckDrawMemberDlg> guard(dlg);
        ASSERT_TRUE(vt::test::ShowAndWait(dlg));
        ASSERT_TRUE(
            vt::test::PumpUntil([&] { return luckChild<QTableWidget>(dlg, "tableWidget")->rowCount() > 0; }));
        EXPECT_TRUE(luckChild<QPushButton>(dlg, "btnPageDown")->isEnabled());
        luckChild<QPushButton>(dlg, "btnPageDown")->click();
        auto* table = luckChild<QTableWidget>(dlg, "tableWidget");
        // Names count from 0, so the first row of the second page carries the page size as its
        // index.
        const QString secondPage = QStringLiteral("live%1").arg(dlg->pageSize());
        ASSERT_TRUE(vt::test::PumpUntil(
            [&] { return table->item(0, 0) && table->item(0, 0)->text() == secondPage; }));
        ASSERT_TRUE(luckChild<QPushButton>(dlg, "btnPageUp")->isEnabled());
        // Drops the table's earlier requests, so the record starts with the export.
        PlenovaControl::instance().reset();
        ASSERT_TRUE(QDir(m_folder.path()).mkpath("saved"));
        m_chosen = m_folder.filePath(QStringLiteral("saved/export%1.xlsx").arg(c.members));
        luckChild<QPushButton>(dlg, "btnExportMems")->click();
        // The click returns while the export is still running, which is what makes room for the
        // refresh below.
        ASSERT_NE(dlg->progressDialog(), nullptr);
        // A table refresh while the export runs is not taken for one of its pages.
        luckChild<QPushButton>(dlg, "btnPageUp")->click();
        // Thousands of rows are fetched and written to a file, so this wait has a longer limit
        // than the others.
        ASSERT_TRUE(
            vt::test::PumpUntil([&] { return dlg->progressDialog() == nullptr; }, std::chrono::seconds(60)));
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();
        // The refresh's page reached the table, the export's pages did not.
        EXPECT_EQ(dlg->currentPage(), 1);
        ASSERT_TRUE(
            vt::test::PumpUntil([&] { return table->item(0, 0) && table->item(0, 0)->text() == "live0"; }));
        EXPECT_EQ(table->rowCount(), dlg->pageSize());
        QStringList exportPages;
        // The table asks with its own page size, so 1000 members of list 2 picks out the export's
        // requests.
        for (const QString& call : luckCalls("CBroadCast::getLuckyDrawMembers("))
            if (call.contains(",1000,2)"))
                exportPages << call;
        QStringList expected;
        for (int page = 1; page <= c.pages; ++page)
            expected << QStringLiteral("CBroadCast::getLuckyDrawMembers(%1,1000,2)").arg(page);
        EXPECT_EQ(exportPages, expected);
        const QJsonArray rows = QJsonDocument::fromJson(luckWinPython({"dump", m_chosen})).array();
        // The title and heading rows come on top of the members, so member i stands in row i + 2,
        // counted from 0.
        ASSERT_EQ(rows.size(), c.members + 2);
        // Checks the first and last member and both sides of the first page border, 999 and 1000,
        // where a lost, repeated or swapped page would show.
        for (int i : {0, 999, 1000, c.members - 1})
            EXPECT_EQ(rows[i + 2].toArray()[0].toString(), QStringLiteral("live%1").arg(i));
        EXPECT_EQ(luckChild<QLabel>(dlg, "lbLiveNumber")->text(),
                  QStringLiteral("Joined: %1").arg(c.members));
        if (c.members == 2500)
            vt::test::SaveGrab(dlg, "lucky-draw-live-list");
        dlg->close();
        // The dialog must be gone before the next round replaces the list, or it would still be
        // there to receive the reports meant for the new one.
        EXPECT_TRUE(vt::test::WaitDeleted(guard));
    }
}

}  // namespace
