// The slide-animation player: steps and groups from the effects' triggers, moving the position,
// the timer, and the frames of shapes flying in and out.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QSignalSpy>

#include "PPTAnimDisplay.h"
#include "SlideBytes.h"
#include "testing/EventLoop.h"

using namespace slidebytes;

namespace {

// Loads small slide pages made in memory into a PPTAnimDisplay and checks how effects form steps,
// how the position moves and what is drawn. Tests either set the step and time themselves or call
// play() and let PumpUntil run the event loop until the finished signal arrives. Frames are
// compared with pictures that expectedFrame() paints pixel by pixel, without the player, so the
// 200x100 page size here and there must agree.
Page pageWith(std::vector<Effect> effects, std::vector<Shape> shapes = {}) {
    Page p;
    p.no = 1;
    p.picture = solidPng(200, 100, Qt::white);
    p.shapes = std::move(shapes);
    p.effects = std::move(effects);
    return p;
}

std::unique_ptr<PPTAnimDisplay> load(const Page& page, int fps = 25) {
    auto player = std::make_unique<PPTAnimDisplay>();
    // The slide is given the size of the page picture, 200x100, so shape positions in slide units
    // are also pixel positions in the frame.
    EXPECT_TRUE(player->loadPage(page.no, stream(200, 100, {page}), fps));
    return player;
}

// The page of the acceptance run: a 20x20 red shape at (90, 40) that flies in from the left in step
// 1 and out to the right in step 2, each in 200 ms (five frames at 25 frames a second).
Page flyInAndOut() {
    return pageWith({{1, 5, false, 0.2, 1}, {2, 5, true, 0.2, 1}},
                    {{5, 90, 40, 20, 20, solidPng(20, 20, Qt::red)}});
}

QImage expectedFrame(int shapeLeft) {
    QImage img = solid(200, 100, Qt::white);
    // Covers rows 40 to 59, the shape's height. The column check clips a shape that is partly or
    // wholly outside the picture, since setPixel needs a valid position.
    for (int y = 40; y < 60; ++y)
        for (int x = shapeLeft; x < shapeLeft + 20; ++x)
            if (x >= 0 && x < 200)
                img.setPixel(x, y, qRgb(255, 0, 0));
    return img;
}

// Largest difference of a colour channel; frames go through PNG first.
int difference(const QImage& frame, const QImage& expected) {
    QImage a = QImage::fromData(encode(frame, "PNG")).convertToFormat(QImage::Format_ARGB32);
    QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    // 256 is more than two channel values can differ by, so a wrong size fails whatever tolerance
    // the caller allows. A null frame ends here too, because it encodes to no bytes and decodes to
    // an empty size.
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// As a left edge this spans columns -1000 to -981, so expectedFrame() paints no red pixel at all.
constexpr int kHidden = -1000;

}  // namespace

// Trigger 1 opens a step, and the first effect opens step 1 whatever its trigger. Effects that run
// together count once, by the longer one: 500 and 800 ms give 800. Effects that run one after
// another add up: 500 + 800 = 1300.
TEST(AnimPlayer, StepsFollowTheTriggers) {
    struct Case {
        const char* name;
        std::vector<Effect> effects;
        uint32_t steps;
        std::vector<uint32_t> totals;  // per step, ms
        int16_t firstKind;
    } cases[] = {
        {"no effects", {}, 0, {}, 0},
        {"one click each", {{1, 1, false, 0.5, 1}, {2, 1, true, 0.25, 1}}, 2, {500, 250}, 1},
        {"with previous joins the group", {{1, 1, false, 0.5, 1}, {2, 2, false, 0.8, 2}}, 1, {800}, 1},
        {"after previous opens a group", {{1, 1, false, 0.5, 1}, {2, 2, false, 0.8, 3}}, 1, {1300}, 3},
        {"first trigger 2 forms step 1", {{1, 1, false, 0.3, 2}, {2, 1, true, 0.3, 1}}, 2, {300, 300}, 2},
    };
    for (const Case& c : cases) {
        auto player = load(pageWith(c.effects));
        EXPECT_EQ(player->getStepCount(), c.steps) << c.name;
        // Step 0 is the state before the first effect and has no length. A number past the last
        // step gives 0 as well.
        EXPECT_EQ(player->getStepDuration(0), 0u) << c.name;
        for (size_t i = 0; i < c.totals.size(); ++i)
            EXPECT_EQ(player->getStepDuration(uint32_t(i + 1)), c.totals[i]) << c.name << " step " << i + 1;
        EXPECT_EQ(player->getStepDuration(c.steps + 1), 0u) << c.name;
    }
}

TEST(AnimPlayer, LoadRefusesMissingPagesAndDamagedData) {
    PPTAnimDisplay player;
    // The data is sound but holds only page 1, so asking for page 7 must fail and leave the player
    // with no page and no frame.
    EXPECT_FALSE(player.loadPage(7, stream(10, 10, {flyInAndOut()}), 25));
    EXPECT_EQ(player.curPageNo(), -1);
    EXPECT_TRUE(player.getFrame().isNull());
    EXPECT_FALSE(player.loadPage(1, QByteArray("not slide data"), 25));
    // A frame rate of 0 is accepted and gives an interval of 1000 ms; 25 gives 1000 / 25 = 40 ms.
    // Loading again on the same player replaces the interval.
    ASSERT_TRUE(player.loadPage(1, stream(10, 10, {flyInAndOut()}), 0));
    EXPECT_EQ(player.interval(), 1000);
    ASSERT_TRUE(player.loadPage(1, stream(10, 10, {flyInAndOut()}), 25));
    EXPECT_EQ(player.interval(), 40);
    EXPECT_EQ(player.curPageNo(), 1);
}

TEST(AnimPlayer, MovingThePosition) {
    auto player = load(flyInAndOut());
    EXPECT_TRUE(player->isAtBegin());
    EXPECT_FALSE(player->isAtEnd());
    player->setStep(1);
    player->setStepTime(5000);
    EXPECT_EQ(player->getStepTime(), 200u);  // held at the step's duration
    player->setStepTime(50);
    // A running step jumps to its end first.
    EXPECT_TRUE(player->nextStep());
    EXPECT_EQ(player->getStep(), 1u);
    EXPECT_EQ(player->getStepTime(), 200u);
    EXPECT_TRUE(player->nextStep());
    EXPECT_EQ(player->getStep(), 2u);
    EXPECT_EQ(player->getStepTime(), 0u);
    // Back from step 2: step 1 in its end state.
    EXPECT_TRUE(player->prevStep());
    EXPECT_EQ(player->getStep(), 1u);
    EXPECT_EQ(player->getStepTime(), 200u);
    // 200 - 150 leaves 50 ms. Going back 500 asks for more than that and still succeeds, because
    // the position moves; the call after it finds nothing left to go back and returns false.
    EXPECT_TRUE(player->backward(150));
    EXPECT_EQ(player->getStepTime(), 50u);
    EXPECT_TRUE(player->backward(500));
    EXPECT_FALSE(player->backward(1));
    player->gotoEnd();
    EXPECT_TRUE(player->isAtEnd());
    EXPECT_FALSE(player->nextStep());
    // Steps are held at the last one, as times are held at the step's duration: 99 becomes 2.
    player->setStep(99);
    EXPECT_EQ(player->getStep(), 2u);
    player->gotoBegin();
    EXPECT_FALSE(player->prevStep());
}

TEST(AnimPlayer, PageWithoutEffectsFinishesOnTheFirstTick) {
    auto player = load(pageWith({}));
    // With no steps the position is at the beginning and at the end at once, so code that asks for
    // one must not take the other as excluded.
    EXPECT_TRUE(player->isAtBegin());
    EXPECT_TRUE(player->isAtEnd());
    EXPECT_FALSE(player->nextStep());
    QSignalSpy finished(player.get(), &PPTAnimDisplayBase::s_AnimFnished);
    player->play();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !finished.isEmpty(); }));
    EXPECT_FALSE(player->isPlaying());
}

