// The question report behind "Export All": every question of the meeting with its answer and state
// in one HTML file. Texts from the audience and members are escaped, the file names its encoding
// (the locale's), and a write that does not reach the disk is a failure. GUI thread (engine calls
// and translated texts, context "ansExport").
#pragma once

#include <vector>

#include <QObject>
#include <QString>

#include "plenova/CQAMgr.h"

class QTextStream;

namespace confera {

struct QaReportCounts {
    int notReplied = 0;  // every state but 2 and 3
    int replied = 0;     // states 2 and 3
    int published = 0;   // state 3
    int all = 0;
};

QaReportCounts countQuestionsForReport(const std::vector<int>& states);

}  // namespace confera

class ansExport : public QObject {
    Q_OBJECT
public:
    // Writes the whole report over the file (an existing file is cut); false when the file cannot
    // be opened or not all of it is written.
    static bool exportToHtml(const QString& path);
    // The report as text.
    static QString reportText();
    static void writeSummary(QTextStream& out);
    static void writeQuestionRow(QTextStream& out, const Plenova::QuesInfo& info);

private:
    ansExport() = default;
};
