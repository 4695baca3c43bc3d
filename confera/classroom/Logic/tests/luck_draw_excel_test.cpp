/*
 * Exercises reading and appending lucky-draw members in spreadsheet files, the controller that
 * starts the spreadsheet program and opens workbooks, and the byte compressor. Worker tests go
 * through runLuckExcelJob, which starts a job by signal and pumps the event loop until the worker
 * has reported and is gone. A Python script makes and dumps workbooks, so contents are also
 * checked by code outside this program. The installed program version and the template path are
 * static settings shared by the tests, so whoever changes them has to put them back.
 */
#include <zlib.h>

#include <functional>
#include <random>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include "confera_classroom_logic/CExcelCtrl.h"
#include "confera_classroom_logic/CompressBytes.h"
#include "confera_classroom_logic/LuckDrawMemExcel.h"
#include "sheetkit/Application.h"
#include "sheetkit/Workbook.h"
#include "testing/EventLoop.h"

namespace {

const QString kLuckExcelFixture = QStringLiteral(VT_TEST_SOURCE_DIR "/Logic/tests/luckdraw_fixture.py");

// Passes the fixture script's path ahead of args and returns what it printed. A timeout or a
// nonzero exit is recorded as a failure, but the caller still carries on with whatever output
// there is.
QByteArray luckExcelPython(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{kLuckExcelFixture} + args);
    // EXPECT and not ASSERT, because gtest's fatal assertions can't be used in a function that
    // returns a value.
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// Reads the dump as a JSON array of rows, each an array of cells. Output that doesn't parse gives
// no rows and a cell that isn't a string becomes empty, so callers check the row count before
// indexing.
QList<QStringList> luckExcelRows(const QString& path) {
    QList<QStringList> rows;
    for (const auto& row : QJsonDocument::fromJson(luckExcelPython({"dump", path})).array()) {
        QStringList cells;
        for (const auto& cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

// Digest of the whole file, compared before and after a job to show that its bytes didn't change.
// A file that can't be opened gives an empty array instead of a digest.
QByteArray luckExcelHash(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

Plenova::LuckyDrawMember luckExcelMember(const char* name, const char* number) {
    Plenova::LuckyDrawMember m;
    m.name = name;
    m.number = number;
    return m;
}

// What a worker reported. Either final signal sets done, but only success sets ok, so done without
// ok means error holds the reason. steps keeps the progress texts in the order they arrived.
struct LuckExcelOutcome {
    bool done = false;
    bool ok = false;
    QList<Plenova::LuckyDrawMember> members;
    QString error;
    QVariant cookie;
    QStringList steps;
};

// Runs one job the way the member-list dialog does and waits for its one report.
LuckExcelOutcome runLuckExcelJob(const QString& path, int mode,
                                 const QList<Plenova::LuckyDrawMember>& members, const QVariant& cookie) {
    // Shared because the connected lambdas hold it as long as the worker lives, which is longer
    // than this call if one of the waits below times out.
    auto outcome = std::make_shared<LuckExcelOutcome>();
    // This pointer only observes: it turns null when the worker is deleted, which is how the last
    // wait notices the end.
    QPointer<LuckDrawMemExcel> worker = new LuckDrawMemExcel(path, mode);
    EXPECT_EQ(worker->type(), mode);
    QObject::connect(worker, &LuckDrawMemExcel::s_progress,
                     [outcome](int, int, QString text, QVariant) { outcome->steps << text; });
    QObject::connect(worker, &LuckDrawMemExcel::s_success,
                     [outcome](QList<Plenova::LuckyDrawMember> m, QVariant c) {
                         outcome->done = outcome->ok = true;
                         outcome->members = m;
                         outcome->cookie = c;
                     });
    QObject::connect(worker, &LuckDrawMemExcel::s_failed, [outcome](QString e, QVariant c) {
        outcome->done = true;
        outcome->error = e;
        outcome->cookie = c;
    });
    // The signal starts the job, so it is emitted after the connections are made; a report sent
    // earlier would be lost.
    emit worker->s_startTrans(members, cookie);
    EXPECT_TRUE(vt::test::PumpUntil([&] { return outcome->done; }));
    // Having reported, the worker ends its thread and goes away by itself.
    EXPECT_TRUE(vt::test::PumpUntil([&] { return worker.isNull(); }));
    return *outcome;
}

// Gives each test a fresh directory holding a template with a title row and a heading row, so
// member data begins at row three.
class LuckDrawExcelTest : public ::testing::Test {
protected:
    void SetUp() override {
        sheetkit::Application::setInstalledVersion("16.0");
        m_template = m_dir.filePath("luckdraw.xlsx");
        sheetkit::Workbook book;
        sheetkit::Sheet* sheet = book.addSheet("Members");
        sheet->setCell(1, 1, "Lucky draw list");
        sheet->setCell(2, 1, "Name");
        sheet->setCell(2, 2, "Number");
        ASSERT_TRUE(book.saveAs(m_template));
        LuckDrawMemExcel::setTemplateFile(m_template);
    }
    // Some tests change these settings, and the settings outlive the fixture, so both are set
    // again for whichever test runs next.
    void TearDown() override {
        sheetkit::Application::setInstalledVersion("16.0");
        LuckDrawMemExcel::setTemplateFile("./luckdraw.xlsx");
    }
    QTemporaryDir m_dir;
    QString m_template;
};

// The script's workbook has to yield exactly four members. The repeated Wang Fang shows that
// duplicates are kept, and the third entry that an empty name is accepted as long as the number
// passes.
TEST_F(LuckDrawExcelTest, ReadKeepsRowsFromThreeWhoseNumbersPassAndNeverWritesTheFile) {
    const QString path = m_dir.filePath("upload.xlsx");
    luckExcelPython({"make", path});
    const QByteArray before = luckExcelHash(path);
    const auto outcome =
        runLuckExcelJob(path, LuckDrawMemExcel::ReadMode, {}, QVariant(QStringLiteral("c1")));
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(outcome.cookie.toString(), "c1");
    // Fatal on a mismatch, since the loop below indexes four members.
    ASSERT_EQ(outcome.members.size(), 4);
    const char* names[] = {"Wang Fang", "Li Lei", "", "Wang Fang"};
    const char* numbers[] = {"13800138000", "13912345678", "13700001111", "13800138000"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(outcome.members[i].name, names[i]) << i;
        EXPECT_EQ(outcome.members[i].number, numbers[i]) << i;
    }
    // The full list is compared, so a missing, extra or reordered progress step fails here.
    EXPECT_EQ(outcome.steps, QStringList({"Opening excel", "Reading sheet of excel", "Reading data",
                                          "Closing file", "Done"}));
    EXPECT_EQ(luckExcelHash(path), before);

    // The template as shipped reads no member and succeeds.
    const auto empty = runLuckExcelJob(m_template, LuckDrawMemExcel::ReadMode, {}, QVariant());
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.members.isEmpty());
}

// Two appends to one path. The first finds no file and starts from the template's two rows,
// putting A and B in rows 3 and 4 and skipping Bad, whose number 12ab doesn't pass. The second
// finds that file and puts C in row 5.
TEST_F(LuckDrawExcelTest, AppendStartsFromTheTemplateAndContinuesBelowTheLastRow) {
    const QString path = m_dir.filePath("export.xlsx");
    const QByteArray templateBefore = luckExcelHash(m_template);
    auto outcome = runLuckExcelJob(path, LuckDrawMemExcel::AppendMode,
                                   {luckExcelMember("A", "13800138000"), luckExcelMember("Bad", "12ab"),
                                    luckExcelMember("B", "13912345678")},
                                   QVariant(true));
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    // A successful append hands back no members; only the cookie returns to the caller.
    EXPECT_TRUE(outcome.members.isEmpty());
    EXPECT_EQ(outcome.cookie.toBool(), true);
    outcome = runLuckExcelJob(path, LuckDrawMemExcel::AppendMode, {luckExcelMember("C", "13700001111")},
                              QVariant());
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    const auto rows = luckExcelRows(path);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[1], QStringList({"Name", "Number"}));
    EXPECT_EQ(rows[2], QStringList({"A", "13800138000"}));
    EXPECT_EQ(rows[3], QStringList({"B", "13912345678"}));
    EXPECT_EQ(rows[4], QStringList({"C", "13700001111"}));
    EXPECT_EQ(luckExcelHash(m_template), templateBefore);
    // No temporary file is left beside the target.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Covers a missing file, a file that isn't a workbook, a missing template and an unusable program.
// The jobs carry different cookies, so each report can be matched to its own request.
TEST_F(LuckDrawExcelTest, FailuresReportTheirTextAndTheCookie) {
    const QString broken = m_dir.filePath("broken.xlsx");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no workbook");
    f.close();
    auto outcome =
        runLuckExcelJob(m_dir.filePath("missing.xlsx"), LuckDrawMemExcel::ReadMode, {}, QVariant(7));
    EXPECT_EQ(outcome.error, "Excel not exists!");
    EXPECT_EQ(outcome.cookie.toInt(), 7);
    outcome = runLuckExcelJob(broken, LuckDrawMemExcel::ReadMode, {}, QVariant(8));
    // Only the beginning is compared; the error code after it is left open.
    EXPECT_TRUE(outcome.error.startsWith(QStringLiteral("open(name:%1) failed! (code:").arg(broken)))
        << outcome.error.toStdString();
    EXPECT_EQ(outcome.cookie.toInt(), 8);

    // The target doesn't exist yet, so the append depends on the template. When that is missing
    // too, the job must fail without leaving a new file behind.
    LuckDrawMemExcel::setTemplateFile(m_dir.filePath("no-template.xlsx"));
    outcome = runLuckExcelJob(m_dir.filePath("new.xlsx"), LuckDrawMemExcel::AppendMode,
                              {luckExcelMember("A", "13800138000")}, QVariant());
    EXPECT_EQ(outcome.error, "Failed to create excel!");
    EXPECT_FALSE(QFile::exists(m_dir.filePath("new.xlsx")));

    // The file itself is readable here, so the failure can only come from the program. The worker
    // gives one text for both an absent and a too old version, while CExcelCtrl tells them apart.
    for (const char* version : {"", "8.0"}) {
        sheetkit::Application::setInstalledVersion(version);
        outcome = runLuckExcelJob(m_template, LuckDrawMemExcel::ReadMode, {}, QVariant());
        EXPECT_EQ(outcome.error, "Failed to start excel application!") << version;
    }
}

// Nothing is connected to the worker's report signals, which shows that its cleanup doesn't depend
// on a listener.
TEST_F(LuckDrawExcelTest, WorkerWithoutOwnerStillEndsItsThread) {
    QPointer<LuckDrawMemExcel> worker = new LuckDrawMemExcel(m_template, LuckDrawMemExcel::ReadMode);
    emit worker->s_startTrans({}, QVariant());
    EXPECT_TRUE(vt::test::PumpUntil([&] { return worker.isNull(); }));
    // One destroyed before it started waits for its thread instead of leaving it running.
    delete new LuckDrawMemExcel(m_template, LuckDrawMemExcel::ReadMode);
}

// An empty version stands for no installed program and has its own error text. Versions below nine
// and ones without a number, such as beta, are refused with the version quoted in the message.
TEST(CExcelCtrlTest, StartsOnlyAnInstalledProgramOfVersionNineOrLater) {
    const struct {
        const char* installed;
        bool started;
        const char* error;
    } cases[] = {
        {"16.0", true, ""},
        {"9.0", true, ""},
        {"8.0", false, "Excel ver is: 8.0"},
        {"beta", false, "Excel ver is: beta"},
        {"", false, "start Excel.Application failed!"},
    };
    for (const auto& c : cases) {
        sheetkit::Application::setInstalledVersion(c.installed);
        // A new controller for each case, so no error text carries over from the one before.
        CExcelCtrl excel;
        EXPECT_EQ(excel.startExcel(), c.started) << c.installed;
        EXPECT_EQ(excel.lastError(), c.error);
    }
    // Restored by hand, because this test has no fixture to do it and later ones need a program
    // that starts.
    sheetkit::Application::setInstalledVersion("16.0");
    EXPECT_EQ(excelMajorVersion("12.0.6"), 12);
    EXPECT_EQ(excelMajorVersion("x9"), 0);
}

// Moves one controller from no program to an open workbook. quit() is accepted before any start
// and more than once, and a sheet count of -1 means there is no workbook, as distinct from a count
// of zero.
TEST(CExcelCtrlTest, OperationsWithoutAProgramOrWorkbookFailWithTheirTexts) {
    CExcelCtrl excel;
    excel.quit();
    excel.quit();
    EXPECT_FALSE(excel.open("/nonexistent.xlsx", false));
    EXPECT_EQ(excel.lastError(), "CExcelCtrl::querySubObject(Workbooks) failed!");
    EXPECT_EQ(excel.sheetCount(), -1);
    QString name;
    EXPECT_EQ(excel.sheet(1, name), nullptr);
    EXPECT_EQ(excel.lastError(), "CExcelCtrl querySubObject(Sheets) failed!");
    QTemporaryDir dir;
    sheetkit::Workbook book;
    book.addSheet("One")->setCell(1, 1, "x");
    ASSERT_TRUE(book.saveAs(dir.filePath("a.xlsx")));
    ASSERT_TRUE(excel.startExcel());
    ASSERT_TRUE(excel.open(dir.filePath("a.xlsx"), false));
    EXPECT_EQ(excel.sheetCount(), 1);
    ASSERT_NE(excel.sheet(1, name), nullptr);
    EXPECT_EQ(name, "One");
    // Sheets count from 1, so 2 is just past the end of this one-sheet workbook and gives null.
    EXPECT_EQ(excel.sheet(2, name), nullptr);
    EXPECT_EQ(excel.lastError(), "CExcelCtrl querySubObject(Item(int)) failed!");
}

// Makes the same edit through a read-only and a writable opening. The read-only pass has to come
// first: both use one file, and its digest must still equal the one taken before the loop.
TEST(CExcelCtrlTest, ClosingWritesOnlyAWorkbookOpenedForWriting) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.xlsx");
    sheetkit::Workbook book;
    book.addSheet("One")->setCell(1, 1, "x");
    ASSERT_TRUE(book.saveAs(path));
    const QByteArray before = luckExcelHash(path);
    for (bool writable : {false, true}) {
        CExcelCtrl excel;
        ASSERT_TRUE(excel.startExcel());
        ASSERT_TRUE(excel.open(path, writable));
        QString name;
        excel.sheet(1, name)->setCell(2, 1, writable ? "written" : "never");
        excel.closeDocument();
        // Reopened through a separate Workbook, so the check sees what reached the disk and not
        // the controller's copy in memory.
        sheetkit::Workbook check;
        ASSERT_TRUE(check.open(path, false));
        EXPECT_EQ(check.sheet(1)->cell(2, 1), writable ? "written" : "");
        if (!writable) {
            EXPECT_EQ(luckExcelHash(path), before);
        }
    }
}

TEST(CompressBytesTest, EmptyAndLargeIncompressibleInputs) {
    QByteArray out("stale");
    EXPECT_EQ(compressBytes(QByteArray(), out, 9), Z_OK);
    EXPECT_FALSE(out.isEmpty());
    // Large random input grows under compression; the buffer must hold the worst case.
    QByteArray input(4 * 1024 * 1024, Qt::Uninitialized);
    // A fixed seed makes the bytes the same on every run.
    std::mt19937 random(5);
    for (char& c : input)
        c = char(random());
    ASSERT_EQ(compressBytes(input, out, 9), Z_OK);
    // Confirms that the data really grew, without which the worst-case buffer size would go
    // untested.
    EXPECT_GT(out.size(), input.size());
    QByteArray back(input.size(), Qt::Uninitialized);
    // uncompress() reads this as the room available and overwrites it with the length produced.
    uLongf size = uLongf(back.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(back.data()), &size,
                         reinterpret_cast<const Bytef*>(out.constData()), uLong(out.size())),
              Z_OK);
    EXPECT_EQ(back, input);
    // Empty input gives zlib's encoding of no data.
    ASSERT_EQ(compressBytes(QByteArray(), out, 6), Z_OK);
    QByteArray none(16, '\0');
    // Set again to the full 16 bytes of room, so the zero checked below must come from
    // uncompress().
    size = 16;
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(none.data()), &size,
                         reinterpret_cast<const Bytef*>(out.constData()), uLong(out.size())),
              Z_OK);
    EXPECT_EQ(size, 0u);
}

}  // namespace
