// The start-up parameters of a meeting plug-in, with the URL-protocol prefix of their command text.
#pragma once

#include <QString>

#include "qtutil/CmdParamDeal.h"
#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

class NBMTCmdLineAnalyse : public CmdParamDeal {
public:
    // The process-wide analyser the shell fills from its command text (on the start-up thread,
    // before other threads read it).
    static NBMTCmdLineAnalyse& instance();

    void setPrefix(const QString& prefix) { prefix_ = prefix; }
    QString prefix() const { return prefix_; }

private:
    QString prefix_;
};

}  // namespace qtutil
