// The purchase window's amounts: the count the user may buy and the two fees of a new order, in
// cents. The total shown is the fee sent as the order's general fee.
#pragma once

#include <cstdint>
#include <optional>

#include "tallyra/GoodsRecords.h"

namespace Tallyra {

struct PurchaseTotals {
    int64_t totalFee = 0;    // the normal price times the count
    int64_t generalFee = 0;  // what is paid and shown: the promotion price while it runs
};

// promotionRuns: PromotionSeconds of the goods is above 0. Empty when a price cannot be read or the
// count is below 1.
std::optional<PurchaseTotals> PurchaseTotalsFor(const stGoods& goods, int count, bool promotionRuns);

// A count typed or stepped to: accepted unless the goods carry a per-user limit (above 0) that it
// exceeds.
bool CountAllowed(int count, int limit);

}  // namespace Tallyra
