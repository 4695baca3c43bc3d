// The plug-in's one export.
#include <QString>

#include "ModeronApp.h"
#include "moderon_export.h"
#include "qtutil/AppFolder.h"

extern "C" MODERON_API int Init(void* module, const wchar_t* command) {
    qtutil::setModuleHandle(module);
    moderon::ModeronApp::app().run(command ? QString::fromWCharArray(command) : QString());
}
