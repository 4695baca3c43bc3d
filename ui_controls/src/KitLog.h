// The kit's log lines through Scrivo: warnings of module "IM" (chat pictures) and debug lines of
// module "Main" (help tips). Any thread.
#pragma once

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

void imLogWarn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void mainLogDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace ui_controls
