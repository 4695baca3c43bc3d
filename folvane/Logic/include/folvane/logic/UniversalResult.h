// The outcome of a batch (share, forward) or of one delete or move: one result per file in
// request order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "folvane/INmClient.h"
#include "folvane/logic/HttpRequestResult.h"

struct CUniversalResult {
    int category = 0;
    std::string text;
    std::shared_ptr<ForwardTargets> targets;
    std::vector<std::shared_ptr<CHttpRequestResult>> results;
};
