/*
 * Tests the free helper functions behind the look and the feature set of the controls. Style sheet
 * scaling is checked as plain text in and out, pens and brushes by their width and colour, and
 * repolishing on a real label. The feature switches read their options through a global engine
 * pointer, which the fixture sets to a fake and clears afterwards. Tests change the fake's option
 * table and ask the switches again, with no refresh in between.
 */
#include <QLabel>
#include <gtest/gtest.h>

#include "FakeMeetingEngine.h"
#include "ui_controls/FeatureSwitches.h"
#include "ui_controls/KitSettings.h"
#include "ui_controls/StyleHelpers.h"

using namespace ui_controls;

namespace {

TEST(ScaleStyleSheetTest, RewritesEveryScaledSize) {
    // Scaled sizes are cut off, not rounded: 3 * 1.5 = 4.5 becomes 4 and 10.5 * 1.5 = 15.75
    // becomes 15. A marker without a number counts as 0.
    struct Case {
        float scale;
        const char* in;
        const char* out;
    } cases[] = {
        {1.5f, "border-radius: 3px*SCREENSCALE;", "border-radius: 4px;"},
        {1.5f, "width: 10.5px*SCREENSCALE;", "width: 15px;"},
        {1.5f, "margin: -2px*SCREENSCALE;", "margin: -3px;"},
        {1.5f, "left: px*SCREENSCALE;", "left: 0px;"},
        {1.0f, "height: 12px*SCREENSCALE;", "height: 12px;"},
        {1.25f, "border: 3px*SCREENSCALE solid;", "border: 3px solid;"},
        {2.0f, "padding: 1px*SCREENSCALE 2px*SCREENSCALE;", "padding: 2px 4px;"},
        {1.5f, "QLabel { color: red; }", "QLabel { color: red; }"},
        // A marker at the very start ends the rewriting.
        {2.0f, "px*SCREENSCALE 2px*SCREENSCALE", "px*SCREENSCALE 2px*SCREENSCALE"},
        // The search goes on where the replaced marker began: a long number that shrinks pulls
        // the marker right after it in front of that place, and it stays unscaled.
        {2.0f, "12.000000px*SCREENSCALE3px*SCREENSCALE", "24px3px*SCREENSCALE"},
        {2.0f, "12.000000px*SCREENSCALE 0000000003px*SCREENSCALE", "24px 6px"},
    };
    // In the row that leaves its second marker, the first one starts at position 9, after
    // "12.000000". The text shrinks to "24px", so the next marker now starts at 5, before the
    // point where the search goes on. With the long padded number it starts at 15 and is found.
    for (const Case& c : cases)
        EXPECT_EQ(scaleStyleSheet(QString::fromLatin1(c.in), c.scale), QString::fromLatin1(c.out)) << c.in;
    // Without a scale given, the screen scale (1.0 until the shell sets it).
    EXPECT_EQ(scaleStyleSheet(QStringLiteral("top: 7px*SCREENSCALE;")), "top: 7px;");
}

TEST(KitHelpersTest, DistanceAndCanvasPens) {
    // The straight distance: 3 across and 4 down give 5.
    EXPECT_FLOAT_EQ(dragDistance(QPoint(1, 1), QPoint(4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(dragDistance(QPoint(0, 0), QPoint(0, 0)), 0.0f);
    EXPECT_EQ(whiteBrush().color(), QColor(255, 255, 255));
    EXPECT_EQ(whiteBrush().style(), Qt::SolidPattern);
    // The pen widths are divided by the zoom, so lines keep their thickness on screen: at 2.0 the
    // black pen drops from 1 to 0.5 and the red one from 1.5 to 0.75.
    liveCanvasZoom = 2.0f;
    EXPECT_DOUBLE_EQ(blackPen().widthF(), 0.5);
    EXPECT_EQ(blackPen().color(), QColor(0, 0, 0));
    EXPECT_DOUBLE_EQ(redPen().widthF(), 0.75);
    EXPECT_EQ(redPen().style(), Qt::DashLine);
    EXPECT_EQ(redPen().color(), QColor(255, 82, 84));
    // The zoom is a global variable, so it goes back to 1.0 for the code that runs after this
    // test.
    liveCanvasZoom = 1.0f;
    EXPECT_DOUBLE_EQ(redPen().widthF(), 1.5);
}

TEST(KitHelpersTest, RepolishAppliesARenamedSelector) {
    QLabel label;
    label.setStyleSheet(QStringLiteral("#hot { color: rgb(255, 0, 0); }"));
    // Applies the style sheet while the label has no matching name yet, so the red seen later can
    // come only from the repolish.
    label.ensurePolished();
    EXPECT_NE(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    label.setObjectName(QStringLiteral("hot"));
    // Qt does not evaluate the selectors again when an object name changes; without this call the
    // old colour would stay.
    repolishWidget(&label);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// Feature switches over the engine's member manager.
class FeatureSwitchTest : public ::testing::Test {
protected:
    void SetUp() override { setMeetingEngine(&m_engine); }
    // The fake engine dies with the fixture, so the global pointer must not outlive it.
    void TearDown() override { setMeetingEngine(nullptr); }
    // Creates the manager on first use. A test that never calls this runs with an engine that has
    // none.
    FakeMemberManager& members() {
        if (!m_engine.members)
            m_engine.members = std::make_unique<FakeMemberManager>();
        return *m_engine.members;
    }
    FakeMeetingEngine m_engine;
};

TEST_F(FeatureSwitchTest, EverythingOffWithoutAMemberManager) {
    EXPECT_FALSE(featureWhiteboardOn());
    EXPECT_FALSE(featureMeetingInfoOn());
    EXPECT_FALSE(featureUsePhoneOn(QString()));
    EXPECT_FALSE(featureVideowallOn(QString()));
    EXPECT_FALSE(hasHostRight());
    // Takes away the engine as well: the switches must cope with a null engine and not only with a
    // missing manager.
    setMeetingEngine(nullptr);
    EXPECT_FALSE(featureScreenShareOn());
}

TEST_F(FeatureSwitchTest, OptionValuesDecide) {
    struct Case {
        const char* value;
        bool on;
    } cases[] = {{"", true}, {"TRUE", true}, {"true", true}, {"false", false}, {"0", false}, {"yes", false}};
    // The word true counts in either case; other values such as "yes" or "0" switch the function
    // off.
    for (const Case& c : cases) {
        members().options["whiteboard"] = c.value;
        EXPECT_EQ(featureWhiteboardOn(), c.on) << c.value;
    }
    // Replaces the whole table, so the whiteboard entry from the loop is gone.
    members().options = {{"meeting_info", "false"}, {"file_share", "false"}, {"answer_question", "true"},
                         {"screen_share", "false"}, {"media_play", "false"}, {"document_show", "false"}};
    EXPECT_FALSE(featureMeetingInfoOn());
    EXPECT_FALSE(featureFileShareOn());
    EXPECT_TRUE(featureAnswerQuestionOn());
    EXPECT_TRUE(canAnswerQuestion(true));
    // The option is on here, so it is the argument alone that refuses.
    EXPECT_FALSE(canAnswerQuestion(false));
    EXPECT_FALSE(featureScreenShareOn());
    EXPECT_FALSE(featureMediaPlayOn());
    EXPECT_FALSE(featureDocumentShowOn());
    members().host = true;
    EXPECT_TRUE(hasHostRight());
    EXPECT_EQ(getAppWdtxd(), 0);  // no -WDTXD at start-up
}

TEST_F(FeatureSwitchTest, BrandCodesLeaveFunctionsOut) {
    members().options = {{"use_phone", "true"}, {"meeting_mode", "consultation"}, {"videowall", "true"}};
    // The phone is left out only when brand and mode meet: another brand keeps it in a
    // consultation, and this brand has it in a class.
    EXPECT_FALSE(featureUsePhoneOn(QLatin1String(kBrandNoPhoneInConsultation)));
    EXPECT_TRUE(featureUsePhoneOn(QStringLiteral("OTHER")));
    members().options["meeting_mode"] = "class";
    EXPECT_TRUE(featureUsePhoneOn(QLatin1String(kBrandNoPhoneInConsultation)));
    // Set to zero so that the count below covers only the videowall call.
    members().optionQueries = 0;
    EXPECT_FALSE(featureVideowallOn(QLatin1String(kBrandNoVideowall)));
    // The brand is checked before the option, so the manager is not asked at all.
    EXPECT_EQ(members().optionQueries, 0);
    EXPECT_TRUE(featureVideowallOn(QStringLiteral("OTHER")));
}

}  // namespace
