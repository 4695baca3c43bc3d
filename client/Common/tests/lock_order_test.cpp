// The rank check of the locks: rising ranks and locks taken again pass, a lower or equal rank is
// reported, and the default report ends the process.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "Common/Lock.h"
#include "testing/ChildProcess.h"

namespace {

std::vector<std::string> g_reports;

void Record(const std::string& report) { g_reports.push_back(report); }

class LockOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!lockorder::LockOrderChecked())
            GTEST_SKIP() << "this build does not check the lock order";
        g_reports.clear();
        m_previous = lockorder::SetBreachHandler(&Record);
    }
    void TearDown() override { lockorder::SetBreachHandler(m_previous); }

    lockorder::BreachHandler m_previous = nullptr;
};

TEST_F(LockOrderTest, RisingRanksAndLocksTakenAgainPass) {
    CLock first(10, "first"), second(20, "second"), third(30, "third"), plain;
    {
        CAutoLock a(first);
        CAutoLock p(plain);  // unranked: never checked
        CAutoLock b(second);
        CAutoLock again(first);  // held already
        CAutoLock c(third);
        CAutoLock p2(plain);
    }
    {
        // Released in another order than taken, then taken again from the bottom.
        second.Lock();
        third.Lock();
        second.Unlock();
        third.Unlock();
        CAutoLock a(first);
        CAutoLock c(third);
    }
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

TEST_F(LockOrderTest, LowerOrEqualRankIsReported) {
    CLock low(10, "low"), mid(20, "mid"), midToo(20, "midToo"), high(30, "high");
    struct Case {
        std::vector<CLock*> held;
        CLock* taken;
        const char* report;  // "" for none
    } const cases[] = {
        {{&mid}, &low, "lock order: taking low (rank 10) while holding mid (rank 20)"},
        {{&mid}, &midToo, "lock order: taking midToo (rank 20) while holding mid (rank 20)"},
        {{&low, &high}, &mid, "lock order: taking mid (rank 20) while holding high (rank 30)"},
        {{&low}, &mid, ""},
        {{&low, &mid}, &mid, ""},
    };
    for (const Case& c : cases) {
        g_reports.clear();
        for (CLock* h : c.held)
            h->Lock();
        c.taken->Lock();
        c.taken->Unlock();
        for (auto it = c.held.rbegin(); it != c.held.rend(); ++it)
            (*it)->Unlock();
        if (*c.report) {
            ASSERT_EQ(g_reports.size(), 1u) << c.taken->Name();
            EXPECT_EQ(g_reports[0], c.report);
        } else {
            EXPECT_TRUE(g_reports.empty()) << g_reports.front();
        }
    }
}

TEST_F(LockOrderTest, EachThreadHasItsOwnOrder) {
    CLock low(10, "low"), high(30, "high");
    CAutoLock h(high);
    std::thread other([&] { CAutoLock l(low); });
    other.join();
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

VT_CHILD_BODY(TakesLocksOutOfOrder) {
    lockorder::SetBreachHandler(nullptr);
    CLock low(10, "low"), high(30, "high");
    CAutoLock h(high);
    CAutoLock l(low);
    return 0;
}

TEST_F(LockOrderTest, ABreachEndsTheProcessByDefault) {
    EXPECT_EQ(vt::test::RunChild("TakesLocksOutOfOrder"), 128 + SIGABRT);
}

}  // namespace
