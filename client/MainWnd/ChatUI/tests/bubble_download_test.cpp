// Bubble downloads from a loopback HTTP server: pictures, voice clips and card icons reach the
// path cache and the bubble is redrawn on 0x900F; one request per pending address; a failed one
// leaves the broken picture for the rest of the run.
#include "ChatUITestUtil.h"

#include <condition_variable>
#include <mutex>

#include <QBuffer>
#include <QImage>

#include "WindowParts/WindowHelpers.h"
#include "ChatUILogic/ChatItemRules.h"
#include "ChatUI/ChatMsgPanelItemUI.h"
#include "Common/AppFolders.h"
#include "Face/RichEditEx.h"
#include "testing/HttpServer.h"

using namespace DuiLib;
using namespace chattest;

namespace {

// Encodes a one-colour picture of the given size in memory. The tests choose the size on purpose:
// the bubble's auto-fit flag and its measured size depend on the picture's dimensions.
std::string Png(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(40, 160, 140));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The copy goes by length and not up to the first zero, so the zero bytes inside the PNG
    // survive.
    return bytes.toStdString();
}

// An AMR-NB clip of silent 12.2 kbit/s frames (header 0x3C and 31 speech bytes, 20 ms each).
std::string AmrClip(int frames) {
    // The file starts with 6 bytes of magic and each frame adds 32, so a clip of 20 frames has 6 +
    // 20 * 32 = 646 bytes and lasts 20 * 20 ms = 0.4 s.
    std::string clip = "#!AMR\n";
    for (int i = 0; i < frames; ++i) {
        clip += '\x3C';
        // The count form is needed for the zeros: a literal made of them would end at the first
        // one.
        clip.append(31, '\0');
    }
    return clip;
}

// Runs a loopback server beside the chat page. The request handler runs outside the test's own
// thread, so the counts and the hold flag are read and written under the mutex. Hold keeps answers
// back, which lets a test look at a bubble while its download is still pending.
class BubbleDownloadTest : public ChatPageTest {
protected:
    void SetUp() override {
        ChatPageTest::SetUp();
        // The pattern takes a single path component. A query is not part of the matched path, so
        // "icon.png?n=3" is served and counted as "icon.png".
        http.server().Get(R"(/f/([\w.]+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            {
                std::unique_lock lock(mutex);
                // Counted before the wait, so that WaitForRequest sees a request that is still
                // being held.
                ++requests[name];
                changed.notify_all();
                // The wait is bounded: after 10 s the handler answers even if nobody called
                // Release, so a test that stops halfway cannot block the server for good.
                changed.wait_for(lock, std::chrono::seconds(10), [&] { return !held; });
            }
            // The lock is gone by now, so encoding a picture does not hold up other requests or
            // the test's reads. Names not listed here, such as "gone.png", "source.png" and
            // "lost.png", get a 404 and serve as the failing downloads.
            if (name == "big.png")
                res.set_content(Png(300, 200), "image/png");
            else if (name == "small.png" || name == "icon.png")
                res.set_content(Png(40, 30), "image/png");
            else if (name == "clip.amr" || name == "other.amr")
                res.set_content(AmrClip(20), "audio/amr");
            else
                res.status = 404;
        });
        http.Start();
    }
    void TearDown() override {
        // Released first, so that no handler is still sitting in its wait when the page is taken
        // down and the server stopped. The server also has to stop here: http is the first member
        // and is destroyed last, after the mutex and the map that its handler uses.
        Release();
        ChatPageTest::TearDown();
        http.Stop();
    }
    std::string Url(const std::string& name) { return http.base() + "/f/" + name; }
    // A name that was never asked for counts as 0, since the map's operator[] adds it with that
    // value.
    int Requests(const std::string& name) {
        std::lock_guard lock(mutex);
        return requests[name];
    }
    void Hold() {
        std::lock_guard lock(mutex);
        held = true;
    }
    // The flag changes under the mutex, so a handler that has just tested it and is about to sleep
    // cannot miss the wake-up.
    void Release() {
        std::lock_guard lock(mutex);
        held = false;
        changed.notify_all();
    }
    // Polls while pumping messages and does not block on the condition variable, because the
    // page's own work has to go on in the meantime.
    bool WaitForRequest(const std::string& name) {
        return vt::test::PumpUntil([&] { return Requests(name) > 0; });
    }
    // The picture files the message's bubble shows now. The list is empty when there is no such
    // element or bubble, so the function can be polled in PumpUntil.
    std::vector<std::string> Pictures(const std::string& id) {
        std::vector<std::string> files;
        CControlUI* c = Sub(id, "chatcontent");
        if (auto* bubble = c ? static_cast<CRichEditEx*>(c->GetInterface("RichEditEx")) : nullptr)
            bubble->GetImageFiles(files);
        return files;
    }
    // Unlike Pictures this dereferences the part without a check: the message must be in the list
    // and its skin must have a "chatcontent".
    CRichEditEx* Bubble(const std::string& id) {
        return static_cast<CRichEditEx*>(Sub(id, "chatcontent")->GetInterface("RichEditEx"));
    }

    vt::test::HttpServer http;
    // Guards requests and held.
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, int> requests;
    bool held = false;
};