TEST(AnimPlayer, StepThatNeedsNoClickStartsFromStepZero) {
    for (int8_t trigger : {int8_t(2), int8_t(3)}) {
        // trigger 3 after a click effect: step 1's kind is that of its last group.
        std::vector<Effect> effects =
            trigger == 2 ? std::vector<Effect>{{1, 1, false, 0.12, 2}}
                         : std::vector<Effect>{{1, 1, false, 0.04, 1}, {2, 1, false, 0.08, 3}};
        auto player = load(pageWith(effects));
        QSignalSpy finished(player.get(), &PPTAnimDisplayBase::s_AnimFnished);
        player->play();
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !finished.isEmpty(); })) << int(trigger);
        EXPECT_EQ(player->getStep(), 1u) << int(trigger);
        EXPECT_TRUE(player->isAtEnd()) << int(trigger);
    }
    // A click step waits.
    auto player = load(flyInAndOut());
    QSignalSpy finished(player.get(), &PPTAnimDisplayBase::s_AnimFnished);
    player->play();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !finished.isEmpty(); }));
    // The finished signal alone does not mean the page is at its end: here it comes while the
    // player still stands before the click step.
    EXPECT_EQ(player->getStep(), 0u);
}

TEST(AnimPlayer, ShapeFliesInAndOutFrameByFrame) {
    auto player = load(flyInAndOut());
    player->setCacheImage(true);
    // Position of the shape's left edge at each 40 ms frame, or hidden.
    struct Frame {
        // The shape enters from x = -20, just outside the picture, and travels 110 pixels to 90 in
        // five frames, 22 pixels each: -20 + 22 = 2 at 40 ms. It leaves towards x = 200, again 110
        // pixels, so step 2 starts with 90 + 22 = 112.
        uint32_t step, time;
        int left;
    } frames[] = {
        {0, 0, kHidden}, {1, 0, kHidden},  // at the start rectangle, left of the picture
        {1, 40, 2},      {1, 80, 24},     {1, 120, 46},  {1, 160, 68},  {1, 200, 90},      {2, 0, 90},
        {2, 40, 112},    {2, 80, 134},    {2, 120, 156}, {2, 160, 178}, {2, 200, kHidden},
    };
    for (const Frame& f : frames) {
        player->setStep(f.step);
        player->setStepTime(f.time);
        const QImage frame = player->getFrame();
        ASSERT_FALSE(frame.isNull());
        // A channel may be off by 2, which leaves room for rounding. A shape one pixel out of
        // place still fails, since red against white differs by 255 in green and blue.
        EXPECT_LE(difference(frame, expectedFrame(f.left)), 2)
            << "step " << f.step << " at " << f.time << " ms";
    }
}

