// libkernova.so's entry points: each returns a process-wide object made on first use, never freed by
// the caller.
#pragma once

#include "kernova/ICommandManager.h"
#include "kernova/ITransparentManager.h"
#include "kernova/IUniversalPlatform.h"
#include "kernova/KernovaApi.h"
#include "kernova/MeetingGetters.h"
#include "kernova/MeetingRecords.h"

KERNOVA_API IUniversalPlatform& getUniversalPlatform();
KERNOVA_API ICommandManager& getCommandManager();
KERNOVA_API ITransparentManager& getTransparentManager();
