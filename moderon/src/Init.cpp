// The plug-in's one export.
#include <QString>

#include "moderon_export.h"
#include "qtutil/AppFolder.h"

extern "C" MODERON_API int Init(void* module, const wchar_t* command) {
    qtutil::setModuleHandle(module);
    (void)command;
    return -1;
}
