// The outcome of one file's request, as an engine reports it: code 199 until a readable answer
// arrives, 200 on success (the codes are in ServiceRequest.h).
#pragma once

#include <string>

#include "folvane/FileDetail.h"

class CHttpRequestResult {
public:
    CHttpRequestResult() = default;
    explicit CHttpRequestResult(const CFileDetail& record) : detail(record) {}
    virtual ~CHttpRequestResult() = default;

    int code = 199;
    std::string description;
    CFileDetail detail;
};
