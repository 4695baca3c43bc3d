// A receiver of relayed transparent messages; called on the platform thread, must return quickly.
#pragma once

#include <map>
#include <string>

class ITransparentListener {
public:
    virtual void onTransparentMessage(std::string& operatorJid, int code,
                                      std::map<std::string, std::string>& params,
                                      std::map<std::string, int>& memberList) = 0;

protected:
    ~ITransparentListener() = default;
};
