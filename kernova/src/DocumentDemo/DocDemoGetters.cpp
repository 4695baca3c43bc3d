// libkernova.so's entry points of the document display and the document demonstrations.
#include "DocumentDemo/DocDemoManager.h"
#include "DocumentDemo/PagelensManager.h"
#include "kernova/DocDemoGetters.h"

KERNOVA_API IPagelensManager& getPagelensManager() { return PagelensManager::instance(); }
KERNOVA_API IDocDemoManager& getDocDemoManager() { return DocDemoManager::instance(); }
