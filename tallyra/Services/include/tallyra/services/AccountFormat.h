// Texts the account windows show: numbers of the service, money with its sign, local times and the
// time an unpaid order stays payable. Pure functions, any thread; never throw.
#pragma once

#include <cstdint>
#include <string>

namespace Tallyra {

// The decimal number at the start of the text (after blanks and an optional sign); 0 when there is
// none. Values beyond the type's range are clamped.
int64_t ToInt64(const std::string& text);
int ToInt(const std::string& text);

// "12.00" -> "￥12.00".
void PrependMoneySign(std::u16string& text);

// "%Y-%m-%d %H:%M:%S" in local time; empty for a stamp that is no valid local time.
std::u16string FormatLocalTime(int64_t timeStamp);

// Seconds an order created at createData (YYYYMMDDhhmmss) stays payable for timeoutHours when the
// service's time is currentDate: never below 0 nor above the whole time-out; 0 when a time
// cannot be read.
int64_t RemainingPayableSeconds(const std::string& createData, const std::string& timeoutHours,
                                const std::string& currentDate);

}  // namespace Tallyra
