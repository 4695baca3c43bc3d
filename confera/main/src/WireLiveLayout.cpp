#include "WireLiveLayout.h"

#include "confera_live_windows/LV_VideoItem.h"
#include "confera_live_windows/LiveView.h"
#include "confera_live_windows/LiveViewControl.h"
#include "confera_live_windows/MediaMgrDlg.h"
#include "confera_live_windows/TextMgrDlg.h"
#include "confera_services/LiveLayout.h"
#include "ui_controls/KitSettings.h"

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
    layout.toggleMediaList = [] {
        MediaMgrDlg* list = MediaMgrDlg::instance();
        if (list->isVisible())
            list->hide();
        else
            list->show();
    };
    layout.editText = [](LiveTextInfo& text, QWidget* parent) { return TextMgrDlg::editText(text, parent); };
    layout.displayScale = [] { return ui_controls::liveCanvasZoom; };
    layout.watchMouseMoves = [](QObject* receiver, std::function<void(QMouseEvent*)> onMove) {
        QObject::connect(LiveViewControl::instance(), &LiveViewControl::s_mouseMoveEvent, receiver,
                         [onMove = std::move(onMove)](QMouseEvent* event) { onMove(event); });
    };
    layout.hasCanvas = [] { return LiveViewControl::instance()->currentView() != nullptr; };
    layout.videoItems = [] {
        QList<LiveVideoItemInfo> out;
        LiveView* view = LiveViewControl::instance()->currentView();
        if (!view)
            return out;
        for (auto it = view->videoItems().cbegin(); it != view->videoItems().cend(); ++it) {
            LiveVideoItemInfo info;
            info.cam = it.key();
            auto* video = dynamic_cast<LV_VideoItem*>(it.value());
            info.isVideoItem = video != nullptr;
            info.full = video && video->isFull();
            out << info;
        }
        return out;
    };
    layout.addVideoItem = [](const Plenova::UsrCamID& cam, bool fit) {
        LiveViewControl::instance()->addVideoItem(cam, fit);
    };
    layout.removeVideoItem = [](const Plenova::UsrCamID& cam) {
        LiveViewControl::instance()->removeVideoItem(cam);
    };
    layout.placeVideoItem = [](const Plenova::UsrCamID& cam, bool fit) {
        LiveView* view = LiveViewControl::instance()->currentView();
        if (!view)
            return;
        if (auto* item = dynamic_cast<LV_BaseItem*>(view->videoItems().value(cam, nullptr)))
            item->placeInScene(fit);
    };
}

}  // namespace confera
