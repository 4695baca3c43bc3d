#include "WireLivePage.h"

#include "confera_live_windows/CentralPage.h"
#include "confera_live_windows/LV_MediaItem.h"
#include "confera_live_windows/LV_TextItem.h"
#include "confera_live_windows/LiveView.h"
#include "confera_live_windows/TextMgrDlg.h"
#include "confera_services/CentralPageOpener.h"

namespace confera {

void wireLivePage() {
    CentralPageOpener::setEntry([](QWidget* parent) -> QWidget* { return new CentralPage(parent); });
    LiveView::setMediaItemMaker([](LiveView* owner, QGraphicsScene* scene) -> LV_BaseItem* {
        return new LV_MediaItem(owner, scene);
    });
    LV_TextItem::setEditor(
        [](LiveTextInfo& text, QWidget* parent) { return TextMgrDlg::editText(text, parent); });
}

}  // namespace confera