TEST_F(BubbleDownloadTest, PictureIsDownloadedAndRedrawnAtTheSameScrollRatio) {
    // Thirty lines of text make the list longer than its view, so there is a scroll position to
    // keep.
    for (int i = 0; i < 30; ++i) {
        CMessageStruct m =
            Msg(ContentType::Text, false, false, MessageState::Read, TextBody("line " + std::to_string(i)));
        chat->CreateChatItem(list, m, false, false, "", -1);
    }
    // Held before the item is created, otherwise the answer might come before the loading picture
    // is checked.
    Hold();
    CMessageStruct m = Msg(ContentType::Text, false, false, MessageState::Read, PictureBody(Url("big.png")));
    chat->CreateChatItem(list, m, false, false, "", -1);
    EXPECT_EQ(Pictures(m.stanzaId), std::vector<std::string>{BubbleLoadingPicture()});
    EXPECT_FALSE(Bubble(m.stanzaId)->IsAutoFitImages());
    ASSERT_TRUE(WaitForRequest("big.png"));
    // The range must already include the bubble with its loading picture before the ratio is
    // taken.
    Layout();
    const SIZE range = list->GetScrollRange();
    ASSERT_GT(range.cy, 0);
    list->SetScrollPos(SIZE{0, range.cy / 2});
    // Taken from the position the list really has, as halving an odd range rounds down: 1001 gives
    // 500 and a ratio of 0.4995.
    const double ratio = double(list->GetScrollPos().cy) / range.cy;
    Release();

    // The cache entry and the redraw are awaited one after the other, since the path can be known
    // before the bubble shows it.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !core->GetUserAvatarPath(Url("big.png")).empty(); }));
    const std::string local = core->GetUserAvatarPath(Url("big.png"));
    EXPECT_EQ(local, GetImageDir() + "/" + Md5FileName(Url("big.png"), ".png"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Pictures(m.stanzaId) == std::vector<std::string>{local}; }));
    EXPECT_TRUE(Bubble(m.stanzaId)->IsAutoFitImages());
    const SIZE after = list->GetScrollRange();
    // The taller picture lengthens the range and the position has to grow with it. At ratio 0.5, a
    // range growing from 400 to 600 moves the position from 200 to 300; one pixel is allowed for
    // rounding.
    EXPECT_NEAR(list->GetScrollPos().cy, after.cy * ratio, 1.0);
    EXPECT_EQ(Requests("big.png"), 1);
}

