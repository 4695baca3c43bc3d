// White-board data records on the meeting service: a record holds named texts and named
// parameters under a record id. Every operation returns at once; its result object (may be null)
// is called once, on the platform thread, and never deleted by the core.
#pragma once

#include <map>
#include <string>

#include "kernova/OnResult.h"

class IWhiteDataManager {
public:
    using TextMap = std::map<std::string, std::string>;

    class OnCreateDataResult {
    public:
        virtual void onSuccess(const std::string& dataId) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnCreateDataResult() = default;
    };

    class OnQueryDataResult {
    public:
        virtual void onSuccess(const std::string& dataId, const TextMap& params) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnQueryDataResult() = default;
    };

    // An empty record id lets the service choose one; the result hears the record's id.
    virtual void createData(const TextMap& data, const TextMap& params, OnCreateDataResult* result,
                            const std::string& dataId) = 0;
    virtual void deleteData(const std::string& dataId, CVT::OnResult* result) = 0;
    virtual void queryData(const std::string& dataId, OnQueryDataResult* result) = 0;

protected:
    ~IWhiteDataManager() = default;
};
