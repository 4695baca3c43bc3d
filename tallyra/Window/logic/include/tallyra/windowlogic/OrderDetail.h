// The order detail window's look by the order's pay state and the seconds left to pay an unpaid one.
#pragma once

#include <cstdint>
#include <string>

#include "tallyra/OrderRecords.h"

namespace Tallyra {

// 1 waiting for payment, 2 paid, 9 cancelled; any other state changes nothing (known false).
struct OrderDetailLook {
    bool known = false;
    std::string statusImage;
    bool paidAreas = false;    // payment time and method shown
    bool unpaidAreas = false;  // cancel button and the time left shown
    std::u16string payButton;  // "去支付" while unpaid, else "再次购买"
};
OrderDetailLook OrderDetailLookOf(int payStatus);

// The seconds an unpaid order may still be paid (its creation plus the time-out, less the
// service's time); 0 when nothing is left or a time cannot be read: then no count-down runs.
int64_t PayableSecondsOf(const stOrderDetail& order);

// The text of the order's pay method: "非法类型" for a type the service sent out of range.
std::u16string OrderPayMethodText(int paidType);

}  // namespace Tallyra
