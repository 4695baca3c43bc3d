// Reliable notices against the notice service: sending, the confirmation and its gap, a push with
// its session row, acknowledgements, read-state queries with their etag, notice history with its
// outstanding request, and the loaders over the store.
#include <gloox/tag.h>

#include "Data/DataMgr.h"
#include "Logic/CoreNoticeService.h"
#include "Logic/CoreServices.h"
#include "Logic/ReliableNoticeMgr.h"
#include "SyncRecorder.h"
#include "service/Pushes.h"

using namespace coretest;
using namespace vt::svc;

namespace {

// The tests run one notice manager of an online client against a fake service and look at it from
// three sides: the stanzas the service received, the events the recorder collected and the rows
// left in the store. A call such as SendNotice or QueryNotice only starts the work, and its result
// comes back later as an event. That is why the tests pump until the event count is reached before
// they read anything else. Recorded events and sent stanzas pile up during a test, so later steps
// wait for a higher count or compare with one taken earlier. The last test uses no fixture and
// covers the service wrapper without a manager.
class ReliableNoticesTest : public SyncTestBase {
protected:
    // The client goes online before the manager is fetched. A failed ASSERT here is fatal, so no
    // test body runs with a null manager.
    void SetUp() override {
        SyncTestBase::SetUp();
        Online();
        notices = core->Managers().GetReliableNoticeMgr();
        ASSERT_TRUE(notices);
    }
    // The "sequences" and "role" of the notice history requests sent so far.
    std::vector<std::pair<std::string, std::string>> HistoryAsked() {
        // Other parts of the client may ask the history service too, so only items for relnotice.z
        // are kept. The first item of each query is read, and the pairs stay in sending order,
        // which lets tests take back() as the newest request.
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& iq : Sent("query", "history.solvar")) {
            const gloox::Tag* item = iq->findChild("query")->findChild("item");
            if (item->findChild("jid")->cdata() == "relnotice.z")
                out.emplace_back(item->findChild("sequences")->cdata(), item->findChild("role")->cdata());
        }
        return out;
    }
    // Writes straight to the store, so no stanza is sent. The id is derived from the sequence, for
    // example 9 becomes "R9", and tests use that id to find the notice again.
    void StoreReceivedNotice(int64_t sequence) {
        stReliableNotice n;
        n.id = "R" + std::to_string(sequence);
        n.sequence = sequence;
        n.from = "u1002";
        n.state = stReliableNotice::kUnread;
        ASSERT_TRUE(Store().Notices().AddReliableNotice(&n));
    }
    // A null list gives the same empty result as an empty one, so a test that must tell them apart
    // checks the pointer itself. The numbers are copied out, so the result stays valid after a
    // temporary list is gone.
    static std::vector<int64_t> Sequences(const ReliableNoticeList* list) {
        std::vector<int64_t> out;
        if (list)
            for (const auto& n : *list)
                out.push_back(n->sequence);
        return out;
    }

    std::shared_ptr<CReliableNoticeMgr> notices;
};

