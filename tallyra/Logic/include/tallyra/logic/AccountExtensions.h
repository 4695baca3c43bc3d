// The stanza extension types of the account and payment payloads.
#pragma once

#include <gloox/stanzaextension.h>

namespace Tallyra {

constexpr int kExtAccount = gloox::ExtUser + 24;
constexpr int kExtEPay = gloox::ExtUser + 25;
static_assert(kExtAccount == 73 && kExtEPay == 74, "the account extensions are types 73 and 74");

}  // namespace Tallyra
