/*
 * Posts MSG_SERVICE_DATA_SEEN to the main window if a notifier is available.
 */
#include "Logic/ServiceActivity.h"

#include "Common/NotifyUI.h"
#include "Logic/CoreContext.h"

void PostServiceActivity(ICoreContext* core) {
    if (auto n = NotifyOf(core))
        n->PostToMainWnd(MSG_SERVICE_DATA_SEEN, 0, 0);
}
