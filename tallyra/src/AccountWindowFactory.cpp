/*
 * Keeps one pair of callbacks for the account window; until they are set, creating gives a null
 * handle and raising does nothing.
 */
#include "tallyra/AccountWindowFactory.h"

namespace Tallyra {

namespace {
AccountWindowFactory g_create;
AccountWindowRaiser g_raise;
}  // namespace

void SetAccountWindowFactory(AccountWindowFactory create, AccountWindowRaiser raise) {
    g_create = std::move(create);
    g_raise = std::move(raise);
}

HWND CreateAccountWindow() { return g_create ? g_create() : nullptr; }

void RaiseAccountWindow(HWND hwnd) {
    if (g_raise)
        g_raise(hwnd);
}

}  // namespace Tallyra
