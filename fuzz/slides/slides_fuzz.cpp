// Slide-animation data (the pages of converted presentations): what reads writes back to a stream
// that reads the same, and every page that reads plays through its steps and draws its frames.
#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "PPTAnimDisplay.h"
#include "PPT_fileDat.h"
#include "PptStream.h"

namespace {

QByteArray written(const PPT_fileDat& dat) {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    pagelens::preparePptStream(s);
    fuzz::Check(dat.write(s), "writing data that read failed");
    return out;
}

bool readFrom(const QByteArray& bytes, PPT_fileDat& dat) {
    QDataStream s(bytes);
    pagelens::preparePptStream(s);
    return dat.read(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const uint8_t steps = in.ConsumeIntegral<uint8_t>();
    const uint16_t time = in.ConsumeIntegral<uint16_t>();
    const std::string rest = in.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), int(rest.size()));

    PPT_fileDat dat;
    if (!readFrom(bytes, dat)) {
        fuzz::Check(dat.pages.empty(), "a failed read kept pages");
        return 0;
    }
    const QByteArray once = written(dat);
    PPT_fileDat back;
    fuzz::Check(readFrom(once, back), "written data does not read");
    fuzz::Check(written(back) == once, "written data does not write back the same");

    // The first page through the player, a few steps at the given time each.
    if (dat.pages.empty())
        return 0;
    const int pageNo = dat.pages.begin()->first;
    PPTAnimDisplay player;
    fuzz::Check(player.loadPage(pageNo, bytes, 25), "a page that reads does not load");
    player.setCacheImage(true);
    for (uint32_t step = 0; step <= std::min<uint32_t>(player.getStepCount(), steps % 5); ++step) {
        player.setStep(step);
        player.setStepTime(time);
        fuzz::Check(player.getStepTime() <= player.getStepDuration(step), "step time beyond the step");
        player.getFrame();
        player.nextStep();
        player.forward(time);
        player.getFrame();
    }
    return 0;
}
