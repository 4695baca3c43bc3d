// The invoicable-order page and the invoice request form: the ticked orders and their total in
// cents, the checks before a request, the stored delivery area and the service pages' addresses.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "tallyra/InvoiceRecords.h"

namespace Tallyra {

inline const std::u16string kOfflineText = u"您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录";
inline const std::u16string kInvoiceMinimumText = u"合计满500元才能开发票";
constexpr int64_t kInvoiceMinimumCents = 50000;

// The ticked orders of the invoicable page, by order id.
class InvoicableSelection {
public:
    // The fee is the row's fee text as received; an unreadable one counts as 0.
    void Tick(const std::string& orderId, const std::string& fee);
    void Untick(const std::string& orderId);
    void Clear() { m_fees.clear(); }

    size_t Count() const { return m_fees.size(); }
    int64_t TotalCents() const;
    // "￥500.00": the total shown, whose text without the sign the request sends.
    std::u16string TotalText() const;
    // The ids in key order joined with ",".
    std::string JoinedIds() const;
    // What stops a request (the offline text first, then the minimum); empty when it may go.
    std::u16string RequestRefusal(bool online) const;

private:
    std::map<std::string, int64_t> m_fees;
};

// "已选<c ff0000><f 10>2</f></c>个订单，未选3个订单": ticked and not ticked (never below 0) of the
// invoicable count.
std::u16string SelectedCountText(size_t ticked, int64_t invoicable);

// The invoice request form as typed (UTF-16).
struct InvoiceForm {
    std::u16string title, recipient, mobile, province, city, district, address;
};

// What stops a submit, in this order: offline, an empty field, a mobile number that is not 1 and
// ten more digits, an address longer than 40 characters; empty when it may go.
std::u16string InvoiceFormRefusal(bool online, const InvoiceForm& form);

// The stored address and title the submit sends (area: province, city and district joined with ",").
stInvoiceBasicInfo InvoiceInfoFrom(const InvoiceForm& form, const std::string& addressId,
                                   const std::string& titleId);

// The invoice request once the address was saved: the orders, and the amount shown (its text
// without the currency sign).
void CompleteInvoiceRequest(CreateInvoiceStruct& request, const std::string& orderIds,
                            const std::u16string& shownFee);

// The province, city and district a stored area selects: three pieces or more take the last three;
// fewer take the first piece as province and city and the last as district. Empty for an empty area.
struct AreaSelection {
    std::u16string province, city, district;
};
std::optional<AreaSelection> StoredArea(const std::string& area);

// base + path with exactly one "/" between them; empty when base is empty.
std::string ServicePageUrl(const std::string& base, const std::string& path);

}  // namespace Tallyra
