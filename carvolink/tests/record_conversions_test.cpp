// Carvolink's records against the SDK's: every field both ways, texts byte for byte.
#include <gtest/gtest.h>

#include "NBCfggerImpl.h"
#include "RecordConversions.h"

using namespace carvolink;

namespace {

std::string Std(const ZString& s) { return ToStdString(s); }

}  // namespace

// The two sides declare their defaults separately. Comparing against a fresh SDK record instead of
// literals makes the test fail when either side's defaults change alone.
TEST(CaptureCfgConversionTest, DefaultsMatchTheSdkDefaults) {
    const CARVOSDK::SSCFG sdk = ToSdkCaptureCfg(CARVOLINK::SSCFG());
    const CARVOSDK::SSCFG def;
    EXPECT_EQ(sdk.monitorIndex, def.monitorIndex);
    EXPECT_EQ(sdk.encodeType, def.encodeType);
    EXPECT_TRUE(sdk.catchRects.empty());
    EXPECT_TRUE(sdk.catchWindows.empty());
    EXPECT_TRUE(sdk.catchProcessWindows.empty());
    EXPECT_EQ(sdk.spare, def.spare);
    EXPECT_EQ(sdk.fps, def.fps);
    EXPECT_EQ(sdk.kbps, def.kbps);
    EXPECT_EQ(sdk.outputWidth, def.outputWidth);
    EXPECT_EQ(sdk.outputHeight, def.outputHeight);
    EXPECT_EQ(sdk.profile, def.profile);
    EXPECT_EQ(sdk.crf, def.crf);
}

// Each plain value set here differs from the default in CARVOLINK::SSCFG, so a field that
// ToSdkCaptureCfg forgot to copy would show.
TEST(CaptureCfgConversionTest, EveryFieldReachesTheSdk) {
    CARVOLINK::SSCFG cfg;
    cfg.monitor = 1;
    cfg.encodeType = 1;
    // Starting away from the origin tells a size from an edge: the width must be 300 - 100 = 200,
    // not 300.
    cfg.regions.Add({100, 50, 300, 250});
    cfg.regions.Add({0, 0, 10, 20});
    // Out of order and with a repeat, so that both the sorting and the collapsing are seen.
    for (uint32_t w : {7u, 3u, 7u})
        cfg.programWindows.Add(w);
    for (uint32_t w : {0x4000001u, 0x4000001u})
        cfg.filterWindows.Add(w);
    cfg.option = 5;
    cfg.fps = 15;
    cfg.kbps = 600;
    cfg.width = 1280;
    cfg.height = 720;
    cfg.profile = ZString("main");
    cfg.crf = 38;

    const CARVOSDK::SSCFG sdk = ToSdkCaptureCfg(cfg);
    EXPECT_EQ(sdk.monitorIndex, 1);
    EXPECT_EQ(sdk.encodeType, 1);
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(sdk.catchRects.size(), 2u);
    EXPECT_EQ(sdk.catchRects[0].x, 100);
    EXPECT_EQ(sdk.catchRects[0].y, 50);
    EXPECT_EQ(sdk.catchRects[0].width, 200);
    EXPECT_EQ(sdk.catchRects[0].height, 200);
    EXPECT_EQ(sdk.catchRects[1].width, 10);
    EXPECT_EQ(sdk.catchRects[1].height, 20);
    EXPECT_EQ(sdk.catchProcessWindows, (std::vector<unsigned long>{3, 7}));
    EXPECT_EQ(sdk.catchWindows, (std::vector<unsigned long>{0x4000001}));
    EXPECT_EQ(sdk.spare, 5);
    EXPECT_EQ(sdk.fps, 15);
    EXPECT_EQ(sdk.kbps, 600);
    EXPECT_EQ(sdk.outputWidth, 1280);
    EXPECT_EQ(sdk.outputHeight, 720);
    EXPECT_EQ(sdk.profile, "main");
    EXPECT_EQ(sdk.crf, 38);
}

TEST(BoxConversionTest, SdkBoxAndEventMapsKeepKeyOrderAndBytes) {
    CARVOSDK::BOX_MEETING_INFO sdk;
    // The explicit length keeps all five bytes; without it the string would end at the zero byte,
    // as "BX".
    sdk.boxId = std::string("BX\0-1", 5);
    // Stored as -25536 in the SDK's signed 16-bit field; ToWrapperBox must give back 40000.
    sdk.port = static_cast<short>(40000);
    sdk.address = "192.168.1.10";
    // std::map sorts its keys, so "NewVersion" comes first although it is listed second. The
    // extract calls below rely on that order.
    sdk.params = {{"Restrict", "1"}, {"NewVersion", "2.5.13"}};
    sdk.dispName = "\xe4\xbc\x9a\xe8\xae\xae";  // bytes pass unchanged

    const CARVOLINK::BOX_MEETING_INFO box = ToWrapperBox(sdk);
    EXPECT_EQ(Std(box.BoxID), sdk.boxId);
    EXPECT_EQ(box.port, 40000);
    EXPECT_EQ(Std(box.address), "192.168.1.10");
    EXPECT_EQ(Std(box.DispName), sdk.dispName);
    ASSERT_EQ(box.params.size(), 2);
    ZString key, value;
    ASSERT_TRUE(box.params.extract(0, key, value));
    EXPECT_EQ(Std(key), "NewVersion");
    EXPECT_EQ(Std(value), "2.5.13");
    ASSERT_TRUE(box.params.extract(1, key, value));
    EXPECT_EQ(Std(key), "Restrict");

    // An empty map converts to an empty map.
    EXPECT_EQ(ToZMap({}).size(), 0);
}

TEST(BoxConversionTest, WrapperBoxReachesTheSdkWithLaterDuplicatesWinning) {
    CARVOLINK::BOX_MEETING_INFO box;
    box.port = 5625;
    box.address = ZString("10.0.0.2");
    box.params[ZString("a")] = ZString("1");
    box.params[ZString("b")] = ZString("2");
    const CARVOSDK::BOX_MEETING_INFO sdk = ToSdkBox(box);
    EXPECT_EQ(sdk.port, 5625);
    EXPECT_EQ(sdk.address, "10.0.0.2");
    // The name and ID were never set on the wrapper's side and must arrive as empty strings.
    EXPECT_EQ(sdk.dispName, "");
    EXPECT_EQ(sdk.boxId, "");
    EXPECT_EQ(sdk.params, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(ToWrapperBox(ToSdkBox(box)).port, 5625);

    // 5625 fits a short and would pass even with a plain signed copy. 40000 does not fit, so it
    // also checks the unsigned step on the way back.
    CARVOLINK::BOX_MEETING_INFO high;
    high.port = 40000;
    EXPECT_EQ(ToWrapperBox(ToSdkBox(high)).port, 40000);
}

TEST(NBCfggerImplTest, ReadsAnswerEmptyOrZeroWhateverTheDefault) {
    NBCfggerImpl& cfg = NBCfggerImpl::Instance();
    // Had this write been kept, or the default of 1 been honoured, the next read would answer 1.
    cfg.writeInt("isPrimitiveShare", 1, "CFG");
    EXPECT_EQ(cfg.readInt("isPrimitiveShare", 1, "CFG"), 0);
    // This key was never written, so the 0 shows that the default of 7 is ignored by itself.
    EXPECT_EQ(cfg.readInt("saveScrMidBmp", 7, "CFG"), 0);
    EXPECT_TRUE(cfg.readString("any", "CFG").isEmpty());
}
