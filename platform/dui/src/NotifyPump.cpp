/*
 * Routes a notification along a chain of message maps, from the one GetMessageMap returns towards
 * its bases, and runs the first entry that fits.
 */
#include "dui/NotifyPump.h"

#include <cstring>

#include "dui/ControlUI.h"

namespace DuiLib {

const DUI_MSGMAP* CNotifyPump::GetThisMessageMap() {
    // The null message type is the end mark the entry loop stops at.
    static const DUI_MSGMAP_ENTRY entries[] = {{nullptr, nullptr, nullptr}};
    static const DUI_MSGMAP map = {nullptr, entries};
    return &map;
}

const DUI_MSGMAP* CNotifyPump::GetMessageMap() const { return GetThisMessageMap(); }

bool CNotifyPump::NotifyPump(TNotifyUI& msg) {
    std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    for (const DUI_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const DUI_MSGMAP_ENTRY* e = map->lpEntries; e && e->sMsgType; ++e) {
            if (msg.sType != e->sMsgType)
                continue;
            // An entry with a null or empty control name fits any sender; a message without a
            // sender can meet only such entries.
            if (e->sCtrlName && *e->sCtrlName && name != e->sCtrlName)
                continue;
            e->pfn(this, msg);
            return true;
        }
    }
    return false;
}

}  // namespace DuiLib