TEST(AnimPlayer, TimerPlaysTheStepToItsEnd) {
    auto player = load(flyInAndOut());
    player->setCacheImage(true);
    player->setStep(1);
    QSignalSpy finished(player.get(), &PPTAnimDisplayBase::s_AnimFnished);
    std::vector<uint32_t> seen;
    QObject::connect(player.get(), &PPTAnimDisplayBase::s_AnimUpdate,
                     [&] { seen.push_back(player->getStepTime()); });
    player->play();
    // Playing a step that stands at 0 puts it at 1 ms at once, before any tick has been handled.
    EXPECT_EQ(player->getStepTime(), 1u);
    EXPECT_TRUE(player->isPlaying());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !finished.isEmpty(); }));
    EXPECT_FALSE(player->isPlaying());
    // Each tick reports the position before it advances; the last one finds the step at (or past) its end.
    ASSERT_GE(seen.size(), 2u);
    // Only the order and the end are checked, not the number of ticks or their exact times.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.back(), 200u);
    EXPECT_LE(difference(player->getFrame(), expectedFrame(90)), 2);
}

TEST(AnimPlayer, ShapesNoEffectNamesStayInPlace) {
    // Shape 8 has no effect; the effect names shape 99, which does not exist.
    auto player = load(pageWith({{1, 99, false, 0.2, 1}}, {{8, 10, 10, 20, 20, solidPng(20, 20, Qt::red)}}));
    for (uint32_t step : {0u, 1u}) {
        player->setStep(step);
        // Step 0 has no length, so this takes effect in step 1 only, where the shape must stand
        // still halfway through the effect.
        player->setStepTime(100);
        QImage expected = solid(200, 100, Qt::white);
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 30; ++x)
                expected.setPixel(x, y, qRgb(255, 0, 0));
        EXPECT_LE(difference(player->getFrame(), expected), 2) << step;
    }
}

TEST(AnimPlayer, UndecodablePicturesGiveNullFramesOrSkippedShapes) {
    Page page = flyInAndOut();
    page.shapes[0].picture = "not a picture";
    auto player = load(page);
    player->setStep(1);
    // At the end of step 1 the shape would stand in full view, so its absence shows that it was
    // skipped while the page picture was still drawn.
    player->setStepTime(200);
    EXPECT_LE(difference(player->getFrame(), expectedFrame(kHidden)), 2);
    page.picture = "not a picture either";
    player = load(page);
    // Without a page picture there is nothing to draw on, so the whole frame is null.
    EXPECT_TRUE(player->getFrame().isNull());
}

TEST(AnimPlayer, ShapesAreDrawnOnPalettePicturesWithoutTheCache) {
    Page page = flyInAndOut();
    page.picture = encode(solid(200, 100, Qt::white).convertToFormat(QImage::Format_Indexed8), "PNG");
    // QPainter cannot paint on an Indexed8 image, which is what makes this page special. The check
    // ensures that the picture really decodes to that format; otherwise the test would pass
    // without trying the case.
    ASSERT_EQ(QImage::fromData(page.picture).format(), QImage::Format_Indexed8);
    auto player = load(page);
    ASSERT_FALSE(player->isCacheImage());
    player->setStep(1);
    player->setStepTime(200);
    EXPECT_LE(difference(player->getFrame(), expectedFrame(90)), 2);
}
