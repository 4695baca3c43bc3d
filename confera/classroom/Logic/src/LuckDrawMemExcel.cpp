#include "confera_classroom_logic/LuckDrawMemExcel.h"

#include <mutex>

#include <QCoreApplication>
#include <QFileInfo>

#include "LuckDrawExcelJob.h"
#include "confera_classroom_logic/CExcelCtrl.h"
#include "qtutil/PhoneNumber.h"
#include "qtutil/QNamedThread.h"
#include "sheetkit/Workbook.h"

namespace {

std::mutex g_luckDrawTemplateMutex;
QString g_luckDrawTemplate = QStringLiteral("./luckdraw.xlsx");

QString luckDrawExcelText(const char* text) { return QCoreApplication::translate("LuckDrawMemExcel", text); }

bool luckDrawNumberPasses(const QString& number) {
    QString normalised;
    return !number.isEmpty() && qtutil::checkPhoneNum(number, normalised) == 0;
}

}  // namespace

LuckDrawMemExcel::LuckDrawMemExcel(const QString& path, int mode, QObject* parent)
    : QObject(parent), m_path(path), m_mode(mode), m_thread(std::make_unique<qtutil::QNamedThread>()) {
    qRegisterMetaType<Plenova::LuckyDrawMember>("Plenova::LuckyDrawMember");
    qRegisterMetaType<QList<Plenova::LuckyDrawMember>>("QList<Plenova::LuckyDrawMember>");
    m_thread->setObjectName(QStringLiteral("LuckDrawMemExcelThread"));
    m_job = new LuckDrawExcelJob(path, mode, templateFile());
    m_job->moveToThread(m_thread.get());
    connect(m_thread.get(), &QThread::finished, m_job, &QObject::deleteLater);
    connect(this, &LuckDrawMemExcel::s_startTrans, m_job, &LuckDrawExcelJob::slot_startTrans);
    connect(m_job, &LuckDrawExcelJob::s_progress, this, &LuckDrawMemExcel::s_progress);
    connect(m_job, &LuckDrawExcelJob::s_success, this, &LuckDrawMemExcel::slot_jobSucceeded);
    connect(m_job, &LuckDrawExcelJob::s_failed, this, &LuckDrawMemExcel::slot_jobFailed);
    m_thread->start(QThread::InheritPriority);
}

LuckDrawMemExcel::~LuckDrawMemExcel() { endThread(); }

void LuckDrawMemExcel::setStartFromTemplate(bool on) {
    if (m_job)
        m_job->setStartFromTemplate(on);
}

QString LuckDrawMemExcel::templateFile() {
    std::lock_guard lock(g_luckDrawTemplateMutex);
    return g_luckDrawTemplate;
}

void LuckDrawMemExcel::setTemplateFile(const QString& path) {
    std::lock_guard lock(g_luckDrawTemplateMutex);
    g_luckDrawTemplate = path;
}

void LuckDrawMemExcel::endThread() {
    if (!m_thread)
        return;
    m_thread->quit();
    m_thread->wait();
    m_thread.reset();
    m_job = nullptr;
}

void LuckDrawMemExcel::slot_jobSucceeded(QList<Plenova::LuckyDrawMember> members, QVariant cookie) {
    // The job has reported: its thread ends at once, before the owner hears of it.
    endThread();
    emit s_success(members, cookie);
    deleteLater();
}

void LuckDrawMemExcel::slot_jobFailed(QString error, QVariant cookie) {
    endThread();
    emit s_failed(error, cookie);
    deleteLater();
}

LuckDrawExcelJob::LuckDrawExcelJob(const QString& path, int mode, const QString& templateFile)
    : m_path(path), m_mode(mode), m_template(templateFile) {}

