/*
 * Checks the small client widgets in real, shown windows: the hint text of an empty edit, the
 * search field's idle and active looks, and the geometry animation. The tests drive the widgets by
 * focus, clicks, keys and resizing, then pump the event loop until the expected state appears,
 * because focus, layout and animation take effect through events.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "moderon_windows/ClientWidgets.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"

namespace {

TEST(ClientWidgets, PlaceholderHintOnlyWhenEmptyWithoutFocus) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* edit = new moderon::QPlaceholderText(&window);
    layout->addWidget(other);
    layout->addWidget(edit);
    edit->setPlaceholderText("200 words or less");
    ASSERT_TRUE(vt::test::ShowAndWait(&window));
    // Focus is given only inside the active window, so without this the hasFocus() waits below
    // could time out.
    QApplication::setActiveWindow(&window);
    other->setFocus();
    // paintedPlaceholder() is read after a forced repaint, so that it tells about the current
    // state and not an earlier paint.
    edit->viewport()->repaint();
    EXPECT_TRUE(edit->paintedPlaceholder());

    edit->setFocus();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return edit->hasFocus(); }));
    edit->viewport()->repaint();
    EXPECT_FALSE(edit->paintedPlaceholder());

    other->setFocus();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return other->hasFocus(); }));
    // The focus is elsewhere again, so only the text can be what suppresses the hint here.
    edit->setPlainText("typed");
    edit->viewport()->repaint();
    EXPECT_FALSE(edit->paintedPlaceholder());
    edit->clear();
    // Empty and without focus, but with no hint text set there is nothing to paint.
    edit->setPlaceholderText("");
    edit->viewport()->repaint();
    EXPECT_FALSE(edit->paintedPlaceholder());
}

TEST(ClientWidgets, PlaceholderHintRectangle) {
    QWidget parent;
    moderon::QPlaceholderText edit(&parent);
    edit.setGeometry(10, 20, 200, 80);
    const int m = static_cast<int>(edit.document()->documentMargin());
    const QRect r = edit.placeholderRect();
    // The left edge includes the edit's own x, so the rectangle is in the parent's coordinates.
    // With a margin of 4 it starts at 10 + 4 + 1 = 15 and measures 192 by 72.
    EXPECT_EQ(r.left(), 10 + m + 1);
    EXPECT_EQ(r.size(), QSize(200 - 2 * m, 80 - 2 * m));
}

TEST(ClientWidgets, SearchLooksAndClearing) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* search = new moderon::SearchEdit(&window);
    layout->addWidget(other);
    layout->addWidget(search);
    ASSERT_TRUE(vt::test::ShowAndWait(&window));
    QApplication::setActiveWindow(&window);
    // Laid out: the idle look.
    EXPECT_TRUE(search->searchIcon()->isVisible());
    EXPECT_FALSE(search->clearButton()->isVisible());
    EXPECT_EQ(search->lineEdit()->placeholderText(), "please input the title of meeting");

    QSignalSpy texts(search, &moderon::SearchEdit::s_textChanged);
    QTest::mouseClick(search->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return search->clearButton()->isVisible(); }));
    EXPECT_FALSE(search->searchIcon()->isVisible());
    // The icon is hidden while the field is active, so the text needs no room on its left.
    EXPECT_EQ(search->lineEdit()->textMargins().left(), 0);
    QTest::keyClicks(search->lineEdit(), "abc");
    // One signal for each key, each carrying the whole text so far.
    ASSERT_EQ(texts.count(), 3);
    EXPECT_EQ(texts.last().at(0).toString(), "abc");

    QTest::mouseClick(search->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(texts.last().at(0).toString(), "");
    EXPECT_TRUE(search->searchIcon()->isVisible());
    EXPECT_FALSE(search->clearButton()->isVisible());
    // Clearing also brings back the idle look, whose left margin is the button's width plus 8.
    EXPECT_EQ(search->lineEdit()->textMargins().left(), search->clearButton()->width() + 8);
}

TEST(ClientWidgets, SearchResizeClearsText) {
    moderon::SearchEdit search;
    search.resize(200, 32);
    ASSERT_TRUE(vt::test::ShowAndWait(&search));
    search.setText("weekly");
    // Created after setText(), so the signals it counts come from the resize alone.
    QSignalSpy texts(&search, &moderon::SearchEdit::s_textChanged);
    search.resize(260, 32);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return search.text().isEmpty(); }));
    ASSERT_GE(texts.count(), 1);
    EXPECT_EQ(texts.last().at(0).toString(), "");
    EXPECT_TRUE(search.searchIcon()->isVisible());
}

TEST(ClientWidgets, AnimationMovesAndRunsTheMember) {
    QWidget host;
    host.resize(400, 400);
    // A QPointer turns null when the label is deleted, so the label can be watched without
    // touching freed memory.
    QPointer<QLabel> label = new QLabel(&host);
    label->show();
    // The label is both the animated widget and the receiver: its deleteLater() runs through the
    // member given by name, and its disappearance proves that the member was called.
    moderon::startGeometryAnimation(label, QRect(0, 0, 100, 30), QRect(200, 300, 20, 20), 40,
                                    QEasingCurve(QEasingCurve::Linear), label, SLOT(deleteLater()));
    EXPECT_TRUE(vt::test::WaitDeleted(label));
}

TEST(ClientWidgets, AnimationWithoutReceiverOnlyMoves) {
    QWidget host;
    host.resize(400, 400);
    auto* label = new QLabel(&host);
    label->show();
    // With a null receiver and member the label must survive and rest exactly on the end
    // rectangle.
    moderon::startGeometryAnimation(label, QRect(0, 0, 100, 30), QRect(50, 60, 20, 20), 30,
                                    QEasingCurve(QEasingCurve::Linear), nullptr, nullptr);
    EXPECT_TRUE(vt::test::PumpUntil([&] { return label->geometry() == QRect(50, 60, 20, 20); }));
}

}  // namespace
