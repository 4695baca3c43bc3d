// The updater role's frame: the start of the role, then the progress window over the engine (or,
// without a display, the engine alone).
#include "RunUpdater.h"

#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "base/ExitCode.h"
#include "base/TraceManager.h"
#include "updater/ErrorBox.h"
#include "updater/UpdateThread.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterService.h"
#include "updater_ui/CriticalBox.h"
#include "updater_ui/MainDlg.h"

namespace launchet {

namespace {

bool HaveDisplay() {
    const char* x = getenv("DISPLAY");
    const char* w = getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// The engine without a window: progress and status go to the log.
struct LogUi : CUpdateHandle {
    void finished(int code) override { DownInfo("Update Process exit(%d)!", code); }
    void progress(int) override {}
    void show(int) override {}
    void status(const std::string& text) override { DownDebug("status: %s", text.c_str()); }
    void serverMessage(const std::string& text) override { DownInfo("server message: %s", text.c_str()); }
};

void EndProcess(int code) {
    ExitUpdaterInstance();
    CTraceManager::Instance().Stop();
    _exit(ExitStatusFor(code));
}

}  // namespace

int RunUpdater(void* module, const std::string& param) {
    // The application comes first: the start's error boxes need it.
    std::unique_ptr<QApplication> app;
    if (HaveDisplay() && QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char arg0[] = "launchet";
        static char* argv[] = {arg0, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }
    SetErrorBoxHandler([](const std::string& caption, const std::string& text) {
        ShowCriticalBox(caption, text, DialogBoxColours([](const std::string& key) {
                            return DialogColour(Context().dialogColours, key);
                        }));
    });
    if (!InitUpdaterInstance(module, param))
        return -1;
    int result;
    if (HaveDisplay()) {
        CMainDlg dialog(std::make_unique<CUpdaterService>());
        dialog.SetEnd(EndProcess);
        result = dialog.exec();
    } else {
        LogUi ui;
        CUpdateThread engine;
        engine.SetUi(&ui);
        engine.Start();
        engine.Join();
        result = engine.Result();
    }
    ExitUpdaterInstance();
    return result;
}

}  // namespace launchet