// The downloaded picture replaces the loading one: the bubble is measured anew at its size.
TEST_F(BubbleDownloadTest, DownloadedPictureResizesItsBubble) {
    Hold();
    CMessageStruct m = Msg(ContentType::Text, false, false, MessageState::Read, PictureBody(Url("big.png")));
    chat->CreateChatItem(list, m, false, false, "", -1);
    ASSERT_TRUE(WaitForRequest("big.png"));
    Layout();
    auto* item = dynamic_cast<CChatMsgPanelItemUI*>(static_cast<CControlUI*>(Element(m.stanzaId)));
    ASSERT_NE(item, nullptr);
    const SIZE loading = item->GetBubbleSize();
    const int measures = item->GetMeasureCount();
    // A layout with nothing changed must not measure again. This makes the higher count further
    // down attributable to the picture.
    Layout();
    EXPECT_EQ(item->GetMeasureCount(), measures);
    Release();

    // Worked out from the address and not read from the cache, so the file's place and name are
    // checked along with the redraw.
    const std::string local = GetImageDir() + "/" + Md5FileName(Url("big.png"), ".png");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Pictures(m.stanzaId) == std::vector<std::string>{local}; }));
    Layout();
    EXPECT_GT(item->GetMeasureCount(), measures);
    EXPECT_GT(item->GetBubbleSize().cx, loading.cx);
    // The picture is 300 x 200 and the bubble has to hold its full height. The width is only
    // compared with that of the loading bubble.
    EXPECT_GE(item->GetBubbleSize().cy, 200);
}

TEST_F(BubbleDownloadTest, TwoPendingDownloadsOfOneAddressMakeOneRequest) {
    Hold();
    CMessageStruct a =
        Msg(ContentType::Text, false, false, MessageState::Read, PictureBody(Url("small.png")));
    chat->CreateChatItem(list, a, false, false, "", -1);
    // Makes sure the first download has reached the server and is held there before the second
    // bubble asks for the same address.
    ASSERT_TRUE(WaitForRequest("small.png"));
    CMessageStruct b =
        Msg(ContentType::Text, false, false, MessageState::Read, PictureBody(Url("small.png")));
    chat->CreateChatItem(list, b, false, false, "", -1);
    Release();
    const std::string local = GetImageDir() + "/" + Md5FileName(Url("small.png"), ".png");
    // The single answer must reach both bubbles, not just the one that started the download.
    for (const std::string& id : {a.stanzaId, b.stanzaId})
        EXPECT_TRUE(vt::test::PumpUntil([&] { return Pictures(id) == std::vector<std::string>{local}; }))
            << id;
    EXPECT_EQ(Requests("small.png"), 1);
    EXPECT_FALSE(Bubble(a.stanzaId)->IsAutoFitImages());  // 40 x 30
}

TEST_F(BubbleDownloadTest, FailedPictureShowsBrokenAndIsNotRetried) {
    CMessageStruct a = Msg(ContentType::Text, false, false, MessageState::Read, PictureBody(Url("gone.png")));
    chat->CreateChatItem(list, a, false, false, "", -1);
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return Pictures(a.stanzaId) == std::vector<std::string>{BubbleBrokenPicture()}; }));
    // A failure is cached as well: the broken picture's path is stored under the address. A
    // non-empty path therefore does not by itself mean that the download succeeded.
    EXPECT_EQ(core->GetUserAvatarPath(Url("gone.png")), BubbleBrokenPicture());
    CMessageStruct b = Msg(ContentType::Text, false, false, MessageState::Read, PictureBody(Url("gone.png")));
    chat->CreateChatItem(list, b, false, false, "", -1);
    // Checked without pumping, as the second bubble takes the broken picture from the cache while
    // it is built.
    EXPECT_EQ(Pictures(b.stanzaId), std::vector<std::string>{BubbleBrokenPicture()});
    // Gives a repeated request time to reach the server before the count is read.
    CTestDriver::Pump(50ms);
    EXPECT_EQ(Requests("gone.png"), 1);
}

