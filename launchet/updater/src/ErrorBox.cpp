#include "updater/ErrorBox.h"

#include "base/TraceManager.h"
#include "updater/UpdaterText.h"

namespace launchet {

namespace {

ErrorBoxFn& Handler() {
    static ErrorBoxFn handler;
    return handler;
}

}  // namespace

void SetErrorBoxHandler(ErrorBoxFn handler) { Handler() = std::move(handler); }

void ShowErrorBox(int row) {
    std::string caption = GetText(6), text = GetText(row);
    DownError("%s", text.c_str());
    if (Handler())
        Handler()(caption, text);
}

}  // namespace launchet
