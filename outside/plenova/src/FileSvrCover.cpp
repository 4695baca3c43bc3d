/*
 * Simulates converting a document into pages and reports progress, success or failure through
 * signals. Each convertFile takes a new number from m_run, and the posted work compares it with
 * m_run before emitting; cancelConvert raises m_run, which silences whatever is still posted.
 */
#include "plenova/FileSvrCover.h"

#include <QFileInfo>
#include <QUuid>

#include "plenova/PlenovaControl.h"

namespace {

void Record(const char* op, const QString& args = QString()) { PlenovaRecord("FileSvrCover", op, args); }

}  // namespace

bool FileSvrCover::isConverting() {
    Record("isConverting");
    return m_converting;
}

void FileSvrCover::convertFile(const QString& file, const Plenova::ParamDict& params) {
    QStringList parts;
    for (const auto& [key, value] : params)
        parts << QString::fromStdString(key + "=" + value);
    Record("convertFile", file + "," + parts.join(';'));
    const int run = ++m_run;
    const QFileInfo info(file);
    if (!info.exists() || !info.isReadable()) {
        PlenovaPost([this, run, found = info.exists()] {
            // A newer conversion or a cancel has taken over, so this result no longer concerns
            // anyone.
            if (run != m_run)
                return;
            emit s_localfailed(found ? QFileFailEvent::ERR_UNREADABLE : QFileFailEvent::ERR_NOT_FOUND);
        });
        return;
    }
    m_converting = true;
    // Scripted to hang: converting, silent, until cancelled.
    if (PlenovaAnswer("FileSvrCover::pending", false))
        return;
    const int code = PlenovaAnswer("FileSvrCover::convertFile", 0);
    auto pages = params.find("pages");
    // A missing, non-numeric, zero or negative page count becomes 1, which also keeps the division
    // in the progress step away from zero.
    const int count = pages == params.end() ? 1 : std::max(1, std::atoi(pages->second.c_str()));
    // each conversion's pages are files of their own, as the conversion service stores them: a
    // later conversion of a document of that name never meets the pages an earlier one left in a cache
    const std::string base = QUuid::createUuid().toString(QUuid::Id128).toStdString() + "/" +
                             info.completeBaseName().toStdString();
    PlenovaPost([this, run, code, count, base] {
        // The run is checked again for each page because a slot may cancel during the signal.
        // Three pages report 33, 66 and 100 percent.
        for (int page = 1; page <= count && run == m_run; ++page)
            emit s_coverStateChange({page, page * 100 / count});
        if (run != m_run)
            return;
        // Cleared before the final signal, so a slot that asks isConverting gets false.
        m_converting = false;
        if (code != 0) {
            emit s_coverfailed(code);
            return;
        }
        Plenova::DocConvertResponse response;
        response.result1 = count;
        response.result2 = kPageWidth;
        response.result3 = kPageHeight;
        // Page names count from 1: report.docx with two pages gives names ending in /report-1.dat
        // and /report-2.dat under the same id.
        for (int page = 1; page <= count; ++page)
            response.texts.push_back(base + "-" + std::to_string(page) + ".dat");
        emit s_coverSuccess(response);
    });
}

void FileSvrCover::cancelConvert() {
    Record("cancelConvert");
    ++m_run;
    m_converting = false;
}
