/*
 * Builds the question report as one string and writes it to a file in the locale's encoding.
 * exportToHtml calls reportText, which puts the summary first and then one table row for each
 * question the engine holds. Both parts read the engine's questions anew, so the counts match the
 * rows only while the questions do not change in between.
 */
#include "confera_answer_logic/ansExport.h"

#include <QFile>
#include <QTextCodec>
#include <QTextStream>

#include "confera_services/EngineTexts.h"
#include "plenova/Plenova.h"

namespace confera {

QaReportCounts countQuestionsForReport(const std::vector<int>& states) {
    QaReportCounts counts;
    for (int state : states) {
        // State 3 counts as replied and as published, so replied and notReplied add up to all
        // while published is a part of replied. States 2, 3 and 4 give 2 replied, 1 not replied, 1
        // published and 3 in all.
        if (state == 2 || state == 3)
            ++counts.replied;
        else
            ++counts.notReplied;
        if (state == 3)
            ++counts.published;
    }
    counts.all = int(states.size());
    return counts;
}

}  // namespace confera

namespace {

// Turns the engine's UTF-8 into a QString and escapes it, so that markup typed into a question or
// name shows as text.
QString ansReportCell(const std::string& utf8) { return QString::fromStdString(utf8).toHtmlEscaped(); }

// The one source of the encoding: the head names this codec and exportToHtml encodes with it, so
// the two must not be chosen separately.
QTextCodec* ansReportCodec() { return QTextCodec::codecForLocale(); }

}  // namespace

void ansExport::writeSummary(QTextStream& out) {
    std::vector<int> states;
    for (const auto& [id, info] : getQAMgrInstance()->getAllQues())
        states.push_back(info.deal.state);
    const confera::QaReportCounts counts = confera::countQuestionsForReport(states);
    out << "<span style=\" font-family:'宋体'; color:#000000;\">";
    out << tr("The sum of not replyed questions: %1").arg(counts.notReplied) << "<br/>";
    out << tr("The sum of replyed questions: %1").arg(counts.replied) << "<br/>";
    out << tr("The sum of published questions: %1").arg(counts.published) << "<br/>";
    out << tr("The sum of all questions: %1").arg(counts.all) << "<br/>";
    out << "</span>";
}

void ansExport::writeQuestionRow(QTextStream& out, const Plenova::QuesInfo& info) {
    CQAMgr* qa = getQAMgrInstance();
    const QString row = QStringLiteral(
        "<tr><td align=center valign=middle>%1</td><td align=center valign=middle>%2</td><td align=center "
        "valign=middle>%3</td><td align=center valign=middle>%4</td><td align=center "
        "valign=middle>%5</td><td "
        "align=center valign=middle>%6</td><td align=center valign=middle >%7</td><td align=center "
        "valign=middle>%8</td></tr>");
    // One arg call fills all eight places in a single pass. Chained calls would replace a "%2"
    // typed into a question with the next value.
    out << row.arg(
        qa->getQuesTypeName(QString::fromStdString(info.typeKey)).toHtmlEscaped(), ansReportCell(info.asker),
        qa->getTimeText(info.time).toHtmlEscaped(), ansReportCell(info.question),
        getMemberInstance()->getNicknameByIDIncludeHistory(info.deal.termId).toHtmlEscaped(),
        qa->getTimeText(info.deal.time).toHtmlEscaped(),
        confera::questionStateText(info.deal.state).toHtmlEscaped(), ansReportCell(info.deal.answer));
}

QString ansExport::reportText() {
    QString text;
    QTextStream out(&text);
    out << "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset="
        << QString::fromLatin1(ansReportCodec()->name()) << "\"></HEAD><BODY>";
    writeSummary(out);
    out << QStringLiteral(
               "<TABLE cellspacing=0 cellpadding=10 COLS=8 border=1><tr><td colspan=8  align=center "
               "valign=middle><font size=8 color=red>%1</td></tr><tr><td align=center valign=middle><font "
               "size=4 > "
               "%2 </td><td align=center valign=middle><font size=4> %3 </td><td align=center "
               "valign=middle><font "
               "size=4> %4 </td><td align=center valign=middle><font size=4> %5 </td><td align=center "
               "valign=middle><font size=4> %6 </td><td align=center valign=middle><font size=4> %7 </td><td "
               "align=center valign=middle><font size=4> %8 </td><td align=center valign=middle><font "
               "size=4> %9 "
               "</td></tr>")
               .arg(tr("Question export"), tr("Type"), tr("Ask person"), tr("Ask time"), tr("Ask content"),
                    tr("Deal person"), tr("Deal time"), tr("State"), tr("Reply content"));
    for (const auto& [id, info] : getQAMgrInstance()->getAllQues())
        writeQuestionRow(out, info);
    out << "</TABLE></BODY></HTML>";
    out.flush();
    return text;
}

bool ansExport::exportToHtml(const QString& path) {
    // The text is complete before the file is opened, so an existing file is not cut until the
    // report is ready.
    const QByteArray bytes = ansReportCodec()->fromUnicode(reportText());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // QFile buffers, so a full count only means that the bytes were accepted. A full disk may show
    // up no earlier than in flush.
    if (file.write(bytes) != bytes.size())
        return false;
    if (!file.flush())
        return false;
    file.close();
    // close returns nothing; a failure in it can be seen only through error().
    return file.error() == QFileDevice::NoError;
}
