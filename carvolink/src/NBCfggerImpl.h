// The configuration handed to the SDK: every read answers empty or 0 (whatever the default), every
// write is dropped, so the SDK's switches read from it stay off.
#pragma once

#include "qtutil/NBCfgger.h"

namespace carvolink {

class NBCfggerImpl final : public NBCfgger {
public:
    static NBCfggerImpl& Instance();

    bool writeString(const QString&, const QString&, const QString&) override { return true; }
    void writeInt(const QString&, int, const QString&) override {}
    QString readString(const QString&, const QString&) override { return QString(); }
    int readInt(const QString&, int, const QString&) override { return 0; }
    bool removeKey(const QString&, const QString&) override { return true; }
    bool removeSection(const QString&) override { return true; }
};

}  // namespace carvolink
