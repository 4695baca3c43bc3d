// Label markup (texts of skins, of the service, and of other people where a window shows them
// with markup): parsed, laid out, measured and drawn in controls of any size, with the markup
// code alone (no paint manager).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <limits>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "FuzzSupport.h"
#include "HtmlMarkup.h"

using namespace DuiLib;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // never destroyed: the offscreen platform leaves its screen behind when the application goes
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    RECT rc;
    rc.left = in.ConsumeIntegral<int32_t>();
    rc.top = in.ConsumeIntegral<int16_t>();
    rc.right = in.ConsumeBool()
                   ? in.ConsumeIntegral<int32_t>()
                   : static_cast<LONG>(std::min<int64_t>(int64_t(rc.left) + in.ConsumeIntegralInRange(0, 400),
                                                         std::numeric_limits<int32_t>::max()));
    rc.bottom = rc.top + in.ConsumeIntegralInRange(0, 100);
    const UINT style = in.ConsumeIntegral<uint16_t>();
    const std::string text = in.ConsumeRemainingBytesAsString();

    detail::MarkupLook look;
    look.baseFont = QFont("DejaVu Sans", 9);
    look.font = [](int id) { return QFont("DejaVu Sans", 6 + (id & 15)); };
    detail::StripMarkup(text, look.baseFont);

    RECT measured = rc;
    std::vector<RECT> links;
    std::vector<std::string> targets;
    detail::DrawMarkup(nullptr, look, measured, text, Qt::black, style | DT_CALCRECT, &links, &targets);
    static QImage image(64, 32, QImage::Format_ARGB32);
    QPainter painter(&image);
    RECT drawn = rc;
    detail::DrawMarkup(&painter, look, drawn, text, Qt::black, style & ~UINT(DT_CALCRECT), &links, &targets,
                       0);
    fuzz::Check(links.size() == targets.size(), "links and their targets differ in number");
    return 0;
}
