/*
 * Checks how a log line is put together and what is kept out of it. The LogLineTest cases pass
 * text straight to the formatting and masking functions, while the KernovaTest cases start a
 * client and look at what arrived in the host's log.
 */
#include <gtest/gtest.h>

#include "KernovaHarness.h"
#include "kernova_data/KernovaLog.h"

namespace kernova_test {
namespace {

TEST(LogLineTest, FileNamesLoseTheirFoldersAndFunctionsKeepTheirClass) {
    EXPECT_EQ(kernova::baseFileName("C:\\src\\Data\\TableTag.cpp"), "TableTag.cpp");
    // With both separators present, the cut is made after the last '/', so a backslash behind it
    // stays in the name.
    EXPECT_EQ(kernova::baseFileName("a\\b/c\\Live.cpp"), "c\\Live.cpp");
    EXPECT_EQ(kernova::baseFileName("Plain.cpp"), "Plain.cpp");
    EXPECT_EQ(kernova::functionName("void LiveManager::startLive(const std::string&)"),
              "LiveManager::startLive");
    EXPECT_EQ(kernova::functionName("static XmppEngine& XmppEngine::instance()"), "XmppEngine::instance");
    // Outer namespaces are dropped, leaving the class and the function.
    EXPECT_EQ(kernova::functionName("void kernova::x::Outer::run()"), "Outer::run");
    EXPECT_EQ(kernova::makeLogLine("/a/b/Task.cpp", 42, "void Task::run()", "idMeeting = 7,reason = 1"),
              "[Task.cpp:42:Task::run]:idMeeting = 7,reason = 1");
}

TEST(LogLineTest, PasswordsAndTokensAreMaskedInLoggedXml) {
    struct Case {
        const char* xml;
        const char* logged;
    };
    // A value is masked by its element's name or by a name attribute in either kind of quotes.
    // Other attributes and empty elements stay unchanged.
    const Case cases[] = {
        {"<meeting><meet-pswd>123</meet-pswd><host-pswd a='1'>456</host-pswd><meet-id>7</meet-id></meeting>",
         "<meeting><meet-pswd>******</meet-pswd><host-pswd "
         "a='1'>******</host-pswd><meet-id>7</meet-id></meeting>"},
        {"<item><params name='password'>pw</params><params name=\"host_password\">h</params><params "
         "name='meeting_id'>1</params></item>",
         "<item><params name='password'>******</params><params name=\"host_password\">******</params><params "
         "name='meeting_id'>1</params></item>"},
        {"<password/><token></token><x>plain</x>", "<password/><token></token><x>plain</x>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kernova::redactXml(c.xml), c.logged);
}

TEST_F(KernovaTest, ALineBeforeAClientIsBoundIsDropped) {
    KLOG(2, "before");
    start(false);
    KLOG(2, "after " << 7);
    EXPECT_EQ(host.count("before"), 0);
    EXPECT_EQ(host.count("]:after 7", 2), 1);
}

TEST_F(KernovaTest, ReceivedMeetingPasswordsNeverReachTheLog) {
    start();
    service.Push(
        "<iq type='result' id='x' from='meeting.z'><meeting xmlns='meeting.solvar' action='create'>"
        "<meet-pswd>s3cr3t</meet-pswd></meeting></iq>");
    // This line shows that the message was handled, so the count of zero below is not just taken
    // too early.
    ASSERT_TRUE(host.waitLog("id = x,not handle iq"));
    EXPECT_EQ(host.count("s3cr3t"), 0);
}

}  // namespace
}  // namespace kernova_test