void LuckDrawExcelJob::slot_startTrans(QList<Plenova::LuckyDrawMember> members, QVariant cookie) {
    QString error;
    bool ok = false;
    QList<Plenova::LuckyDrawMember> read;
    if (m_mode == LuckDrawMemExcel::ReadMode)
        ok = importFile(read, cookie, error);
    else if (m_mode == LuckDrawMemExcel::AppendMode)
        ok = exportFile(members, error);
    else
        error = QStringLiteral("unknown mode %1").arg(m_mode);
    if (ok)
        emit s_success(read, cookie);
    else
        emit s_failed(error, cookie);
}

bool LuckDrawExcelJob::importFile(QList<Plenova::LuckyDrawMember>& members, const QVariant& cookie,
                                  QString& error) {
    constexpr int total = 4;
    if (!QFileInfo(m_path).isFile()) {
        error = luckDrawExcelText("Excel not exists!");
        return false;
    }
    emit s_progress(0, total, luckDrawExcelText("Opening excel"), cookie);
    CExcelCtrl excel;
    if (!excel.startExcel()) {
        error = luckDrawExcelText("Failed to start excel application!");
        return false;
    }
    // Read-only: the user's file is never written.
    if (!excel.open(m_path, false)) {
        error = excel.lastError();
        return false;
    }
    emit s_progress(1, total, luckDrawExcelText("Reading sheet of excel"), cookie);
    if (excel.sheetCount() < 1) {
        error = luckDrawExcelText("Excel invalid!");
        return false;
    }
    emit s_progress(2, total, luckDrawExcelText("Reading data"), cookie);
    QString name;
    sheetkit::Sheet* sheet = excel.sheet(1, name);
    if (!sheet) {
        error = luckDrawExcelText("Excel no data!");
        return false;
    }
    const int last = sheet->usedRowCount();
    for (int row = 3; row <= last; ++row) {
        const QString number = sheet->cell(row, 2);
        if (!luckDrawNumberPasses(number))
            continue;
        Plenova::LuckyDrawMember m;
        m.name = sheet->cell(row, 1).toStdString();
        m.number = number.toStdString();
        members.append(m);
    }
    emit s_progress(3, total, luckDrawExcelText("Closing file"), cookie);
    excel.quit();
    emit s_progress(4, total, luckDrawExcelText("Done"), cookie);
    return true;
}

bool LuckDrawExcelJob::exportFile(const QList<Plenova::LuckyDrawMember>& members, QString& error) {
    constexpr int total = 3;
    // An existing file keeps its rows; a new one starts from the template. Either is only read:
    // the result goes to a temporary file beside the target, renamed over it once written.
    const QString source = QFileInfo(m_path).isFile() && !m_fromTemplate ? m_path : m_template;
    if (!QFileInfo(source).isFile()) {
        error = luckDrawExcelText("Failed to create excel!");
        return false;
    }
    emit s_progress(0, total, luckDrawExcelText("Opening excel"), QVariant());
    CExcelCtrl excel;
    if (!excel.startExcel()) {
        error = luckDrawExcelText("Failed to start excel application!");
        return false;
    }
    if (!excel.open(source, false)) {
        error = excel.lastError();
        return false;
    }
    emit s_progress(1, total, luckDrawExcelText("Reading sheet of excel"), QVariant());
    if (excel.sheetCount() < 1) {
        error = luckDrawExcelText("Excel invalid!");
        return false;
    }
    QString name;
    sheetkit::Sheet* sheet = excel.sheet(1, name);
    if (!sheet) {
        error = luckDrawExcelText("Excel no data!");
        return false;
    }
    int row = sheet->usedRowCount() + 1;
    for (const auto& m : members) {
        const QString number = QString::fromStdString(m.number);
        if (!luckDrawNumberPasses(number))
            continue;
        sheet->setCell(row, 1, QString::fromStdString(m.name));
        sheet->setCell(row, 2, number);
        ++row;
    }
    emit s_progress(2, total, luckDrawExcelText("Closing file"), QVariant());
    if (!excel.saveDocumentAs(m_path)) {
        error = luckDrawExcelText("Failed to save excel!") + QLatin1Char(' ') + excel.lastError();
        return false;
    }
    excel.quit();
    emit s_progress(3, total, luckDrawExcelText("Done"), QVariant());
    return true;
}
