#include "core/LauncherModule.h"

namespace launchet {

CLauncherModule::CLauncherModule(const std::string& programPath, const CProductStrings& strings)
    : path_(programPath), strings_(strings) {
    module_.magic = LAUNCHET_MODULE_MAGIC;
    module_.size = sizeof(LaunchetModule);
    module_.path = path_.c_str();
    for (unsigned i = 0; i < LAUNCHET_STRING_COUNT; ++i) {
        texts_[i] = strings_.LoadString(LAUNCHET_FIRST_STRING + i);
        module_.strings[i] = texts_[i].c_str();
    }
}

}  // namespace launchet