TEST_F(BubbleDownloadTest, LocalPictureShowsWithoutDownload) {
    const std::string small = env.path("sent.png").string();
    const std::string large = env.path("large.png").string();
    // The address in these messages is a path on this computer, so the file itself is shown and
    // nothing is put in the image folder's name scheme.
    vt::test::WriteFile(small, Png(100, 100));
    vt::test::WriteFile(large, Png(120, 260));
    CMessageStruct a = Msg(ContentType::Text, true, false, MessageState::Read, PictureBody(small));
    chat->CreateChatItem(list, a, false, false, "", -1);
    EXPECT_EQ(Pictures(a.stanzaId), std::vector<std::string>{small});
    // 100 x 100 stays below the auto-fit limit, while the 120 x 260 picture further down exceeds
    // it by its height.
    EXPECT_FALSE(Bubble(a.stanzaId)->IsAutoFitImages());
    CMessageStruct b = Msg(ContentType::Text, true, false, MessageState::Read, PictureBody(large));
    chat->CreateChatItem(list, b, false, false, "", -1);
    EXPECT_TRUE(Bubble(b.stanzaId)->IsAutoFitImages());  // 260 high
    // a history page's bubble without a message queues nothing either
    CNormalBody body;
    ReadBody(body, PictureBody(Url("small.png")));
    // The existing element is filled again, this time with a web address and a null message. Its
    // former local picture gives way to the loading one, which then stays.
    chat->InitBubble_Normal(Element(a.stanzaId), body, nullptr, "");
    EXPECT_EQ(Pictures(a.stanzaId), std::vector<std::string>{BubbleLoadingPicture()});
    CTestDriver::Pump(50ms);
    EXPECT_EQ(Requests("small.png"), 0);
}

TEST_F(BubbleDownloadTest, SenderFileNameIsReducedToOneComponent) {
    // Both kinds of slash separate components and only the last component is kept. A name that is
    // empty or consists of dots alone is of no use as a file name and falls back to the MD5 name.
    const struct {
        const char* given;
        const char* stored;  // "": the address's MD5 name
    } cases[] = {
        {"../../outside.png", "outside.png"}, {"..\\up\\win.png", "win.png"}, {"..", ""}, {".", ""}, {"", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The number makes each address new to the cache, so each case is downloaded, while the
        // server still sees "icon.png".
        const std::string url = Url("icon.png") + "?n=" + std::to_string(++n);
        CMessageStruct m =
            Msg(ContentType::Text, false, false, MessageState::Read, PictureBody(url, c.given));
        chat->CreateChatItem(list, m, false, false, "", -1);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !core->GetUserAvatarPath(url).empty(); })) << c.given;
        // The MD5 is taken over the whole address including its query, so the fallback names of
        // the three last cases differ.
        const std::string stored = *c.stored ? std::string(c.stored) : Md5FileName(url, ".png");
        EXPECT_EQ(core->GetUserAvatarPath(url), GetImageDir() + "/" + stored) << c.given;
        // Takes the case's file away again, so the folder is left as it was found.
        std::filesystem::remove(GetImageDir() + "/" + stored);
    }
}

