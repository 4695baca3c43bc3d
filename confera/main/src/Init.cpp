// The plug-in's one export.
#include <QString>

#include "confera/MeetingApp.h"
#include "confera_export.h"
#include "qtutil/AppFolder.h"

// The handle is stored first because run() reads the launcher's path through it; run() never
// returns.
extern "C" CONFERA_API int Init(void* module, const wchar_t* command) {
    qtutil::setModuleHandle(module);
    confera::MeetingApp::instance().run(command ? QString::fromWCharArray(command) : QString());
}
