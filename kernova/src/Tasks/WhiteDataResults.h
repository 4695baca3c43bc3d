// The results of the white-data requests: exactly one operation, once.
#pragma once

#include <map>
#include <string>

// The protected, non-virtual destructor keeps callers from deleting through this type; the
// implementing class decides its own lifetime.
class OnCreateDataResult {
public:
    virtual void onSuccess(const std::string& dataId) = 0;
    virtual void onFailure(int code, const std::string& text) = 0;

protected:
    ~OnCreateDataResult() = default;
};

// Its lifetime rule is that of OnCreateDataResult: the code that receives the pointer cannot
// delete it.
class OnQueryDataResult {
public:
    virtual void onSuccess(const std::string& dataId, const std::map<std::string, std::string>& data) = 0;
    virtual void onFailure(int code, const std::string& text) = 0;

protected:
    ~OnQueryDataResult() = default;
};
