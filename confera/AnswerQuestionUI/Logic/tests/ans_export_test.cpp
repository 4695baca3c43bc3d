// The question report over the engine stand-in's questions, written to real files.
#include "confera_answer_logic/ansExport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

#include "confera_services/EngineTexts.h"
#include "plenova/Plenova.h"

namespace {

// Plays the engine's state texts for 0 to 4 and gives an empty text for other states, so the table
// is never read outside its five entries.
QString reportStateText(int state) {
    static const char* const texts[] = {"Not replay", "Replying...", "Not public", "Published", "Deleted"};
    return state >= 0 && state <= 4 ? QString::fromLatin1(texts[state]) : QString();
}

QString reportErrorText(int code) { return QStringLiteral("E%1").arg(code); }

// The question manager is shared by the whole process, so questions and types are cleared after
// each test, and questions before it as well. The text functions are installed for the test and
// taken out again at its end.
class AnsExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        confera::setEngineTexts(reportErrorText, reportStateText);
        getQAMgrInstance()->clearQuestions();
        getQAMgrInstance()->setQuesTypes({{"t1", "Maths", 0}});
    }
    void TearDown() override {
        getQAMgrInstance()->clearQuestions();
        getQAMgrInstance()->setQuesTypes({});
        confera::setEngineTexts(nullptr, nullptr);
    }
    // Stores a question whose asker is made from its id, for example "Asker 2", which lets a test
    // find the row of one question in the report.
    static void put(int id, int state, const std::string& question,
                    const std::string& answer = std::string()) {
        Plenova::QuesInfo info;
        info.id = id;
        info.typeKey = "t1";
        info.asker = "Asker " + std::to_string(id);
        info.question = question;
        info.deal.state = state;
        info.deal.answer = answer;
        getQAMgrInstance()->putQuestion(info);
    }
    // Decodes with the locale's codec, the same one the export encodes with.
    QString readBack(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QTextCodec::codecForLocale()->toUnicode(file.readAll());
    }

    // The folder and the reports in it are removed when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST(AnsExportCounts, CountsByState) {
    const confera::QaReportCounts none = confera::countQuestionsForReport({});
    EXPECT_EQ(none.all, 0);
    // 0, 1, 4 and the unknown 9 are not replied, which makes 4; 2, 3 and 3 are replied, which
    // makes 3, and two of these are published.
    const confera::QaReportCounts counts = confera::countQuestionsForReport({0, 1, 2, 3, 3, 4, 9});
    EXPECT_EQ(counts.notReplied, 4);
    EXPECT_EQ(counts.replied, 3);
    EXPECT_EQ(counts.published, 2);
    EXPECT_EQ(counts.all, 7);
}

TEST_F(AnsExportTest, NoQuestionsGiveZeroCountsAndTheHeadOnly) {
    const QString text = ansExport::reportText();
    EXPECT_TRUE(
        text.startsWith("<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset="));
    EXPECT_TRUE(text.contains("The sum of not replyed questions: 0<br/>"));
    EXPECT_TRUE(text.contains("The sum of all questions: 0<br/>"));
    EXPECT_TRUE(text.contains("<font size=8 color=red>Question export</td>"));
    // The title row and the row of column heads; each question would add one more.
    EXPECT_EQ(text.count("<tr>"), 2);
    EXPECT_TRUE(text.endsWith("</TABLE></BODY></HTML>"));
}

TEST_F(AnsExportTest, RowsInIdOrderWithCountsAndEscapedTexts) {
    // Put in as 3, 1, 2, so the order checked below can't come from the order of insertion.
    put(3, 3, "third", "done");
    put(1, 0, "<b>bold</b> & \"quoted\"\nsecond line");
    put(2, 4, "gone");
    const QString text = ansExport::reportText();
    // Of the states 3, 0 and 4, the open and the deleted question count as not replied.
    EXPECT_TRUE(text.contains("The sum of not replyed questions: 2<br/>"));
    EXPECT_TRUE(text.contains("The sum of replyed questions: 1<br/>"));
    EXPECT_TRUE(text.contains("The sum of published questions: 1<br/>"));
    EXPECT_TRUE(text.contains("The sum of all questions: 3<br/>"));
    EXPECT_FALSE(text.contains("<b>bold</b>"));
    // The line feed inside the question passes through unchanged; only the markup characters are
    // replaced.
    EXPECT_TRUE(text.contains("&lt;b&gt;bold&lt;/b&gt; &amp; &quot;quoted&quot;\nsecond line"));
    EXPECT_LT(text.indexOf("Asker 1"), text.indexOf("Asker 2"));
    EXPECT_LT(text.indexOf("Asker 2"), text.indexOf("Asker 3"));
    EXPECT_TRUE(text.contains(">Deleted</td>"));
    EXPECT_TRUE(text.contains(">Maths</td>"));
    EXPECT_TRUE(text.contains(">done</td>"));
}

TEST_F(AnsExportTest, AnExistingFileIsCutAndNamesItsEncoding) {
    const QString path = m_dir.filePath("report.html");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Much longer than the report, so if the old content were not cut, a long run of x would
        // follow the new text.
        old.write(QByteArray(200000, 'x'));
    }
    put(1, 2, "Grüße 你好", "ja");
    ASSERT_TRUE(ansExport::exportToHtml(path));
    const QString text = readBack(path);
    // Holds only if the locale's encoding can represent the umlauts and the Chinese characters of
    // the question.
    EXPECT_EQ(text, ansExport::reportText());
    EXPECT_FALSE(text.contains('x' + QString(50, 'x')));
    EXPECT_TRUE(text.contains("Grüße 你好"));
    EXPECT_TRUE(text.contains(
        QStringLiteral("charset=%1\"").arg(QString::fromLatin1(QTextCodec::codecForLocale()->name()))));
}

TEST_F(AnsExportTest, AWriteThatFailsIsAFailure) {
    put(1, 0, "q");
    // Fails at opening, because the folder does not exist.
    EXPECT_FALSE(ansExport::exportToHtml(m_dir.filePath("no/such/folder/report.html")));
    // Linux offers this device, which opens normally but refuses the data as if the disk were
    // full; this reaches the checks after the open. Systems without it skip the step.
    if (QFile::exists("/dev/full"))
        EXPECT_FALSE(ansExport::exportToHtml("/dev/full"));
}

}  // namespace
