// Small decisions of the common windows: the age from a birthday (shared with the organisation
// page's card).
#pragma once

#include "Common/Age.h"
