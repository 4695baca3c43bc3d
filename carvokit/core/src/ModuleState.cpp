#include "core/ModuleState.h"

#include <atomic>

#include "qtutil/AppFolder.h"

namespace carvo {

namespace {
std::atomic<NBCfgger*> g_cfg{nullptr};
std::atomic<int> g_reserved{0};
}  // namespace

NBCfgger* ModuleCfg() { return g_cfg.load(); }

void SetModuleCfg(int reserved, NBCfgger* cfg) {
    g_reserved = reserved;
    g_cfg = cfg;
}

QString TempFolder() { return qtutil::getAppDirPath() + QStringLiteral("Tmp/"); }

}  // namespace carvo
