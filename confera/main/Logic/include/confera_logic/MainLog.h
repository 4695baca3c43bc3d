// Moved to the shared part of the meeting shell (confera_shared); this name stays for existing includes.
#pragma once

#include "confera_shared/MainLog.h"
