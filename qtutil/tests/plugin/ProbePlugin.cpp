// A plug-in carrying its own copy of the utility set, loaded by the plug-in tests.
#include <cstring>

#include <QString>

#include "qtutil/AppFolder.h"
#include "qtutil/CmdParamDeal.h"
#include "qtutil/NBIniDatFile.h"

namespace {

// Returns the number of bytes without the terminator, or -1 if out is null or the terminator would
// not fit: a three-byte text needs a size of at least 4.
int copyOut(const QString& text, char* out, int size) {
    QByteArray b = text.toUtf8();
    if (!out || size <= b.size())
        return -1;
    // The extra byte is the terminating zero that QByteArray keeps behind its data.
    std::memcpy(out, b.constData(), size_t(b.size()) + 1);
    return b.size();
}

}  // namespace

// C linkage keeps the name unmangled so that dlsym can find it, and default visibility exports it
// even from a library built with hidden symbols.
extern "C" __attribute__((visibility("default"))) void probe_set_module(const void* address) {
    qtutil::setModuleHandle(address);
}

extern "C" __attribute__((visibility("default"))) int probe_app_dir(char* out, int size) {
    return copyOut(qtutil::getAppDirPath(), out, size);
}

extern "C" __attribute__((visibility("default"))) int probe_module_name(char* out, int size) {
    return copyOut(qtutil::getModuleFileName(), out, size);
}

// The address serves as an identity: callers compare it to tell one copy's settings object from
// another's.
extern "C" __attribute__((visibility("default"))) const void* probe_settings() {
    return &qtutil::NBIniDatFile::instance();
}

extern "C" __attribute__((visibility("default"))) int probe_join(const char* text, char* out, int size) {
    qtutil::CmdParamDeal params;
    params.parse(QString::fromUtf8(text), "\n", "=");
    return copyOut(params.join(";", "="), out, size);
}
