// Reads the local lucky-draw list from a spreadsheet file (mode 0) or writes members into one
// (mode 2) on a thread of its own. The owner makes it on the GUI thread, connects the three result
// signals and emits s_startTrans; the job runs on the worker's thread, reports once (queued to the
// owner's thread), and then the worker ends its thread and deletes itself, so an owner may go away
// at any time. Rows 1 and 2 of sheet 1 are headings; from row 3 column A is the name and column B
// the telephone number.
#pragma once

#include <memory>

#include <QList>
#include <QObject>
#include <QVariant>

#include "plenova/CBroadCast.h"

Q_DECLARE_METATYPE(QList<Plenova::LuckyDrawMember>)

namespace qtutil {
class QNamedThread;
}
class LuckDrawExcelJob;

class LuckDrawMemExcel : public QObject {
    Q_OBJECT
public:
    enum Mode { ReadMode = 0, AppendMode = 2 };

    LuckDrawMemExcel(const QString& path, int mode, QObject* parent = nullptr);
    // Waits for a job still running (the owner normally leaves that to the worker).
    ~LuckDrawMemExcel() override;

    int type() const { return m_mode; }
    // Append mode: start from the template even when the file exists (it is replaced once the new
    // one is written). Set before s_startTrans.
    void setStartFromTemplate(bool on);
    QString path() const { return m_path; }

    // The template a new file starts from: "./luckdraw.xlsx" of the program's working folder.
    static QString templateFile();
    static void setTemplateFile(const QString& path);

signals:
    void s_progress(int step, int total, QString text, QVariant cookie);
    void s_success(QList<Plenova::LuckyDrawMember> members, QVariant cookie);
    void s_failed(QString error, QVariant cookie);
    void s_startTrans(QList<Plenova::LuckyDrawMember> members, QVariant cookie);

private slots:
    void slot_jobSucceeded(QList<Plenova::LuckyDrawMember> members, QVariant cookie);
    void slot_jobFailed(QString error, QVariant cookie);

private:
    void endThread();

    QString m_path;
    int m_mode;
    std::unique_ptr<qtutil::QNamedThread> m_thread;
    LuckDrawExcelJob* m_job;  // lives on m_thread, deleted when it ends
};
