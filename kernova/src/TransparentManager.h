// The sending side of transparent messages and the host's entry point (getTransparentManager).
#pragma once

#include <atomic>
#include <map>
#include <string>

#include "kernova/ITransparentManager.h"

class TransparentManager : public ITransparentManager {
public:
    using AddressMap = std::map<std::string, int>;

    static TransparentManager& instance();

    void sendMessage(const AddressMap& tos, const std::map<std::string, std::string>& params, int code,
                     int strategy, CVT::OnResult* result) override;
    // The full form, with the mute and member-list addresses.
    void sendMessage(const AddressMap& tos, const AddressMap& mute, const AddressMap& memberList,
                     const std::map<std::string, std::string>& params, int code, int strategy,
                     CVT::OnResult* result);
    void setTransparentListener(ITransparentListener* listener) override;

private:
    TransparentManager() = default;
    std::atomic<ITransparentListener*> m_listener{nullptr};
};
