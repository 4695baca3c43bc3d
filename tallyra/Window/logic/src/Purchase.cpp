#include "tallyra/windowlogic/Purchase.h"

#include "tallyra/windowlogic/Money.h"

namespace Tallyra {

std::optional<PurchaseTotals> PurchaseTotalsFor(const stGoods& goods, int count, bool promotionRuns) {
    if (count < 1)
        return std::nullopt;
    const std::optional<int64_t> normal = ParseCents(goods.selling_price);
    const std::optional<int64_t> paid = promotionRuns ? ParseCents(goods.promotion_price) : normal;
    if (!normal || !paid)
        return std::nullopt;
    return PurchaseTotals{*normal * count, *paid * count};
}

bool CountAllowed(int count, int limit) { return limit <= 0 || count <= limit; }

}  // namespace Tallyra
