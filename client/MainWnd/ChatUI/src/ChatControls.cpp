/*
 * Maps a control tag to a newly allocated control that the caller takes over, passing the services
 * to the two layouts that need them and returning null for an unknown tag.
 */
#include "ChatUI/ChatControls.h"

#include <strings.h>

#include "ChatUI/ChatLayout.h"
#include "ChatUI/ChatMsgPanelItemUI.h"
#include "ChatUI/HistoryRecordLayout.h"
#include "ChatUI/OutputLayout.h"
#include "Face/RichEditEx.h"

DuiLib::CControlUI* CreateChatControl(const std::string& tag, const ClientServices& services) {
    if (tag == "ChatLayout")
        return new CChatLayout(services);
    if (tag == "ChatMsgPanelItem")
        return new CChatMsgPanelItemUI;
    // This tag alone matches in any letter case.
    if (strcasecmp(tag.c_str(), "RichEditEx") == 0)
        return new CRichEditEx;
    if (tag == "OutputLayout")
        return new COutputLayout;
    if (tag == "HistoryRecordLayout")
        return new CHistoryRecordLayout(services);
    return nullptr;
}
