// Each message number carries one payload type. The client's tables and the account module's meet
// here in one unit, so a number with a row in two of them does not compile. The modules' blocks are
// disjoint (win/MessageBlocks.h) and each module's table keeps its rows inside its block; what is
// left to check is the client's tables together and the module's numbers the host posts.
#include <gtest/gtest.h>

#include <type_traits>

#include "AuxWindows/MenuPayloads.h"
#include "Common/MsgPayloads.h"
#include "MainWnd/BrowserPayloads.h"
#include "tallyra/services/AccountMessages.h"

namespace {

TEST(MessageNumbers, CallRecordsOfTheClientAndOfTheAccountModuleTravelUnderNumbersOfTheirOwn) {
    static_assert(InMessageBlock(MSG_CALL_RECORDS, kClientMessages));
    static_assert(std::is_same_v<MessagePayloadType<MSG_CALL_RECORDS>, CallRecordPage>);
    static_assert(InMessageBlock(Tallyra::MSG_ACCOUNT_VOICE_RECORDS, kTallyraMessages));
    static_assert(std::is_same_v<MessagePayloadType<Tallyra::MSG_ACCOUNT_VOICE_RECORDS>, VoiceRecordList>);
    // A list posted under the client's number is reported and freed by its receiver, never cast.
    auto list = std::make_unique<VoiceRecordList>();
    list->push_back(std::make_shared<stVoiceRecord>());
    EXPECT_EQ(TakePayloadAs<CallRecordPage>(MakeMessagePayload(std::move(list)), MSG_CALL_RECORDS), nullptr);
}

}  // namespace
