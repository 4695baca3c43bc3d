// Page result files: the readers with their log texts, the writer, and the encoder's runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "EmfDeal.h"
#include "PagelensLog.h"
#include "RecordingLogger.h"
#include "SlideBytes.h"
#include "testing/EventLoop.h"
#include "testing/TempEnv.h"

using namespace slidebytes;

namespace {

// Checks EmfDeal on files in a temporary folder: its readers and writer by direct calls, and its
// encoding runs through the signals its own thread sends. The fixture points the library's logging
// at a RecordingLogger, so a refusal is checked by its code and by its text. Expected files come
// from rsltFile(), which shares no code with the library, so a mistake made alike in reader and
// writer would still show.
class RsltFileTest : public vt::test::TempEnvTest {
protected:
    RsltFileTest() { pagelens::setLogger(&log); }
    // The body runs before the members are destroyed, so the library lets go of log while it still
    // exists.
    ~RsltFileTest() override { pagelens::setLogger(nullptr); }

    QString file(const std::string& name, const QByteArray& bytes) {
        const auto p = env.path(name);
        vt::test::WriteFile(p, bytes.toStdString());
        return QString::fromStdString(p.string());
    }
    QString path(const std::string& name) { return QString::fromStdString(env.path(name).string()); }

    RecordingLogger log;
};

int announced(const QByteArray& file) {
    // The size follows 4 bytes of magic, 2 of version and 4 of format, so it starts at byte 10.
    // Each byte goes through uchar because char may be signed, and the top one through uint32_t so
    // that its shift cannot reach a sign bit. The file must hold at least 14 bytes.
    return int(uchar(file[10]) | uchar(file[11]) << 8 | uchar(file[12]) << 16 |
               uint32_t(uchar(file[13])) << 24);
}

}  // namespace

TEST_F(RsltFileTest, ReadersAcceptAndRefuseWithTheirTexts) {
    const QByteArray png = solidPng(4, 3, Qt::red);
    struct Case {
        const char* name;
        QByteArray bytes;
        // The format code from the header, even one that decodeEmf refuses, or 5 for an unreadable
        // file. A header that itself says 5 therefore looks like a refusal here.
        int isCode;        // IsEmfDealRsltFile
        // Of the codes tried, 2, 3 and 4 pass; the others turn into 5, as does a file with no
        // data.
        int decodeCode;    // decodeEmf
        const char* text;  // a line the refusal logs
    } cases[] = {
        {"png", rsltFile(4, png), 4, 4, nullptr},
        {"jpeg", rsltFile(2, QByteArray("\xFF\xD8jpeg")), 2, 2, nullptr},
        {"slide data", rsltFile(3, QByteArray("MATP")), 3, 3, nullptr},
        {"bytes after the data", rsltFile(4, png) + "tail", 4, 4, nullptr},
        {"empty data", rsltFile(4, QByteArray()), 4, 5, "decodeEmf, rsltDat.size <= 0! (file:"},
        {"format 1", rsltFile(1, png), 1, 5, "decodeEmf, picFormat(1) not support!"},
        {"format 0", rsltFile(0, png), 0, 5, "decodeEmf, picFormat(0) not support!"},
        {"format 5", rsltFile(5, png), 5, 5, "decodeEmf, picFormat(5) not support!"},
        {"format -1", rsltFile(-1, png), -1, 5, "decodeEmf, picFormat(-1) not support!"},
        {"ten bytes", QByteArray(10, '\x88'), 5, 5, "IsEmfDealRsltFile, file too small! (file:"},
        {"other magic", rsltFile(4, png, 0x12345678), 5, 5,
         "IsEmfDealRsltFile, file format err! (0x12345678,0x101)"},
        {"other version", rsltFile(4, png, 0x88888888u, 0x0102), 5, 5,
         "IsEmfDealRsltFile, file format err! (0x88888888,0x102)"},
        {"data shorter than announced", rsltFile(4, "abc", 0x88888888u, 0x0101, 100), 5, 5,
         "getPicDataFromFile readSize:3 != headDatSize:100"},
        // Nothing is allocated for a size the file does not hold.
        {"size near 4 GiB", rsltFile(4, "abc", 0x88888888u, 0x0101, 0xFFFFFFF0u), 5, 5,
         "getPicDataFromFile readSize:3 != headDatSize:-16"},
    };
    for (const Case& c : cases) {
        const QString f = file("page", c.bytes);
        // The cases share one log, and those without a text expect it to be empty, so lines of the
        // case before must go.
        log.clear();
        QByteArray data;
        EXPECT_EQ(EmfDeal::IsEmfDealRsltFile(f, data), c.isCode) << c.name;
        // Besides having no data to compare, a refused file may be too short for announced(): the
        // one of ten bytes ends before the size field.
        if (c.isCode != 5) {
            EXPECT_EQ(data, c.bytes.mid(14, announced(c.bytes))) << c.name;
        }
        QByteArray decoded;
        EXPECT_EQ(EmfDeal::decodeEmf(f, decoded), c.decodeCode) << c.name;
        if (c.text)
            EXPECT_TRUE(log.has(c.text))
                << c.name << ": " << (log.lines().empty() ? "" : log.lines()[0].text);
        else
            EXPECT_TRUE(log.lines().empty()) << c.name;
        for (const LoggedLine& l : log.lines()) {
            EXPECT_EQ(l.level, 2) << c.name;
            EXPECT_EQ(l.module, "VPrnt") << c.name;
        }
    }
    // The announced count of bytes, not what follows.
    QByteArray data;
    EXPECT_EQ(EmfDeal::decodeEmf(file("tail", rsltFile(4, png) + "tail"), data), 4);
    EXPECT_EQ(data, png);
}

