// Children of a test running copies of the sleep program under given names (the bandwidth tests'
// stand-ins for listed programs); they are ended when the object goes.
#pragma once

#include <cstdint>

#include <QFile>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class RenamedSleepPrograms {
public:
    explicit RenamedSleepPrograms(const QStringList& names) {
        for (const QString& name : names) {
            const QString path = m_dir.filePath(name);
            if (!QFile::exists(path))
                QFile::copy(QStringLiteral("/bin/sleep"), path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            auto* child = new QProcess;
            child->start(path, {QStringLiteral("30")});
            child->waitForStarted();
            m_children.append(child);
        }
    }
    ~RenamedSleepPrograms() {
        for (QProcess* child : m_children) {
            child->kill();
            child->waitForFinished();
            delete child;
        }
    }
    RenamedSleepPrograms(const RenamedSleepPrograms&) = delete;
    RenamedSleepPrograms& operator=(const RenamedSleepPrograms&) = delete;

    QProcess* at(int i) const { return m_children.at(i); }
    uint32_t pid(int i) const { return uint32_t(m_children.at(i)->processId()); }

private:
    QTemporaryDir m_dir;
    QList<QProcess*> m_children;
};
