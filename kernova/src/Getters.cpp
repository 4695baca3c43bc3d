// libkernova.so's entry points.
#include "CommandManager.h"
#include "TransparentManager.h"
#include "UniversalPlatform.h"
#include "kernova/Kernova.h"

KERNOVA_API IUniversalPlatform& getUniversalPlatform() { return UniversalPlatform::instance(); }
KERNOVA_API ICommandManager& getCommandManager() { return CommandManager::instance(); }
KERNOVA_API ITransparentManager& getTransparentManager() { return TransparentManager::instance(); }