TEST_F(RsltFileTest, MissingFileIsRefused) {
    QByteArray data;
    // 5 is also the code for damaged files, so only the log text tells a missing one apart.
    EXPECT_EQ(EmfDeal::decodeEmf(path("missing"), data), 5);
    EXPECT_TRUE(log.has("IsEmfDealRsltFile, open fialed! (err:"));
}

TEST_F(RsltFileTest, WriterWritesHeaderAndData) {
    rsltDat dat;
    dat.format = 3;
    dat.data = QByteArray("slide bytes");
    const QString f = path("out");
    ASSERT_TRUE(EmfDeal::writeRsltFile(f, dat));
    EXPECT_EQ(QByteArray::fromStdString(vt::test::ReadFile(env.path("out"))), rsltFile(3, dat.data));
    // Truncates what was there.
    dat.data = "x";
    ASSERT_TRUE(EmfDeal::writeRsltFile(f, dat));
    // The first file had 14 + 11 = 25 bytes and this one has 15. Without truncation ten old bytes
    // would remain and the comparison would fail.
    EXPECT_EQ(QByteArray::fromStdString(vt::test::ReadFile(env.path("out"))), rsltFile(3, "x"));

    // The writer does not create folders; a missing one makes it return false and log.
    EXPECT_FALSE(EmfDeal::writeRsltFile(path("no/such/folder/out"), dat));
    EXPECT_TRUE(log.has("CreateEmfDealRsltFile! (err:"));
}

namespace {

// An encoder with its thread running and its signals recorded on the test's thread: queued to an
// object of this thread, since a spy would append on the encoder's thread while the test reads.
struct Encoder {
    using Calls = QList<QVariantList>;

    // With startThread false a test can place requests first and start deal itself, which fixes
    // their order.
    explicit Encoder(bool startThread = true) {
        QObject::connect(
            &deal, &EmfDeal::s_EmfEncodeProcess, &context,
            [this](QString id, CovProgressInfo info) {
                progress.append({id, QVariant::fromValue(info)});
            },
            Qt::QueuedConnection);
        QObject::connect(
            &deal, &EmfDeal::s_EmfEncodeFinished, &context,
            [this](QString id, QStringList files) {
                finished.append({id, files});
            },
            Qt::QueuedConnection);
        QObject::connect(
            &deal, &EmfDeal::s_EmfEncodeFailed, &context,
            [this](QString id, DocCovRslt::COVER_ERR_DEF error) {
                failed.append({id, QVariant::fromValue(error)});
            },
            Qt::QueuedConnection);
        if (startThread)
            deal.start();
    }
    // Turns true only while the test's event loop runs, because that is what delivers the queued
    // calls. The lists are touched on that one thread and need no lock.
    bool done() { return !finished.isEmpty() || !failed.isEmpty(); }

    QObject context;
    Calls progress, finished, failed;
    // Last member: its thread ends before the records go.
    EmfDeal deal;
};

}  // namespace

