#include "tallyra/windowlogic/Invoicing.h"

#include <regex>
#include <vector>

#include "tallyra/windowlogic/Money.h"
#include "utilix/StringUtil.h"
#include "win/Text.h"

namespace Tallyra {

void InvoicableSelection::Tick(const std::string& orderId, const std::string& fee) {
    m_fees[orderId] = ParseCents(fee).value_or(0);
}

void InvoicableSelection::Untick(const std::string& orderId) { m_fees.erase(orderId); }

int64_t InvoicableSelection::TotalCents() const {
    int64_t total = 0;
    for (const auto& [id, cents] : m_fees)
        total += cents;
    return total;
}

std::u16string InvoicableSelection::TotalText() const { return ShownMoney(TotalCents()); }

std::string InvoicableSelection::JoinedIds() const {
    std::string joined;
    for (const auto& [id, cents] : m_fees) {
        if (!joined.empty())
            joined += ',';
        joined += id;
    }
    return joined;
}

std::u16string InvoicableSelection::RequestRefusal(bool online) const {
    if (!online)
        return kOfflineText;
    if (TotalCents() < kInvoiceMinimumCents)
        return kInvoiceMinimumText;
    return std::u16string();
}

std::u16string SelectedCountText(size_t ticked, int64_t invoicable) {
    const int64_t rest = invoicable - static_cast<int64_t>(ticked);
    return u"已选<c ff0000><f 10>" + Utf8ToUtf16(std::to_string(ticked)) + u"</f></c>个订单，未选" +
           Utf8ToUtf16(std::to_string(rest > 0 ? rest : 0)) + u"个订单";
}

std::u16string InvoiceFormRefusal(bool online, const InvoiceForm& form) {
    if (!online)
        return kOfflineText;
    for (const std::u16string* field : {&form.address, &form.recipient, &form.mobile, &form.title,
                                        &form.province, &form.city, &form.district}) {
        if (field->empty())
            return u"索取发票信息不能为空。";
    }
    static const std::regex kMobile("1\\d{10}", std::regex::ECMAScript);
    if (!std::regex_match(Utf16ToUtf8(form.mobile), kMobile))
        return u"联系电话必须11位手机号。";
    if (form.address.size() > 40)
        return u"详细地址不得超过40个字符。";
    return std::u16string();
}

stInvoiceBasicInfo InvoiceInfoFrom(const InvoiceForm& form, const std::string& addressId,
                                   const std::string& titleId) {
    stInvoiceBasicInfo info;
    info.addressid = addressId;
    info.invoicesetid = titleId;
    info.invoicetitle = Utf16ToUtf8(form.title);
    info.recipients = Utf16ToUtf8(form.recipient);
    info.phone = Utf16ToUtf8(form.mobile);
    info.address = Utf16ToUtf8(form.address);
    info.area = Utf16ToUtf8(form.province) + "," + Utf16ToUtf8(form.city) + "," + Utf16ToUtf8(form.district);
    return info;
}

void CompleteInvoiceRequest(CreateInvoiceStruct& request, const std::string& orderIds,
                            const std::u16string& shownFee) {
    request.orderitems = orderIds;
    request.invoicemoney = Utf16ToUtf8(shownFee.empty() ? shownFee : shownFee.substr(1));
}

std::optional<AreaSelection> StoredArea(const std::string& area) {
    if (area.empty())
        return std::nullopt;
    std::vector<std::string> pieces;
    SplitStrA(area, pieces, ',');
    const size_t n = pieces.size();
    const std::string& province = n >= 3 ? pieces[n - 3] : pieces[0];
    const std::string& city = n >= 3 ? pieces[n - 2] : pieces[0];
    return AreaSelection{Utf8ToUtf16(province), Utf8ToUtf16(city), Utf8ToUtf16(pieces[n - 1])};
}

std::string ServicePageUrl(const std::string& base, const std::string& path) {
    if (base.empty())
        return std::string();
    std::string head = base;
    while (!head.empty() && head.back() == '/')
        head.pop_back();
    size_t skip = 0;
    while (skip < path.size() && path[skip] == '/')
        ++skip;
    return head + "/" + path.substr(skip);
}

}  // namespace Tallyra
