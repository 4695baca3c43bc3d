#include "WireRightBar.h"

#include "confera_chat_windows/FaceWidget.h"
#include "confera_members_windows/RightBar.h"
#include "confera_services/RightBarOpener.h"

namespace confera {

void wireRightBar() {
    // Received messages show emoticons from the resources before the picker ever opens.
    FaceSelConfig::registerFaceResource();
    RightBarOpener::setFactory([](QWidget* parent) -> QWidget* {
        RightBar* bar = RightBar::instance();
        bar->setParent(parent);
        return bar;
    });
}

}  // namespace confera
