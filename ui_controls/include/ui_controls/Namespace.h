// The widget kit is compiled into both meeting plug-ins. Its code lives in namespace ui_controls
// with hidden visibility, so each plug-in keeps its own copy (and its own singletons) and the
// dynamic linker never merges them.
//   namespace UICTL_HIDDEN ui_controls { ... }
#pragma once

#ifdef Q_MOC_RUN
#define UICTL_HIDDEN
#else
#define UICTL_HIDDEN [[gnu::visibility("hidden")]]
#endif
