// The texts the account windows show, and the payable time of an order whatever the service sent.
#include <gtest/gtest.h>

#include "tallyra/services/AccountFormat.h"
#include "tallyra/services/AccountNames.h"
#include "tallyra/logic/AccountText.h"
#include "testing/TempEnv.h"
#include "win/Text.h"

using namespace Tallyra;

namespace {

TEST(AccountFormatTest, MoneyAndLocalTimes) {
    vt::test::TempEnv env;  // Asia/Shanghai
    std::u16string money = u"12.00";
    PrependMoneySign(money);
    EXPECT_EQ(Utf16ToUtf8(money), "￥12.00");
    EXPECT_EQ(Utf16ToUtf8(FormatLocalTime(0)), "1970-01-01 08:00:00");
    EXPECT_EQ(FormatLocalTime(-1), u"");
    EXPECT_EQ(FormatLocalTime(INT64_MAX), u"");
}

struct RemainingCase {
    const char* created;
    const char* hours;
    const char* now;
    int64_t remaining;
};

TEST(AccountFormatTest, RemainingPayableTimeIsClamped) {
    vt::test::TempEnv env;
    for (const RemainingCase& c : {
             RemainingCase{"20260301100000", "24", "20260301110000", 23 * 3600},
             RemainingCase{"20260301100000", "24", "20260303100000", 0},          // expired
             RemainingCase{"20260301100000", "24", "20260201100000", 24 * 3600},  // server clock behind
             RemainingCase{"20260301100000", "-5", "20260301100000", 0},          // negative time-out
             RemainingCase{"20260301100000", "99999999999", "20260301100000", 24 * 365 * 3600},
             RemainingCase{"garbage", "24", "20260301100000", 0}, RemainingCase{"", "24", "", 0},
             RemainingCase{"20261399999999", "24", "20260301100000", 0},  // no such date
         }) {
        SCOPED_TRACE(std::string(c.created) + " " + c.hours + " " + c.now);
        EXPECT_EQ(RemainingPayableSeconds(c.created, c.hours, c.now), c.remaining);
    }
}

struct NumberCase {
    const char* text;
    int asInt;
    const char* fee;
};

TEST(AccountTextTest, NumbersFromTheServiceAreReadWithoutSurprises) {
    for (const NumberCase& c :
         {NumberCase{"12.5", 12, "12.50"}, NumberCase{"02", 2, "2.00"}, NumberCase{"-3x", -3, "-3.00"},
          NumberCase{"", 0, "0.00"}, NumberCase{"abc", 0, "0.00"}, NumberCase{"inf", 0, "0.00"},
          NumberCase{"99999999999", INT32_MAX, "0.00"}, NumberCase{"1e3", 1, "1000.00"},
          NumberCase{"2e", 2, "2.00"}, NumberCase{"16777217.01", 16777217, "16777217.01"},
          NumberCase{"0.125", 0, "0.13"}, NumberCase{"-0.004", 0, "0.00"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToInt(c.text), c.asInt);
        if (std::string(c.text) != "99999999999")
            EXPECT_EQ(FormatFee(c.text), c.fee);
    }
}

TEST(AccountTextTest, PaymentTypesOutOfRangeNameTheInvalidType) {
    EXPECT_EQ(PaymentMethodName(2), "微信支付");
    EXPECT_EQ(PaymentMethodName(3), "支付宝支付");
    EXPECT_EQ(PaymentMethodName(4), "非法类型");
    EXPECT_EQ(PaymentMethodName(-1), "非法类型");
    EXPECT_EQ(PayTypeId(2), "02");
    EXPECT_EQ(PayMethodId(2), "04");
    EXPECT_EQ(PayMethodId(3), "01");
}

}  // namespace
