#include "WireLiveLayout.h"

#include "confera_live_windows/LiveView.h"
#include "confera_live_windows/LiveViewControl.h"
#include "confera_services/LiveLayout.h"

namespace confera {

void wireLiveLayout() {
    LiveLayout& layout = LiveLayout::instance();
    layout.applyResolution = [](int code) { LiveViewControl::instance()->applyResolution(code); };
    layout.addPicItem = [](const QString& path) { LiveViewControl::instance()->addPicItem(path); };
    layout.addTextItem = [](const LiveTextInfo& text) { LiveViewControl::instance()->addTextItem(text); };
    layout.addScreenItem = [] { LiveViewControl::instance()->addScreenItem(); };
    layout.hasScreenItem = [] { return LiveViewControl::instance()->hasScreenItem(); };
    layout.removeScreenItem = [] { LiveViewControl::instance()->removeScreenItem(); };
    layout.addMediaItem = [] { LiveViewControl::instance()->addMediaItem(); };
    layout.hasMediaItem = [] { return LiveViewControl::instance()->hasMediaItem(); };
    layout.commitLayout = [] {
        if (LiveView* view = LiveViewControl::instance()->currentView())
            view->commitLayout();
    };
    layout.backgroundImage = [] { return LiveViewControl::instance()->backgroundImage(); };
}

}  // namespace confera
