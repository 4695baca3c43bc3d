// Building 1,000 mixed message elements (text with faces, local pictures, voice, file, cards and
// applications) into a chat page's message list with the item builder and laying the list out,
// with its ratio ("ratio") to building 1,000 plain label elements from a skin into a list of the
// same size in the same iteration.
#include <chrono>
#include <cstdlib>
#include <string>

#include <QImage>
#include <benchmark/benchmark.h>

#include "BenchHelpers.h"
#include "ChatUI/ChatControls.h"
#include "ChatUI/ChatUI.h"
#include "ChatUI/OutputLayout.h"
#include "Codec/BodyCodec.h"
#include "Codec/BodyXml.h"
#include "Bodies/NormalBody.h"
#include "QtBenchMain.h"
#include "dui/UIlib.h"

using namespace DuiLib;

namespace {

constexpr int kElements = 1000;
constexpr int kWidth = 600;
constexpr int kHeight = 700;
constexpr char kLabelItem[] =
    "<HorizontalLayout height=\"48\" childpadding=\"8\"><Button name=\"avatar\" width=\"36\" height=\"36\"/>"
    "<Label name=\"text\" textcolor=\"#FF333333\"/></HorizontalLayout>";

class CChatBuilder : public IDialogBuilderCallback {
public:
    CControlUI* CreateControl(const std::string& tag) override {
        return CreateChatControl(tag, ClientServices{});
    }
};

std::string TextBody(const std::string& text) {
    CNormalBody body;
    auto s = std::make_shared<stSection>();
    s->text = text;
    body.sections.push_back(s);
    return BodyXml(body);
}

std::string PictureBody(const std::string& path) {
    CNormalBody body;
    auto s = std::make_shared<stSection>();
    s->kind = 1;
    s->text = path;
    body.sections.push_back(s);
    return BodyXml(body);
}

CMessageStruct Message(int i, const std::string& picture) {
    CMessageStruct m;
    m.conversation = CJid("2002@z");
    m.sender = CJid("2002@z/pc_win");
    m.stanzaId = "m" + std::to_string(i);
    m.sequence = i + 1;
    m.datetime = 1700000000 + i * 20;
    m.state = MessageState::Read;
    switch (i % 6) {
    case 0:
        m.contentType = ContentType::Text;
        m.content =
            TextBody("第 " + std::to_string(i) + " 条消息 [微笑] with some words to wrap in the bubble");
        break;
    case 1:
        m.contentType = ContentType::Text;
        m.content = PictureBody(picture);
        break;
    case 2:
        m.contentType = ContentType::Voice;
        m.content = "<voice duration=\"4\"><voiceFileUrl>http://127.0.0.1:1/v.amr</voiceFileUrl></voice>";
        break;
    case 3:
        m.contentType = ContentType::File;
        m.content =
            "<file fileName=\"r.pdf\" fileSize=\"4096\"><fileUrl>http://127.0.0.1:1/r.pdf</fileUrl></file>";
        break;
    case 4:
        m.contentType = ContentType::RichText;
        m.content = "<richText><title>标题</title><abstract>摘要</abstract><url>http://x</url></richText>";
        break;
    default:
        m.contentType = ContentType::Application;
        m.content =
            "<x><contact action=\"add\"><item profile-name=\"n\" info=\"i\" thread=\"t\"/></contact></x>";
        break;
    }
    return m;
}

struct Page {
    CPaintManagerUI pm;
    CVerticalLayoutUI* root = nullptr;
    explicit Page(CContainerUI* list) {
        pm.SetClientSize(kWidth, kHeight);
        root = new CVerticalLayoutUI;
        root->Add(list);
        pm.AttachDialog(root);
        list->EnableScrollBar(true, false);
    }
};

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_ChatBubbles(benchmark::State& state) {
    benchhelpers::BenchFolder folder("chatbench");
    const std::string picture = folder.path + "/photo.png";
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(QString::fromStdString(picture));
    CChatBuilder callback;
    CBodyCodec bodies;
    ClientServices services;
    services.bodies = &bodies;
    double own = 0, reference = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        {
            auto* list = new COutputLayout;
            Page page(list);
            CChatUI chat(nullptr, &callback, &page.pm, nullptr, services);
            for (int i = 0; i < kElements; ++i) {
                CMessageStruct m = Message(i, picture);
                chat.CreateChatItem(list, m, false, false, "", -1);
            }
            page.pm.UpdateLayout();
            benchmark::DoNotOptimize(list->GetCount());
        }
        auto t1 = std::chrono::steady_clock::now();
        {
            auto* list = new CVerticalLayoutUI;
            Page page(list);
            for (int i = 0; i < kElements; ++i) {
                CDialogBuilder builder;
                CControlUI* item = builder.Create(kLabelItem, nullptr, nullptr, &page.pm, list);
                static_cast<CContainerUI*>(item->GetInterface("Container"))
                    ->FindSubControl("text")
                    ->SetText("第 " + std::to_string(i) + " 条消息");
            }
            page.pm.UpdateLayout();
            benchmark::DoNotOptimize(list->GetCount());
        }
        auto t2 = std::chrono::steady_clock::now();
        own += Seconds(t0, t1);
        reference += Seconds(t1, t2);
    }
    state.counters["ratio"] = reference > 0 ? own / reference : 0;
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_ChatBubbles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv, [] { CPaintManagerUI::SetResourcePath(VT_CLIENT_SOURCE_DIR); });
}
