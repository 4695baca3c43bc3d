// The user's own presence as the status menus choose it, the main window keeps it and the sign-in
// starts with it.
#pragma once

namespace UserStatus {
constexpr int Online = 1;
constexpr int Busy = 3;  // do not disturb
constexpr int Away = 4;
}  // namespace UserStatus
