/*
 * Turns a payment type number into its display name and its type and method ids.
 */
#include "tallyra/services/AccountNames.h"

#include <array>

namespace Tallyra {

const std::string& PaymentMethodName(int payType) {
    // Static, so the returned reference stays valid; index 0 doubles as the out-of-range answer.
    static const std::array<std::string, 4> kNames = {"非法类型", "银联支付", "微信支付", "支付宝支付"};
    if (payType < 0 || payType >= static_cast<int>(kNames.size()))
        return kNames[0];
    return kNames[static_cast<size_t>(payType)];
}

std::string PayTypeId(int payType) { return "0" + std::to_string(payType); }

std::string PayMethodId(int payType) { return payType == 2 ? "04" : "01"; }

}  // namespace Tallyra
