// Where the facade gets its account window: the window layer installs its factory when it is
// linked in; until then there is none, and showing the account window does nothing.
#pragma once

#include <functional>

#include "tallyra/TallyraApi.h"
#include "win/WinDef.h"

namespace Tallyra {

using AccountWindowFactory = std::function<HWND()>;
using AccountWindowRaiser = std::function<void(HWND)>;

// UI thread.
TALLYRA_API void SetAccountWindowFactory(AccountWindowFactory create, AccountWindowRaiser raise);
TALLYRA_API HWND CreateAccountWindow();          // null without a factory
TALLYRA_API void RaiseAccountWindow(HWND hwnd);  // shows it normally and brings it to the front

}  // namespace Tallyra
