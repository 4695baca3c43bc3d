// Umbrella header of the Windows-API layer.
#pragma once

#include "win/WinDef.h"
#include "win/FileNames.h"
#include "win/Folders.h"
#include "win/Guid.h"
#include "win/Profile.h"
#include "win/PublishedWindow.h"
#include "win/Text.h"
#include "win/Thread.h"
#include "win/Time.h"
#include "win/WinUser.h"
