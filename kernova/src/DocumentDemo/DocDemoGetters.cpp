// libkernova.so's entry points of the document display and the document demonstrations.
#include "DocumentDemo/PagelensManager.h"
#include "kernova/DocDemoGetters.h"

KERNOVA_API IPagelensManager& getPagelensManager() { return PagelensManager::instance(); }