TEST_F(ReliableNoticesTest, ASentNoticeIsConfirmedPushedAcknowledgedAndQueried) {
    // sent to the user itself and a peer: the user gets the confirmation and the push
    ASSERT_TRUE(notices->SendNotice({{"u1001", 0}, {"u1002@z", 0}, {"7", 2}}, "Trip", "Friday, 8 o'clock"));
    // Confirmation and push are separate messages, so the wait needs both events and assumes no
    // order between them.
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return sync.Count(MSG_RELNOTICE_SENT) && sync.Count(MSG_RELNOTICE_RECEIVED); }));
    const auto sent = Sent("relnotice", "relnotice.solvar");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->findAttribute("type"), "headline");
    const gloox::Tag* users = sent[0]->findChild("relnotice")->findChild("notice")->findChild("users");
    ASSERT_EQ(users->children().size(), 3u);
    // "7" sorts before "u1001" and "u1002@z", so the receiver given last, the one with value 2,
    // becomes the first child and is written as "mid".
    EXPECT_EQ(users->children().front()->name(), "mid") << "in the order of the receiver keys";

    const auto confirmed = sync.Of(MSG_RELNOTICE_SENT)[0].notices;
    ASSERT_EQ(confirmed.size(), 1u);
    const std::string id = confirmed[0]->id;
    // Own sequences start at 0. With nothing stored the latest is -1, so 0 follows directly and no
    // history request is due.
    EXPECT_EQ(confirmed[0]->sequence, 0);
    EXPECT_EQ(Store().Notices().GetLatestNoticeSequence(true), 0);
    EXPECT_TRUE(HistoryAsked().empty()) << "the first own notice has no gap before it";

    const auto pushed = sync.Of(MSG_RELNOTICE_RECEIVED)[0].notices;
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0]->status, 1);
    auto row = core->Store().GetSession("relnotice.z");
    ASSERT_TRUE(row);
    // The count comes from the status of the pushed notice, here 1, and not from counting pushes.
    // The data form test shows the same with 7.
    EXPECT_EQ(row->unreadCount, 1);
    EXPECT_EQ(row->title, "Trip");
    EXPECT_EQ(row->contentType, ContentType::ReliableNotice);

    // the state: nobody has read; then the peer reads and the sender hears of it
    ASSERT_TRUE(notices->QueryNotice(id));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sync.Count(MSG_RELNOTICE_RECEIVER_STATES) == 1; }));
    auto state = sync.Of(MSG_RELNOTICE_RECEIVER_STATES)[0];
    EXPECT_EQ(state.text, id);
    // The receiver given as "u1001" comes back with its domain, and "7" has no entry of its own.
    // State 3 is unread; it turns to 4 once the receiver has read.
    EXPECT_EQ(state.states, (std::map<std::string, int>{{"u1001@z", 3}, {"u1002@z", 3}}));
    // The etag is kept per notice id. This copy is taken now because the next query replaces the
    // stored value.
    const std::string etag = Store().KeyValues().GetETagByParts(56, 0, 0, id);
    EXPECT_FALSE(etag.empty());

    // Two steps are needed: this one changes what the service will answer to the next query, and
    // the push below tells the client. The client must update its own store from the push alone,
    // before it queries again.
    ASSERT_TRUE(svc.Sync().MarkNoticeRead(id, "u1002@z"));
    svc.Push(kOwn, NoticeAckPush(core->GetClientJid(), id, "u1002@z"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sync.Count(MSG_RELNOTICE_READ) == 1; }));
    EXPECT_EQ(sync.Of(MSG_RELNOTICE_READ)[0].reader, "u1002@z");
    // The store hands over a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<std::map<std::string, int>> stored(Store().Notices().GetNoticeReceiverStates(id));
    ASSERT_TRUE(stored);
    // A missing receiver would be inserted here with 0 and fail the comparison, so this also
    // proves that the entry exists.
    EXPECT_EQ((*stored)["u1002@z"], 4);

    // the next query sends the stored etag and gets the changed lists, then a new etag
    ASSERT_TRUE(notices->QueryNotice(id));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sync.Count(MSG_RELNOTICE_RECEIVER_STATES) == 2; }));
    // Three stanzas have gone out by now: the notice, the first query and this one. Since its
    // answer has already arrived, back() is the second query.
    EXPECT_EQ(Sent("relnotice", "relnotice.solvar")
                  .back()
                  ->findChild("relnotice")
                  ->findChild("notice")
                  ->findAttribute("etag"),
              etag);
    EXPECT_EQ(sync.Of(MSG_RELNOTICE_RECEIVER_STATES)[1].states.at("u1002@z"), 4);
    EXPECT_NE(Store().KeyValues().GetETagByParts(56, 0, 0, id), etag);

    // reading the notice page marks the received ones read
    notices->MarkRead("relnotice.z");
    // The list is read from the store, so the new state shows at once without pumping. The notice
    // was both sent and received by this user, yet only the received copy is listed.
    auto received = notices->LoadConsecutiveReliableNotices();
    ASSERT_EQ(received->size(), 1u);
    EXPECT_EQ(received->front()->state, stReliableNotice::kRead);
    EXPECT_TRUE(svc.Violations().empty());
}

