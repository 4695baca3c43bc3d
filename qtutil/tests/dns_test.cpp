#include <pthread.h>

#include <atomic>
#include <string>
#include <vector>

#include <arpa/inet.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "qtutil/CDNSExplainService.h"
#include "qtutil/DnsHelpers.h"
#include "qtutil/QNamedThread.h"
#include "testing/EventLoop.h"

using namespace qtutil;

namespace {

// Records the system name of the thread it runs on.
class NameProbe : public QNamedThread {
public:
    using QNamedThread::QNamedThread;
    std::string seen;

protected:
    void run() override {
        applyThreadName();
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        seen = name;
    }
};

TEST(QNamedThread, NamesTheSystemThread) {
    struct Case {
        QString objectName;
        const char* expected;
    } cases[] = {
        {"", "qtutil::QNamedThread"},  // nameless: the class name (the system keeps 15 bytes)
        {"ExplainDomain", "ExplainDomain"},
        {"CaptureThreadNumberOne", "CaptureThreadNumberOne"},
    };
    for (const Case& c : cases) {
        NameProbe t;
        EXPECT_EQ(t.objectName(), "QNamedThread");
        t.setObjectName(c.objectName);
        t.start();
        ASSERT_TRUE(t.wait(10000));
        EXPECT_EQ(t.seen, std::string(c.expected).substr(0, 15));
    }
    // The plain thread runs its event loop until asked to quit.
    QNamedThread loop;
    loop.start();
    loop.quit();
    EXPECT_TRUE(loop.wait(10000));
}

TEST(DnsHelpers, Texts) {
    EXPECT_FALSE(isDomainName("192.168.1.10"));
    EXPECT_FALSE(isDomainName(""));
    EXPECT_TRUE(isDomainName("10.0.0.1a"));
    EXPECT_TRUE(isDomainName("localhost"));
    in_addr a{};
    inet_pton(AF_INET, "127.0.0.1", &a);
    EXPECT_EQ(ipToString(a.s_addr), "127.0.0.1");
    EXPECT_EQ(ipToString(0x0100A8C0), "192.168.0.1");
}

TEST(DnsHelpers, LookupsWithoutTheNetwork) {
    int error = -1;
    int ip = resolveHostIPv4("localhost", &error);
    EXPECT_EQ(ipToString(unsigned(ip)), "127.0.0.1");
    EXPECT_EQ(error, 0);
    EXPECT_EQ(resolveHostIPv4("10.1.2.3"), int(inet_addr("10.1.2.3")));
    EXPECT_EQ(resolveHostIPv4("", &error), 0);
    EXPECT_NE(error, 0);
}

struct Answer {
    QObject* requester;
    QString domain;
    QVariant userData;
    int ip, error;
};

TEST(CDNSExplainService, EachRequestGetsItsOwnAnswer) {
    CDNSExplainService& service = CDNSExplainService::instance();
    std::vector<Answer> answers;
    auto conn = QObject::connect(&service, &CDNSExplainService::s_domainExplained,
                                 [&](const CDNSExplainService::ExplainDat& d, int ip, int error) {
                                     answers.push_back({d.requester, d.domain, d.userData, ip, error});
                                 });
    QObject first, second;
    ASSERT_TRUE(service.explain({"localhost", &first, 5625}));
    ASSERT_TRUE(service.explain({"localhost", &second, QString("other")}));
    ASSERT_TRUE(service.explain({"", &first, 7}));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return answers.size() == 3; }));
    QObject::disconnect(conn);

    int localhost = 0;
    for (const Answer& a : answers) {
        if (a.domain.isEmpty()) {
            EXPECT_EQ(a.requester, &first);
            EXPECT_EQ(a.userData.toInt(), 7);
            EXPECT_EQ(a.ip, 0);
            EXPECT_NE(a.error, 0);
            continue;
        }
        ++localhost;
        EXPECT_EQ(ipToString(unsigned(a.ip)), "127.0.0.1");
        EXPECT_EQ(a.error, 0);
        if (a.requester == &first)
            EXPECT_EQ(a.userData.toInt(), 5625);
        else
            EXPECT_EQ(a.userData.toString(), "other");
    }
    EXPECT_EQ(localhost, 2);
}

TEST(CDNSExplainService, ListenerMayAskAgainAndAnswersCrossThreads) {
    CDNSExplainService& service = CDNSExplainService::instance();
    // A listener living on another thread gets the answer through a queued connection.
    QThread other;
    other.start();
    QObject listener;
    listener.moveToThread(&other);
    std::atomic<int> got{0};
    std::atomic<bool> onOther{false};
    QObject::connect(&service, &CDNSExplainService::s_domainExplained, &listener,
                     [&](const CDNSExplainService::ExplainDat& d, int, int) {
                         if (d.requester == &listener) {
                             onOther = QThread::currentThread() == &other;
                             ++got;
                         }
                     });
    int again = 0;
    auto conn = QObject::connect(&service, &CDNSExplainService::s_domainExplained,
                                 [&](const CDNSExplainService::ExplainDat& d, int, int) {
                                     if (d.requester == &service && again++ == 0)
                                         service.explain({"localhost", &listener, {}});
                                 });
    ASSERT_TRUE(service.explain({"localhost", &service, {}}));
    EXPECT_TRUE(vt::test::PumpUntil([&] { return got.load() == 1; }));
    EXPECT_TRUE(onOther.load());
    QObject::disconnect(conn);
    QObject::disconnect(&service, nullptr, &listener, nullptr);
    other.quit();
    other.wait();
}

}  // namespace
