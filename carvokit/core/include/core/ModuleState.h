// State shared by the whole library: the host's configuration object and the temporary folder.
#pragma once

#include <QString>

class NBCfgger;

namespace carvo {

// Null until Init gives one (or when Init is given none).
NBCfgger* ModuleCfg();
void SetModuleCfg(int reserved, NBCfgger* cfg);
// The application folder followed by "Tmp/".
QString TempFolder();

}  // namespace carvo