// The cases build on each other, because each starts from the latest sequence the one before left
// in the store; their order must stay. A request runs from the latest plus one up to the confirmed
// sequence itself. After 2, a confirmed 9 asks for [3,9]. After 9, a confirmed 40 would need 31
// numbers from 10 on, but only the newest 20 are asked for, [21,40].
TEST_F(ReliableNoticesTest, AConfirmationAfterAGapAsksForTheMissedOwnNotices) {
    struct Case {
        int64_t next;  // the service's next own sequence
        // Null means that no request may go out.
        const char* asked;
    };
    // nothing stored (latest -1): 1 misses 0; then 2 follows 1; 9 misses 3 to 8; 40 misses more than
    // one request asks for
    for (Case c : {Case{1, "[0,1]"}, Case{2, nullptr}, Case{9, "[3,9]"}, Case{40, "[21,40]"}}) {
        SCOPED_TRACE(c.next);
        // Without this, a request of an earlier case that is still outstanding could hold back the
        // next one.
        notices->SetHistoryTimeout(0);  // every request goes out
        svc.Sync().SetNextNoticeSequence(kOwn, true, c.next);
        // Both counts are taken before sending, since events and requests of earlier cases are
        // still in the lists.
        const size_t before = sync.Count(MSG_RELNOTICE_SENT);
        const size_t asked = HistoryAsked().size();
        ASSERT_TRUE(notices->SendNotice({{"u1002", 0}}, "S", "D"));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return sync.Count(MSG_RELNOTICE_SENT) > before; }));
        if (!c.asked) {
            EXPECT_EQ(HistoryAsked().size(), asked);
            continue;
        }
        ASSERT_TRUE(vt::test::PumpUntil([&] { return HistoryAsked().size() > asked; }));
        EXPECT_EQ(HistoryAsked().back(), std::make_pair(std::string(c.asked), std::string("sender")));
    }
}

TEST_F(ReliableNoticesTest, HistoryIsAskedOnceAtATimeUntilItsReplyOrTheTimeOut) {
    // nothing stored: the page asks for the newest own notices, without sequences
    svc.Sync().AddNotice(kOwn, "", {{"user", kPeer}}, "Old", "D", "2026-12-1 9:0:0");
    // Returns what the store holds right away, an empty list and not null, and starts the request
    // whose result arrives as the history event.
    auto none = notices->LoadNotices();
    EXPECT_TRUE(none->empty());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sync.Count(MSG_RELNOTICE_HISTORY) == 1; }));
    EXPECT_EQ(HistoryAsked(), (std::vector<std::pair<std::string, std::string>>{{"", "sender"}}));
    const auto fetched = sync.Of(MSG_RELNOTICE_HISTORY)[0].notices;
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0]->state, stReliableNotice::kSent);
    EXPECT_EQ(fetched[0]->from, "u1001");
    // The fetched notice was stored before the event was seen, so the same call now finds it.
    EXPECT_EQ(notices->LoadNotices()->size(), 1u);

    // a reply that never comes: the next request waits for the time-out, not for ever
    svc.QueueAnswer("query", "history.solvar", "<iq type='result' id='{id}' from='history.z' to='{from}'/>",
                    Millis(60000));
    // The answer queued above is held back for 60 seconds, so this request stays outstanding and
    // the identical one after it is refused.
    ASSERT_TRUE(notices->QueryHistoryNotices(5, 5, false));
    EXPECT_FALSE(notices->QueryHistoryNotices(5, 5, false));
    notices->SetHistoryTimeout(1);
    // The condition itself tries to send. It returns false while the old request still counts, and
    // the first accepted try ends the wait.
    EXPECT_TRUE(vt::test::PumpUntil([&] { return notices->QueryHistoryNotices(5, 5, false); }));
}

// The data form of a push overrides the notice's date, sequence and status; a package without a
// notice, or of an unknown type, does nothing.
TEST_F(ReliableNoticesTest, APushsDataFormWinsAndOtherPackagesDoNothing) {
    const std::string me = core->GetClientJid();
    // The form is placed beside the relnotice element within the same message, as a second child.
    auto push = [&](const std::string& relnotice, const std::string& form) {
        svc.Push(kOwn, "<message type='headline' from='relnotice.z' to='" + me + "'>" + relnotice + form +
                           "</message>");
    };
    push("<relnotice xmlns='relnotice.solvar' type='ack'/>", "");
    push("<relnotice xmlns='relnotice.solvar' type='other'><notice id='X'/></relnotice>", "");
    // The valid push goes last on purpose. Stanzas arrive in order, so once its event is there the
    // two before it have been handled, and the zero count of read events means something.
    push(
        "<relnotice xmlns='relnotice.solvar' type='notice'><notice id='P1' sequence='1' from='u1002' "
        "date='2026-1-1 0:0:0' status='1'><subject>S</subject><details>D</details></notice></relnotice>",
        "<x xmlns='jabber:x:data' type='result'><field var='sequence'><value>12</value></field>"
        "<field var='status'><value>7</value></field></x>");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sync.Count(MSG_RELNOTICE_RECEIVED) == 1; }));
    EXPECT_EQ(sync.Count(MSG_RELNOTICE_READ), 0u);
    const auto pushed = sync.Of(MSG_RELNOTICE_RECEIVED)[0].notices;
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0]->sequence, 12);
    auto row = core->Store().GetSession("relnotice.z");
    ASSERT_TRUE(row);
    // The form's 7 and 12 reach the session row in place of the 1 and 1 written in the notice.
    EXPECT_EQ(row->unreadCount, 7);
    EXPECT_EQ(row->lastSequence, 12);
    EXPECT_EQ(row->stanzaId, "P1");
    EXPECT_EQ(row->sender.bare(), "u1002@z");
}

