// The popup about the account's sign-ins and sign-outs on a phone: its text and where it goes.
#pragma once

#include <optional>
#include <string>

#include "Services/PresenceStatus.h"
#include "win/WinDef.h"

inline constexpr int kPhonePopupWidth = 250;
inline constexpr int kPhonePopupHeight = 150;
inline constexpr int kPhonePopupCloseMs = 10000;
inline constexpr char kPhonePopupClass[] = "VeltisPHONESTATENOTIFYWND";

inline constexpr int kPresenceAvailable = 0;

// The popup's line for a presence of the account's own device (resource "android" or "iOS", kind
// available or unavailable) with the two settings; none for any other presence or a setting off.
std::optional<std::string> PhoneStateText(const std::string& resource, int kind, bool loginTip,
                                          bool logoutTip);

// The popup's top-left corner from the screen's rectangle and the part left to windows (the rest
// is the task bar: left, top, right or bottom; none counts as a bottom one of height 0).
POINT PlaceAboveTaskbar(const RECT& screen, const RECT& available);
