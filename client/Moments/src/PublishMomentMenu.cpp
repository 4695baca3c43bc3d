/*
 * Turns a click on a menu item into one MSG_MENU_PUBLISH_MOMENT to the owner window when the
 * item's name maps to a choice, and closes either way.
 */
#include "Moments/PublishMomentMenu.h"

#include "Common/MsgDefine.h"
#include "MomentsLogic/MomentsLayout.h"

CPublishMomentMenu::CPublishMomentMenu(HWND owner)
    : CNmMenu("VeltisPublishMomentMenu", "skin\\PublishMomentMenu.xml", owner) {}

void CPublishMomentMenu::Notify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != DUI_MSGTYPE_ITEMCLICK || !msg.pSender) {
        CNmMenu::Notify(msg);
        return;
    }
    if (std::optional<uintptr_t> choice = PublishMenuChoice(msg.pSender->GetName()))
        PostToOwner(MSG_MENU_PUBLISH_MOMENT, *choice, 0);
    Close(1);
}