TEST_F(BubbleDownloadTest, VoiceClipTakesItsLengthFromTheFileAndPlaysOnClick) {
    CMessageStruct m =
        Msg(ContentType::Voice, false, false, MessageState::Unhandled,
            "<voice duration=\"0\"><voiceFileUrl>" + Url("clip.amr") + "</voiceFileUrl></voice>");
    // The message is stored first because playing it updates the stored copy, which is read back
    // at the end.
    ASSERT_GT(core->Store().Messages().AddMessage(&m), 0);
    chat->CreateChatItem(list, m, false, false, "", -1);
    CControlUI* voice = Sub(m.stanzaId, "chatitem_voice");
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(Sub(m.stanzaId, "unplayed")->IsVisible());
    // Looks the details up on each call, because they are filled in when the download ends. A
    // missing entry reads as an empty path.
    auto clip = [&](const std::string& id) {
        const stChatItemDetail* shown = chat->Details().Find(id);
        return shown ? shown->voicePath : std::string();
    };
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !clip(m.stanzaId).empty(); }));
    const std::string local = core->GetUserAvatarPath(Url("clip.amr"));
    EXPECT_EQ(clip(m.stanzaId), local);
    EXPECT_EQ(local, GetVoiceDir() + "/" + Md5FileName(Url("clip.amr"), ".amr"));
    // The announced duration of 0 gives way to the measured one, and a part of a second counts as
    // a whole: 0.4 s shows as 1.
    EXPECT_EQ(voice->GetText(), "1″");  // 0.4 s
    EXPECT_EQ(chat->Details().Find(m.stanzaId)->voiceSeconds, 1);

    // cached now: a played clip of 0 s gets its length at once
    CMessageStruct played =
        Msg(ContentType::Voice, false, false, MessageState::Played,
            "<voice duration=\"0\"><voiceFileUrl>" + Url("clip.amr") + "</voiceFileUrl></voice>");
    chat->CreateChatItem(list, played, false, false, "", -1);
    EXPECT_EQ(Sub(played.stanzaId, "chatitem_voice")->GetText(), "1″");
    EXPECT_FALSE(Sub(played.stanzaId, "unplayed")->IsVisible());
    // Two bubbles, one request: the second took the clip from the cache.
    EXPECT_EQ(Requests("clip.amr"), 1);

    // The player is called on a thread of its own, so the recorded calls are shared between
    // threads.
    std::mutex m2;
    std::vector<std::pair<std::string, std::string>> plays;  // thread, path
    chat->SetVoicePlayer([&](const std::string& path) {
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        std::lock_guard lock(m2);
        plays.emplace_back(name, path);
    });
    CTestDriver driver(hwnd);
    // The bubble has to be laid out inside the view before it can be clicked.
    list->EndDown();
    Layout();
    ASSERT_TRUE(driver.Click("chatitem_voice"));
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        std::lock_guard lock(m2);
        return !plays.empty();
    }));
    {
        std::lock_guard lock(m2);
        EXPECT_EQ(plays[0].first, std::string("MainWnd_VoicePl"));  // the name cut to 15 bytes
        EXPECT_EQ(plays[0].second, local);
    }
    // each voice bubble plays the clip of its own message
    CMessageStruct other =
        Msg(ContentType::Voice, false, false, MessageState::Played,
            "<voice duration=\"1\"><voiceFileUrl>" + Url("other.amr") + "</voiceFileUrl></voice>");
    chat->CreateChatItem(list, other, false, false, "", -1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !clip(other.stanzaId).empty(); }));
    // The two clips have the same bytes but different addresses, and the file name comes from the
    // address. Without this difference the path check below would prove nothing.
    ASSERT_NE(clip(other.stanzaId), local);
    chat->PlayVoice(Sub(other.stanzaId, "chatitem_voice"));
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        std::lock_guard lock(m2);
        return plays.size() == 2;
    }));
    {
        std::lock_guard lock(m2);
        EXPECT_EQ(plays[1].second, clip(other.stanzaId));
    }

    // played once: the dot goes, and the stored message says so, so a page built again has none
    EXPECT_FALSE(Sub(m.stanzaId, "unplayed")->IsVisible());
    std::unique_ptr<CMessageStruct> stored = core->Store().Messages().GetMessageByStanzaId(m.stanzaId);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->state, MessageState::Played);
    // Removed first, so that the lookup by id below cannot find the old element.
    list->Remove(Element(m.stanzaId));
    chat->CreateChatItem(list, *stored, false, false, "", -1);
    EXPECT_FALSE(Sub(m.stanzaId, "unplayed")->IsVisible());
}

