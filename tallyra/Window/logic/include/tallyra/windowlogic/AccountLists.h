// The account window's lists without their controls: the order of the order and invoice lists, the
// look of an order row by its state, paging guards, the pages' sizes and texts, the balances' order.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "tallyra/AccountRecords.h"
#include "tallyra/InvoiceRecords.h"
#include "tallyra/OrderRecords.h"

namespace Tallyra {

// The comparator of the lists sorted by their rows' user data, newest first for the fixed-width
// times: -1 when a's text is greater, 1 when smaller, 0 when equal or either is missing.
int CompareUserDataDesc(const std::u16string* a, const std::u16string* b);

// The rows of the order or the invoice list in display order: named by the record's id, their user
// data the record's creation time. A page is appended (a further page) or inserted at the top, a
// record flagged deleted (-1) removes its row, and the rows end up newest first.
class AccountRowList {
public:
    struct Row {
        std::string id;
        std::u16string userData;
    };
    struct Entry {
        std::string id;
        std::string created;
        bool removed = false;
    };
    static std::vector<Entry> EntriesOf(const OrderList& orders);
    static std::vector<Entry> EntriesOf(const InvoiceList& invoices);

    // lParam of the list messages: bit 0 a further page (append), bit 1 a new list (clear first).
    void Apply(const std::vector<Entry>& page, long flags);
    void Clear();
    const std::vector<Row>& Rows() const { return m_rows; }
    bool Contains(const std::string& id) const { return m_ids.count(id) != 0; }
    // The user data of the first (newest) and last rows; empty without rows.
    std::string FirstCursor() const;
    std::string LastCursor() const;

private:
    std::vector<Row> m_rows;
    std::unordered_set<std::string> m_ids;
};

// How an order row looks in a pay state (1 unpaid, 2 paid, 9 cancelled): the state page, the cancel
// button and the buy button's text.
struct OrderRowLook {
    int statusPage = 0;
    bool cancelVisible = false;
    std::u16string buyText;
};
OrderRowLook OrderRowLookOf(int payStatus);

// An invoice's state: 1 applied for, 2 being issued, 3 sent, 9 cancelled; empty for others.
std::u16string InvoiceStatusText(int status);

// A list's end reached by scrolling asks for one further page until the guard's timer (500 ms)
// releases it, so two ends within that time send one request.
class PagingGuard {
public:
    static constexpr unsigned kReleaseMs = 500;
    // True when a request may go; the guard then stays busy until Release.
    bool TryBegin();
    void Release() { m_busy = false; }
    bool Busy() const { return m_busy; }

private:
    bool m_busy = false;
};

// Heights of the lists: goods tiles two to a row of 130 px; invoice rows 38 px under a 35 px head;
// invoicable rows 35 px with the head.
int GoodsListHeight(size_t tiles);
int InvoiceListHeight(size_t rows);
int InvoicableListHeight(size_t rows);

// "待支付3"; the badge shows only for a count above 0.
std::u16string UnpaidBadgeText(int64_t count);

// The user's own account first, then the organisations in the order received.
void OwnAccountFirst(std::vector<stAccountBalanceItem>& accounts);

}  // namespace Tallyra
