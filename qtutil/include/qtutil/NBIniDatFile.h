// The settings file of the Qt-side programs (UserCfg.ini in the application folder) behind the
// configuration interface.
#pragma once

#include <mutex>

#include <QString>

#include "qtutil/NBCfgger.h"
#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// Every read goes to the file and every write reaches it at once. Writes and the creation of the
// user id are serialised between threads and processes by an flock on the companion file
// "<file>.lock", which is removed again after each use. Every operation may be called from any
// thread.
class NBIniDatFile : public NBCfgger {
public:
    // The process-wide object, built on first use; never null, never freed by callers.
    static NBIniDatFile& instance();
    // The object constructed last (still alive); settings readers use it.
    static NBIniDatFile* current();

    NBIniDatFile();
    NBIniDatFile(const NBIniDatFile&) = delete;
    NBIniDatFile& operator=(const NBIniDatFile&) = delete;

    bool writeString(const QString& key, const QString& value, const QString& section) override;
    void writeInt(const QString& key, int value, const QString& section) override;
    QString readString(const QString& key, const QString& section) override;
    int readInt(const QString& key, int def, const QString& section) override;
    bool removeKey(const QString& key, const QString& section) override;
    bool removeSection(const QString& section) override;

    // Points the object at a file; a leftover companion lock file is removed, and CFG/UsrID is
    // created when the file holds none.
    virtual void setFile(const QString& path);
    virtual QString fileName() const;
    virtual QString meetList();
    virtual ~NBIniDatFile();

    // CFG/UsrID, created once (under the companion lock) when missing.
    QString ensureUsrId();

private:
    mutable std::mutex mutex_;
    QString path_;
};

}  // namespace qtutil
