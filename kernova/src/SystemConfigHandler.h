// Queries the system service's configuration values ("$time": the server's time).
#pragma once

#include <string>

class SystemConfigHandler {
public:
    class OnGetSystemConfigResult {
    public:
        virtual void onSuccess(const std::string& value) = 0;  // never empty
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnGetSystemConfigResult() = default;
    };

    static SystemConfigHandler& instance();
    // Any thread; queues the query. result (may be null) is called once.
    void getSystemConfig(const std::string& key, OnGetSystemConfigResult* result);

private:
    SystemConfigHandler();
};
