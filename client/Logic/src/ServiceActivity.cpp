#include "Logic/ServiceActivity.h"

#include "Common/NotifyUI.h"

void PostServiceActivity() {
    if (auto n = CNotifyUI::GetInstance())
        n->PostToMainWnd(MSG_SERVICE_DATA_SEEN, 0, 0);
}
