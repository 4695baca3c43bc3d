#include "AuxWindows/MenuServices.h"

namespace {
IMenuServices* g_menuServices = nullptr;
}

void SetMenuServices(IMenuServices* services) { g_menuServices = services; }
IMenuServices* GetMenuServices() { return g_menuServices; }
