/*
 * Holds the one configuration object, built on first use, that CCarvolinkMgr::Init hands over.
 */
#include "NBCfggerImpl.h"

namespace carvolink {

NBCfggerImpl& NBCfggerImpl::Instance() {
    static NBCfggerImpl cfg;
    return cfg;
}

}  // namespace carvolink
