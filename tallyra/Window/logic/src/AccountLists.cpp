#include "tallyra/windowlogic/AccountLists.h"

#include <algorithm>

#include "win/Text.h"

namespace Tallyra {

int CompareUserDataDesc(const std::u16string* a, const std::u16string* b) {
    if (!a || !b)
        return 0;
    const int c = a->compare(*b);
    return c > 0 ? -1 : (c < 0 ? 1 : 0);
}

std::vector<AccountRowList::Entry> AccountRowList::EntriesOf(const OrderList& orders) {
    std::vector<Entry> entries;
    entries.reserve(orders.size());
    for (const auto& o : orders) {
        if (o)
            entries.push_back({o->orderID, o->createData, o->flag == -1});
    }
    return entries;
}

std::vector<AccountRowList::Entry> AccountRowList::EntriesOf(const InvoiceList& invoices) {
    std::vector<Entry> entries;
    entries.reserve(invoices.size());
    for (const auto& v : invoices) {
        if (v)
            entries.push_back({v->invoiceID, v->createDate, v->flag == -1});
    }
    return entries;
}

void AccountRowList::Apply(const std::vector<Entry>& page, long flags) {
    if (flags & 2)
        Clear();
    const bool append = flags & 1;
    for (const Entry& e : page) {
        if (e.removed) {
            if (m_ids.erase(e.id) != 0)
                m_rows.erase(
                    std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.id == e.id; }));
            continue;
        }
        if (!m_ids.insert(e.id).second)
            continue;  // the row stays; only its texts change
        Row row{e.id, Utf8ToUtf16(e.created)};
        if (append)
            m_rows.push_back(std::move(row));
        else
            m_rows.insert(m_rows.begin(), std::move(row));
    }
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) {
        return CompareUserDataDesc(&a.userData, &b.userData) < 0;
    });
}

void AccountRowList::Clear() {
    m_rows.clear();
    m_ids.clear();
}

std::string AccountRowList::FirstCursor() const {
    return m_rows.empty() ? std::string() : Utf16ToUtf8(m_rows.front().userData);
}

std::string AccountRowList::LastCursor() const {
    return m_rows.empty() ? std::string() : Utf16ToUtf8(m_rows.back().userData);
}

OrderRowLook OrderRowLookOf(int payStatus) {
    return {payStatus, payStatus == 1, payStatus == 1 ? u"支付" : u"再次购买"};
}

std::u16string InvoiceStatusText(int status) {
    switch (status) {
    case 1: return u"申请中";
    case 2: return u"开票中";
    case 3: return u"发票已寄";
    case 9: return u"已取消";
    default: return std::u16string();
    }
}

bool PagingGuard::TryBegin() {
    if (m_busy)
        return false;
    m_busy = true;
    return true;
}

int GoodsListHeight(size_t tiles) { return static_cast<int>(130 * ((tiles + 1) / 2)); }

int InvoiceListHeight(size_t rows) { return static_cast<int>(38 * rows + 35); }

int InvoicableListHeight(size_t rows) { return static_cast<int>(35 * (rows + 1)); }

std::u16string UnpaidBadgeText(int64_t count) { return u"待支付" + Utf8ToUtf16(std::to_string(count)); }

void OwnAccountFirst(std::vector<stAccountBalanceItem>& accounts) {
    auto own = std::find_if(accounts.begin(), accounts.end(),
                            [](const stAccountBalanceItem& a) { return a.accountType != "org"; });
    if (own != accounts.end())
        std::rotate(accounts.begin(), own, own + 1);
}

}  // namespace Tallyra
