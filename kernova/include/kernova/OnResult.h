// The one-shot result of an asynchronous operation: exactly one of the two operations is called,
// once, on the core's platform thread (or task thread where an operation says so). The core never
// deletes it; an object the host made deletes itself in either operation.
#pragma once

#include <string>

namespace CVT {

class OnResult {
public:
    virtual void onSuccess() = 0;
    virtual void onFailure(int code, const std::string& text) = 0;

protected:
    ~OnResult() = default;
};

}  // namespace CVT
