// libkernova.so's entry points of the document display and the document demonstrations:
// process-wide objects made on first use, never freed by the caller.
#pragma once

#include "kernova/IDocDemoHandler.h"
#include "kernova/IDocDemoListener.h"
#include "kernova/IDocDemoManager.h"
#include "kernova/IDocDemoManagerListener.h"
#include "kernova/IPagelensManager.h"
#include "kernova/KernovaApi.h"

KERNOVA_API IPagelensManager& getPagelensManager();
KERNOVA_API IDocDemoManager& getDocDemoManager();
