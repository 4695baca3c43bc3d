// How a core's sign-ins are judged against the service's returns: a return is judged by the core's
// first sign-in while that run of the service lasts (until its next kill). A run that ends before
// the core's next retry came is too short to judge, and a core started anew signed in on its own.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace soak {

enum class SignIn {
    Timed,      // signed in during the service's run: after `ms`
    TooShort,   // the service went again within the limit, before the core signed in
    Missing,    // the service ran the limit or longer and the core did not sign in meanwhile
    Restarted,  // the core was started anew before its sign-in
};

struct SignInResult {
    SignIn kind;
    long long ms = 0;  // Timed: from the return to the sign-in
};

template <class Clock>
SignInResult JudgeSignIn(typename Clock::time_point back, typename Clock::time_point nextKill,
                         const std::vector<typename Clock::time_point>& online,
                         const std::vector<typename Clock::time_point>& starts,
                         typename Clock::duration limit) {
    const auto next = std::find_if(online.begin(), online.end(), [&](auto t) { return t >= back; });
    const auto until = std::min(nextKill, next == online.end() ? Clock::time_point::max() : *next);
    if (std::any_of(starts.begin(), starts.end(), [&](auto s) { return s >= back && s <= until; }))
        return {SignIn::Restarted};
    if (next != online.end() && *next < nextKill)
        return {SignIn::Timed, std::chrono::duration_cast<std::chrono::milliseconds>(*next - back).count()};
    return {nextKill - back >= limit ? SignIn::Missing : SignIn::TooShort};
}

}  // namespace soak
