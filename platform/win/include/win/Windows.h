// Umbrella header of the Windows-API layer.
#pragma once

#include "win/WinDef.h"
