/*
 * Tests reading, writing and saving of workbooks, with openpyxl as an independent judge of the
 * format. A Python script run as a child process makes input files or dumps a written file as
 * JSON, so an error shared by reader and writer can still show. The last test covers starting the
 * application object by program id.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "sheetkit/Application.h"
#include "sheetkit/Workbook.h"

namespace {

// Runs the openpyxl fixture script; its standard output.
QByteArray runSheetkitFixture(const QStringList& args) {
    // The checks here are EXPECT_ ones, since the ASSERT_ macros cannot leave a function that
    // returns a value. After a failure the caller goes on with whatever output there was.
    QProcess p;
    p.start(QStringLiteral(SHEETKIT_PYTHON), QStringList{QStringLiteral(SHEETKIT_FIXTURE_SCRIPT)} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// An unreadable file gives an empty array, which cannot equal the 32-byte digest of a readable
// one.
QByteArray sheetkitFileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// GoogleTest builds a new fixture object for each test, so equal file names in two tests do not
// meet.
class SheetkitWorkbookTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(SheetkitWorkbookTest, ReadsAFileMadeByOpenpyxl) {
    const QString path = file("members.xlsx");
    runSheetkitFixture({"make", path, "members"});
    sheetkit::Workbook book;
    ASSERT_TRUE(book.open(path, false)) << book.lastError().toStdString();
    ASSERT_EQ(book.sheetCount(), 2);
    sheetkit::Sheet* sheet = book.sheet(1);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->name(), "Members");
    EXPECT_EQ(sheet->usedRowCount(), 8);
    EXPECT_EQ(sheet->usedColumnCount(), 2);
    // Row 5 has a name without a number and row 7 a number without a name, so a gap in either
    // column must read as an empty text.
    const struct {
        int row;
        const char* name;
        const char* number;
    } cases[] = {
        {1, "Lucky draw list", ""},
        {2, "Name", "Number"},
        {3, "Wang Fang", "13800138000"},
        {4, "李雷", "13912345678"},
        {5, "No Number", ""},
        {6, "Bad Number", "12ab"},
        {7, "", "+86 139 0000 1111"},
        {8, "<b>tag</b> & co", "010-88886666"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sheet->cell(c.row, 1), QString::fromUtf8(c.name)) << c.row;
        EXPECT_EQ(sheet->cell(c.row, 2), QString::fromUtf8(c.number)) << c.row;
    }
    EXPECT_EQ(sheet->cell(9, 1), "");
    EXPECT_EQ(sheet->cell(0, 1), "");
    sheetkit::Sheet* second = book.sheet(2);
    ASSERT_NE(second, nullptr);
    // The used size reaches to the furthest filled cell: row 5, column 3 gives 5 rows and 3
    // columns, however few cells are filled.
    EXPECT_EQ(second->cell(5, 3), "far cell");
    EXPECT_EQ(second->cell(1, 1), "TRUE");
    EXPECT_EQ(second->usedRowCount(), 5);
    EXPECT_EQ(second->usedColumnCount(), 3);
    // Sheets count from 1, so with two sheets both 3 and 0 lie outside and give null.
    EXPECT_EQ(book.sheet(3), nullptr);
    EXPECT_EQ(book.sheet(0), nullptr);
}

TEST_F(SheetkitWorkbookTest, OpenpyxlReadsWhatItWrites) {
    sheetkit::Workbook book;
    sheetkit::Sheet* sheet = book.addSheet("List");
    sheet->setCell(1, 1, "Lucky draw list");
    sheet->setCell(2, 1, "Name");
    sheet->setCell(2, 2, "Number");
    sheet->setCell(3, 1, QString::fromUtf8("韩梅梅"));
    sheet->setCell(3, 2, "13800138000");
    // The text itself contains an entity, so it comes back unchanged only if the writer escapes
    // its ampersand exactly once.
    sheet->setCell(4, 2, "<i>&amp;</i>");
    book.addSheet("Other")->setCell(2, 3, "x");
    const QString path = file("ours.xlsx");
    ASSERT_TRUE(book.saveAs(path)) << book.lastError().toStdString();

    const QJsonArray sheets = QJsonDocument::fromJson(runSheetkitFixture({"dump", path})).array();
    ASSERT_EQ(sheets.size(), 2);
    const QJsonObject first = sheets[0].toObject();
    EXPECT_EQ(first["name"].toString(), "List");
    EXPECT_EQ(first["max_row"].toInt(), 4);
    // The dumped arrays count from 0 while cells count from 1: cell 3,2 is rows[2][1].
    const QJsonArray rows = first["rows"].toArray();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toArray()[0].toString(), "Lucky draw list");
    EXPECT_EQ(rows[1].toArray()[1].toString(), "Number");
    EXPECT_EQ(rows[2].toArray()[0].toString(), QString::fromUtf8("韩梅梅"));
    EXPECT_EQ(rows[2].toArray()[1].toString(), "13800138000");  // a text, never a number
    EXPECT_EQ(rows[3].toArray()[1].toString(), "<i>&amp;</i>");
    EXPECT_EQ(sheets[1].toObject()["rows"].toArray()[1].toArray()[2].toString(), "x");
}

TEST_F(SheetkitWorkbookTest, RoundTripKeepsEveryCell) {
    sheetkit::Workbook book;
    sheetkit::Sheet* sheet = book.addSheet("Sheet1");
    for (int r = 1; r <= 300; ++r) {
        sheet->setCell(r, 1, QStringLiteral("name %1").arg(r));
        // The number is padded to eight digits, so r = 7 gives "13900000007".
        sheet->setCell(r, 2, QStringLiteral("139%1").arg(r, 8, 10, QLatin1Char('0')));
    }
    const QString path = file("round.xlsx");
    ASSERT_TRUE(book.saveAs(path));
    sheetkit::Workbook again;
    ASSERT_TRUE(again.open(path, true));
    ASSERT_EQ(again.sheetCount(), 1);
    EXPECT_EQ(again.sheet(1)->usedRowCount(), 300);
    for (int r = 1; r <= 300; ++r) {
        EXPECT_EQ(again.sheet(1)->cell(r, 1), sheet->cell(r, 1));
        EXPECT_EQ(again.sheet(1)->cell(r, 2), sheet->cell(r, 2));
    }
    // Appending and saving in place.
    again.sheet(1)->setCell(301, 1, "last");
    ASSERT_TRUE(again.save()) << again.lastError().toStdString();
    // A third workbook reads the file from disk, so the check covers what save() wrote and not
    // what the second one holds in memory.
    sheetkit::Workbook third;
    ASSERT_TRUE(third.open(path, false));
    EXPECT_EQ(third.sheet(1)->usedRowCount(), 301);
    EXPECT_EQ(third.sheet(1)->cell(301, 1), "last");
}

TEST_F(SheetkitWorkbookTest, ReadOnlyWorkbookIsNeverWritten) {
    const QString path = file("members.xlsx");
    runSheetkitFixture({"make", path, "members"});
    const QByteArray before = sheetkitFileHash(path);
    sheetkit::Workbook book;
    ASSERT_TRUE(book.open(path, false));
    book.sheet(1)->setCell(20, 1, "changed");
    EXPECT_FALSE(book.save());
    EXPECT_FALSE(book.lastError().isEmpty());
    // Closing comes before the second hash, so a write made on close would show as well.
    book.close();
    EXPECT_EQ(sheetkitFileHash(path), before);
}

TEST_F(SheetkitWorkbookTest, SavingReplacesTheFileWholeAndKeepsItsMode) {
    const QString path = file("kept.xlsx");
    runSheetkitFixture({"make", path, "members"});
    // The mode is set before the workbook is opened, so a save that put a new file in place
    // without carrying the mode over would be noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    sheetkit::Workbook book;
    ASSERT_TRUE(book.open(path, true));
    book.sheet(1)->setCell(9, 1, "added");
    ASSERT_TRUE(book.save());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Hidden entries count too, since a temporary file may have a leading dot; the one entry
    // expected is kept.xlsx.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left
    const QJsonArray sheets = QJsonDocument::fromJson(runSheetkitFixture({"dump", path})).array();
    EXPECT_EQ(sheets[0].toObject()["rows"].toArray()[8].toArray()[0].toString(), "added");
}

TEST_F(SheetkitWorkbookTest, BrokenFilesAreRefusedWithAText) {
    QFile text(file("text.xlsx"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a zip archive");
    text.close();
    // A zip archive without a workbook: openpyxl's file with the workbook part renamed.
    const QString noBook = file("nobook.xlsx");
    runSheetkitFixture({"make", noBook, "members"});
    {
        QFile f(noBook);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // Both names are 15 bytes long, so the offsets recorded in the archive stay right.
        // replace() changes every occurrence, in the local header as well as in the central
        // directory.
        bytes.replace("xl/workbook.xml", "xl/workbook.xmm");
        // readAll() leaves the position at the end; without the seek the bytes would be appended.
        f.seek(0);
        f.write(bytes);
    }
    // The paths are a missing file, a file that is no archive, an archive without its workbook and
    // a directory. A new Workbook for each keeps an earlier error text from satisfying the check.
    for (const QString& path : {file("missing.xlsx"), file("text.xlsx"), noBook, m_dir.path()}) {
        sheetkit::Workbook book;
        EXPECT_FALSE(book.open(path, false)) << path.toStdString();
        EXPECT_FALSE(book.lastError().isEmpty());
        EXPECT_FALSE(book.isOpen());
        EXPECT_EQ(book.sheetCount(), 0);
    }
}

TEST(SheetkitApplicationTest, StartsByProgramIdAndInstalledVersion) {
    // The last row shows that a known program id is not enough: with an empty version start()
    // gives null.
    const struct {
        const char* progId;
        const char* version;
        bool started;
    } cases[] = {
        {"Excel.Application", "16.0", true},
        {"Sheetkit.Application", "8.0", true},
        {"Word.Application", "16.0", false},
        {"Excel.Application", "", false},
    };
    for (const auto& c : cases) {
        sheetkit::Application::setInstalledVersion(c.version);
        auto app = sheetkit::Application::start(c.progId);
        EXPECT_EQ(app != nullptr, c.started) << c.progId << " " << c.version;
        if (app) {
            EXPECT_EQ(app->version(), c.version);
        }
    }
    // The version is static state and the last case leaves it empty, so a usable one is put back
    // for tests that run later.
    sheetkit::Application::setInstalledVersion("16.0");
}

}  // namespace