TEST_F(RsltFileTest, RunCopiesEachPageAndReportsProgress) {
    const QStringList inputs = {file("p0.emf", "page zero"), file("p1.emf", "page one")};
    // The slash is part of the argument: result names follow outDir directly, as the checks on
    // rslts[1] show.
    const QString outDir = path("out") + "/";
    QDir().mkpath(outDir);
    Encoder enc;
    enc.deal.startEncode("run-1", DocCovRslt::PAGE_FORMAT_PNG, inputs, outDir);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return enc.done(); }));
    ASSERT_EQ(enc.finished.size(), 1);
    EXPECT_EQ(enc.finished[0][0].toString(), "run-1");
    const QStringList rslts = enc.finished[0][1].toStringList();
    ASSERT_EQ(rslts.size(), 2);
    // A result is named by a UUID in braces and the page's index from zero, so the second page
    // ends in _1.
    QRegularExpression name("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}_1$");
    EXPECT_TRUE(rslts[1].startsWith(outDir));
    EXPECT_TRUE(name.match(rslts[1].mid(outDir.size())).hasMatch()) << rslts[1].toStdString();
    QFile r0(rslts[0]);
    ASSERT_TRUE(r0.open(QIODevice::ReadOnly));
    // The input is no real PNG. Its bytes arrive unchanged behind a header with format 4, so the
    // run neither decodes nor converts them.
    EXPECT_EQ(r0.readAll(), rsltFile(4, "page zero"));
    // A run uses up its input files; a caller that still needs them must keep copies.
    for (const QString& in : inputs)
        EXPECT_FALSE(QFile::exists(in));
    // Queued calls to one object arrive in the order they were posted, so both reports are in by
    // the time the finish is seen.
    ASSERT_EQ(enc.progress.size(), 2);
    const auto p1 = enc.progress[1][1].value<CovProgressInfo>();
    EXPECT_EQ(p1.stage, 3);
    // Counted from one, unlike the index in the file name: the second page reports 2 of 2.
    EXPECT_EQ(p1.current, 2);
    EXPECT_EQ(p1.total, 2);
    EXPECT_TRUE(log.has("encodeEmf("));
}

TEST_F(RsltFileTest, FailedRunsLeaveNoFilesAndReportTheError) {
    struct Case {
        const char* name;
        DocCovRslt::PAGE_FORMAT_DEF format;
        bool cancel;
        int error;
        const char* text;
    } cases[] = {
        {"format 5", DocCovRslt::PAGE_FORMAT_NONE, false, 9, "encode Emf failed! (format:5, file:"},
        {"format 0, no renderer", DocCovRslt::PAGE_FORMAT_AUTO, false, 9,
         "encode Emf failed! (format:0, file:"},
        {"canceled before the run", DocCovRslt::PAGE_FORMAT_PNG, true, 1, "cancel encode Emf!(file:"},
    };
    for (const Case& c : cases) {
        const QStringList inputs = {file("a.emf", "a"), file("b.emf", "b")};
        const QString outDir = path(std::string("out-") + c.name) + "/";
        QDir().mkpath(outDir);
        log.clear();
        // The thread starts after the request, so a cancel given before lands before the run.
        Encoder enc(false);
        // Only places the request, as the thread is not running yet.
        enc.deal.startEncode("id", c.format, inputs, outDir);
        if (c.cancel)
            enc.deal.cancelEncode();
        enc.deal.start();
        ASSERT_TRUE(vt::test::PumpUntil([&] { return enc.done(); })) << c.name;
        ASSERT_EQ(enc.failed.size(), 1) << c.name;
        EXPECT_EQ(enc.failed[0][1].value<DocCovRslt::COVER_ERR_DEF>(), c.error) << c.name;
        // The run stops at its first page, before any page is done, so no progress is reported.
        EXPECT_TRUE(enc.progress.isEmpty()) << c.name;
        // Both inputs are gone after a failed or canceled run too, including the second one, which
        // the run never got to encode.
        for (const QString& in : inputs)
            EXPECT_FALSE(QFile::exists(in)) << c.name;
        EXPECT_TRUE(QDir(outDir).isEmpty()) << c.name;
        EXPECT_TRUE(log.has(c.text)) << c.name;
    }
}

// A run without pages still reports back: it finishes with an empty list instead of failing, so a
// caller that waits for one of the two signals is not left waiting.
TEST_F(RsltFileTest, EmptyRunFinishesAtOnce) {
    Encoder enc;
    enc.deal.startEncode("none", DocCovRslt::PAGE_FORMAT_JPG, {}, path("") + "/");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return enc.done(); }));
    ASSERT_EQ(enc.finished.size(), 1);
    EXPECT_TRUE(enc.finished[0][1].toStringList().isEmpty());
}
