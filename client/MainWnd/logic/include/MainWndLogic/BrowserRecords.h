// Records the browser windows hand to the contact selector and the moments window.
#pragma once

#include <string>

#include "Records/SelectorRecords.h"

// "Dialog.getSelectUser" + one separator + JSON: the selector's options for a page (none when the
// request is another one).
bool ParseSelectUserRequest(const std::string& request, stSelectUserParam* param);
// The answer for the page: [{"type": kind, "name": name}, ...] in map order.
std::string SelectionToJson(const stSelection& selection);
