/*
 * Feeds a table of service histories to JudgeSignIn and checks both the verdict and the measured
 * milliseconds. Each case gives one return of the service, the kill that ends that run, and the
 * sign-ins and restarts seen around it.
 */
#include <gtest/gtest.h>

#include "SignIns.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using soak::SignIn;

// Times in seconds after a start; -1 for "no kill after this return".
TEST(SignInTest, EachReturnIsJudgedByTheSignInsOfThatRunOfTheService) {
    // The time is counted from the return: 102.5 after a return at 100 gives 2500 ms, and the
    // sign-in at 50 is too early to count.
    struct Case {
        const char* what;
        double back, nextKill;
        std::vector<double> online, starts;
        SignIn kind;
        long long ms;
    } cases[] = {
        {"signed in while the service runs", 100, 200, {50, 102.5}, {}, SignIn::Timed, 2500},
        {"the last return", 100, -1, {112}, {}, SignIn::Timed, 12000},
        // killed again before the core's next retry: its sign-in after the next return is not this one's
        {"a run too short to judge", 100, 104, {130}, {}, SignIn::TooShort, 0},
        {"a long run without a sign-in", 100, 130, {131}, {}, SignIn::Missing, 0},
        {"never signed in again", 100, -1, {50}, {}, SignIn::Missing, 0},
        {"started anew before signing in", 100, 200, {105}, {101}, SignIn::Restarted, 0},
        {"started anew after signing in", 100, 200, {103}, {150}, SignIn::Timed, 3000},
    };
    const Clock::time_point zero{};
    auto at = [&](double s) {
        // The largest time point stands for a missing kill, so that run never ends.
        return s < 0 ? Clock::time_point::max() : zero + std::chrono::duration_cast<Clock::duration>(s * 1s);
    };
    for (const Case& c : cases) {
        std::vector<Clock::time_point> online, starts;
        for (double t : c.online)
            online.push_back(at(t));
        for (double t : c.starts)
            starts.push_back(at(t));
        // With 10 s here, a run of 4 s is too short to judge and one of 30 s is not.
        const soak::SignInResult r =
            soak::JudgeSignIn<Clock>(at(c.back), at(c.nextKill), online, starts, 10s);
        EXPECT_EQ(r.kind, c.kind) << c.what;
        EXPECT_EQ(r.ms, c.ms) << c.what;
    }
}

}  // namespace
