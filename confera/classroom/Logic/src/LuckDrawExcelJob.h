// The file work of a LuckDrawMemExcel, run on its thread.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include "plenova/CBroadCast.h"

class LuckDrawExcelJob : public QObject {
    Q_OBJECT
public:
    LuckDrawExcelJob(const QString& path, int mode, const QString& templateFile);
    // Called by the owner before the job starts.
    void setStartFromTemplate(bool on) { m_fromTemplate = on; }

public slots:
    void slot_startTrans(QList<Plenova::LuckyDrawMember> members, QVariant cookie);

signals:
    void s_progress(int step, int total, QString text, QVariant cookie);
    void s_success(QList<Plenova::LuckyDrawMember> members, QVariant cookie);
    void s_failed(QString error, QVariant cookie);

private:
    // False with error; members gets what was read.
    bool importFile(QList<Plenova::LuckyDrawMember>& members, const QVariant& cookie, QString& error);
    bool exportFile(const QList<Plenova::LuckyDrawMember>& members, QString& error);

    QString m_path;
    int m_mode;
    QString m_template;
    bool m_fromTemplate = false;
};