TEST_F(ReliableNoticesTest, StoredReceivedNoticesLoadAsTheirLeadingRun) {
    for (int64_t s : {20, 19, 18, 16, 15})
        StoreReceivedNotice(s);
    // 17 is missing, so the run from the newest notice stops at 18 although 16 and 15 are stored.
    EXPECT_EQ(Sequences(notices->LoadConsecutiveReliableNotices().get()), (std::vector<int64_t>{20, 19, 18}));
    EXPECT_EQ(Sequences(notices->GetRecieverHistoryNotices("", 20, 10).get()),
              (std::vector<int64_t>{19, 18}));
    // The given sequence is not part of the page and need not be stored. For 17 the page starts at
    // 16, which is there.
    EXPECT_EQ(Sequences(notices->GetRecieverHistoryNotices("", 17, 10).get()),
              (std::vector<int64_t>{16, 15}));
    // a page that does not begin right below the sequence is asked for
    EXPECT_FALSE(notices->GetRecieverHistoryNotices("", 18, 3));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !HistoryAsked().empty(); }));
    // Three numbers ending at 18 give 18 - 3 + 1 = 16 as the lower end. The role is "receiver"
    // here, while gaps in the own notices are asked for as "sender".
    EXPECT_EQ(HistoryAsked().back(), std::make_pair(std::string("[16,18]"), std::string("receiver")));
}

TEST_F(ReliableNoticesTest, TheWindowsNoticeServiceReadsAndAsksThroughTheManager) {
    CCoreServices services(*core);
    INoticeService* service = services.Bundle().notices;
    ASSERT_TRUE(service);
    for (int64_t s : {9, 8, 6, 5})
        StoreReceivedNotice(s);
    EXPECT_EQ(Sequences(service->LoadConsecutiveNotices().get()), (std::vector<int64_t>{9, 8}));
    EXPECT_EQ(Sequences(service->GetReceiverHistoryNotices("", 7, 20).get()), (std::vector<int64_t>{6, 5}));
    // Belongs to the notice stored above with sequence 9, so the detail has to join the notice row
    // with its receiver rows by id.
    ASSERT_TRUE(Store().Notices().AddNoticeReceiver("R9", "", "u1003@z", 3));
    const stNoticeDetail detail = service->GetNoticeDetail("R9");
    ASSERT_TRUE(detail.notice && detail.receivers);
    EXPECT_EQ(detail.notice->sequence, 9);
    EXPECT_EQ(*detail.receivers, (std::map<std::string, int>{{"u1003@z", 3}}));
    // An unknown id gives a detail with a null notice, so callers must check that field.
    EXPECT_FALSE(service->GetNoticeDetail("missing").notice);

    ASSERT_TRUE(service->SendNotice({{"u1002", 0}}, "Trip", "Friday"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sync.Count(MSG_RELNOTICE_SENT) == 1; }));
    service->MarkRead("relnotice.z");
    // The notice just sent went only to a peer and does not show up among the received ones, so
    // the front is still 9.
    EXPECT_EQ(service->LoadConsecutiveNotices()->front()->state, stReliableNotice::kRead);
}

// The service gets a function that supplies the manager, and here it yields null. The two loaders
// then return empty lists that callers can use directly, while the history page is null, the
// queries return false and MarkRead simply returns.
TEST(CoreNoticeServiceTest, WithoutAManagerNothingIsStoredOrSent) {
    CCoreNoticeService service([] { return std::shared_ptr<CReliableNoticeMgr>(); });
    EXPECT_TRUE(service.LoadSentNotices()->empty());
    EXPECT_TRUE(service.LoadConsecutiveNotices()->empty());
    EXPECT_FALSE(service.GetReceiverHistoryNotices("", 5, 20));
    EXPECT_FALSE(service.GetNoticeDetail("n1").notice);
    EXPECT_FALSE(service.QueryNotice("n1"));
    EXPECT_FALSE(service.SendNotice({{"u1", 0}}, "a", "b"));
    service.MarkRead("relnotice.z");
}

}  // namespace
