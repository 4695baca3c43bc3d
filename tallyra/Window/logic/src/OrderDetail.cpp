#include "tallyra/windowlogic/OrderDetail.h"

#include "tallyra/services/AccountFormat.h"
#include "tallyra/services/AccountNames.h"
#include "win/Text.h"

namespace Tallyra {

OrderDetailLook OrderDetailLookOf(int payStatus) {
    OrderDetailLook look;
    look.payButton = payStatus == 1 ? u"去支付" : u"再次购买";
    switch (payStatus) {
    case 1:
        look.known = true;
        look.statusImage = "orderWaitting.png";
        look.unpaidAreas = true;
        break;
    case 2:
        look.known = true;
        look.statusImage = "orderPaid.png";
        look.paidAreas = true;
        break;
    case 9:
        look.known = true;
        look.statusImage = "orderCancel.png";
        break;
    default: break;
    }
    return look;
}

int64_t PayableSecondsOf(const stOrderDetail& order) {
    return RemainingPayableSeconds(order.createData, order.orderTimeout, order.currentDate);
}

std::u16string OrderPayMethodText(int paidType) { return Utf8ToUtf16(PaymentMethodName(paidType)); }

}  // namespace Tallyra
