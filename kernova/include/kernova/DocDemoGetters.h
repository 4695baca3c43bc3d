// libkernova.so's entry points of the document display and the document demonstrations:
// process-wide objects made on first use, never freed by the caller.
#pragma once

#include "kernova/IPagelensManager.h"
#include "kernova/KernovaApi.h"

KERNOVA_API IPagelensManager& getPagelensManager();