TEST_F(BubbleDownloadTest, CardIconsAreDownloadedAndFailuresShowTheBrokenPicture) {
    CMessageStruct card =
        Msg(ContentType::RichText, false, false, MessageState::Read,
            "<richText><title>t</title><url>http://x</url><iconUrl>" + Url("icon.png") +
                "</iconUrl><fromUrl>" + Url("source.png") + "</fromUrl><from>源</from></richText>");
    chat->CreateChatItem(list, card, false, false, "", -1);
    CControlUI* image = Sub(card.stanzaId, "richtext_image");
    CControlUI* source = Sub(card.stanzaId, "SourceInfoIcon");
    EXPECT_EQ(chat->Details().Find(card.stanzaId)->sourceUrl, Url("source.png"));
    EXPECT_EQ(Sub(card.stanzaId, "SourceInfoText")->GetText(), "源");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !core->GetUserAvatarPath(Url("icon.png")).empty(); }));
    const std::string icon = core->GetUserAvatarPath(Url("icon.png"));
    // The cached path is known before the card is redrawn, so the image is awaited separately. The
    // expected text is built from the control's own fixed size.
    EXPECT_TRUE(vt::test::PumpUntil([&] {
        return image->GetBkImage() ==
               BuildImageAttrWithSource(image->GetFixedWidth(), image->GetFixedHeight(), icon);
    })) << image->GetBkImage();
    // "source.png" gets a 404. This icon has no placement of its own, so the broken picture is
    // named without source or destination.
    EXPECT_TRUE(vt::test::PumpUntil([&] {
        return source->GetBkImage() == "file='" + BubbleBrokenPicture() + "'";
    })) << source->GetBkImage();

    // the assistant's card: a failed icon shows the broken picture, not a text taken for a path
    CMessageStruct assistant =
        Msg(ContentType::RichText, false, false, MessageState::Read,
            "<richText><title>t</title><iconUrl>" + Url("lost.png") + "</iconUrl></richText>");
    assistant.conversation = CJid("sec.z");
    assistant.sender = CJid("sec.z");
    COutputLayout* helper = OpenPage("sec.z");
    chat->CreateChatItem(helper, assistant, false, false, "", -1);
    // Searched through helper, since the card was added to that page and not to list.
    auto* card2 =
        static_cast<CContainerUI*>(helper->FindSubControl(assistant.stanzaId)->GetInterface("Container"));
    CControlUI* lost = card2->FindSubControl("richtext_image");
    // The broken picture keeps the placement of this card's image: a 92 x 92 square drawn from
    // (100,20) to (192,112).
    EXPECT_TRUE(vt::test::PumpUntil([&] {
        return lost->GetBkImage() == "file='" + BubbleBrokenPicture() +
                                         "' source='0,0,92,92' dest='100,20,192,112' corner='2,2,2,2' ";
    })) << lost->GetBkImage();
}

TEST_F(BubbleDownloadTest, RecordOfAFailedPostIsFreed) {
    // Static because a member function of a local class cannot use the automatic variables of its
    // function.
    static int alive = 0;
    struct CountedBody : CNormalBody {
        CountedBody() { ++alive; }
        // The base destructor is virtual, as override requires, so the count also falls when the
        // body is deleted through a CNormalBody pointer.
        ~CountedBody() override { --alive; }
    };
    auto record = std::make_unique<stBubbleDownload>();
    record->body = std::make_unique<CountedBody>();
    // Without a window there is nobody to post the record to, so the callback itself has to free
    // it. This is why the count is checked right after the call, without pumping.
    notify->SetMainWnd(nullptr);
    DownloadImageCallback(services->Bundle().files, notify.get(), 0, Url("x.png"), env.path("x.png").string(),
                          std::move(record));
    EXPECT_EQ(alive, 0);
    notify->SetMainWnd(hwnd);
    // a record whose element is gone redraws nothing and is freed by the window
    auto orphan = std::make_unique<stBubbleDownload>();
    orphan->conversation = kPeer;
    orphan->messageId = "no-such-message";
    orphan->body = std::make_unique<CountedBody>();
    DownloadImageCallback(services->Bundle().files, notify.get(), 404, Url("y.png"),
                          env.path("y.png").string(), std::move(orphan));
    // Here the post succeeds and the window owns the record, so it is freed only once the message
    // has been handled.
    EXPECT_TRUE(vt::test::PumpUntil([&] { return alive == 0; }));
}

}  // namespace
