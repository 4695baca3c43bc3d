// The video views' registry, made on first use once the engine runs: it refreshes the meeting
// action "Set main video" at login and on role changes.
#include "WireVideo.h"

#include <QAction>

#include "confera_video_windows/KVideoUiControlImpl.h"
#include "confera_windows/ActionMgr.h"

namespace confera {

void wireVideoViews() {
    KVideoUiControlImpl::install([] { ActionMgr::instance()->getMeetAction(58); });
}

}  // namespace confera
