// The configuration interface handed across libraries (to the box SDK, the log report). It stays
// in the global namespace and header-only, so other libraries can name and implement it.
#pragma once

#include <QString>

// Settings by key and section. The key comes first and the section last in every operation.
class NBCfgger {
public:
    virtual bool writeString(const QString& key, const QString& value, const QString& section) = 0;
    virtual void writeInt(const QString& key, int value, const QString& section) = 0;
    // Empty when the key or the file is missing.
    virtual QString readString(const QString& key, const QString& section) = 0;
    // def when the text is missing or empty; a text that is not a decimal number gives 0.
    virtual int readInt(const QString& key, int def, const QString& section) = 0;
    virtual bool removeKey(const QString& key, const QString& section) = 0;
    virtual bool removeSection(const QString& section) = 0;

protected:
    ~NBCfgger() = default;
};
