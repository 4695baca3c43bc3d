#include "qtutil/NBIniDatFile.h"

#include <atomic>

#include "CompanionLock.h"
#include "qtutil/IniFile.h"
#include "qtutil/TextHelpers.h"

namespace QTUTIL_HIDDEN qtutil {

namespace {

std::atomic<NBIniDatFile*> g_current{nullptr};

}  // namespace

NBIniDatFile& NBIniDatFile::instance() {
    static NBIniDatFile settings;
    return settings;
}

NBIniDatFile* NBIniDatFile::current() { return g_current.load(); }

NBIniDatFile::NBIniDatFile() { g_current.store(this); }

NBIniDatFile::~NBIniDatFile() {
    NBIniDatFile* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

bool NBIniDatFile::writeString(const QString& key, const QString& value, const QString& section) {
    QString file = fileName();
    CompanionLock lock(file.toStdString());
    return writePrivateProfileStr(section, key, value, file);
}

void NBIniDatFile::writeInt(const QString& key, int value, const QString& section) {
    writeString(key, QString::number(value), section);
}

QString NBIniDatFile::readString(const QString& key, const QString& section) {
    return getPrivateProfileStr(section, key, fileName());
}

int NBIniDatFile::readInt(const QString& key, int def, const QString& section) {
    return textToInt(readString(key, section), def);
}

bool NBIniDatFile::removeKey(const QString& key, const QString& section) {
    QString file = fileName();
    CompanionLock lock(file.toStdString());
    return removePrivateProfileKey(section, key, file);
}

bool NBIniDatFile::removeSection(const QString& section) {
    QString file = fileName();
    CompanionLock lock(file.toStdString());
    return removePrivateProfileSection(section, file);
}

void NBIniDatFile::setFile(const QString& path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        path_ = path;
    }
    // Taking the companion lock also clears a leftover companion.
    ensureUsrId();
}

QString NBIniDatFile::fileName() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return path_;
}

QString NBIniDatFile::meetList() { return readString("meetList", "CFG"); }

QString NBIniDatFile::ensureUsrId() {
    QString file = fileName();
    CompanionLock lock(file.toStdString());
    QString id = getPrivateProfileStr("CFG", "UsrID", file);
    if (id.isEmpty()) {
        id = createUuidString();
        writePrivateProfileStr("CFG", "UsrID", id, file);
    }
    return id;
}

}  // namespace qtutil
