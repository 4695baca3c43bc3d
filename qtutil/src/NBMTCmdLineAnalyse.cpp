#include "qtutil/NBMTCmdLineAnalyse.h"

namespace QTUTIL_HIDDEN qtutil {

NBMTCmdLineAnalyse& NBMTCmdLineAnalyse::instance() {
    static NBMTCmdLineAnalyse analyser;
    return analyser;
}

}  // namespace qtutil
