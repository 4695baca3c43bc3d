// A short text with a few HTML-like tags (br, b, i, u, s, font, spacer, lhi, align), laid out
// into a rectangle without wrapping and drawn with QPainter. UI thread only.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

class QPainter;

namespace launchet {

class CHtmlStringDraw {
public:
    // One placed piece of text in one style.
    struct Run {
        int block = 0;
        int line = 0;
        int start = 0;  // in the text, before entity replacement
        int length = 0;
        QRect rect;
        QColor colour;
        QFont font;
        QString text;  // as drawn
    };

    virtual ~CHtmlStringDraw() = default;

    // Without a font the status-bar font of the application is used.
    void SetText(const QString& text, const std::optional<QFont>& font = std::nullopt);
    void Layout(const QRect& rect);
    // Draws the runs that meet clip (all when none), clipped to clip or to the layout rectangle.
    void Draw(QPainter& painter, const QRect* clip = nullptr) const;
    void Offset(int dx, int dy, bool runsOnly);

    const QString& Text() const { return text_; }
    const QRect& LayoutRect() const { return rect_; }
    const std::vector<Run>& Runs() const { return runs_; }

    // "&lt", "&gt" and "&amp" replaced; no ";" is expected after them.
    static QString ReplaceEntities(const QString& run);

private:
    enum { kLeft = 0, kCentre, kRight };
    enum { kTop = 0, kMiddle, kBottom };
    struct State;

    bool PlaceRun(State& s, int start, int length);
    void DoTag(State& s, const QString& tag);
    void CloseLine(State& s);
    void CloseBlock(State& s);

    QString text_;
    QFont font_;
    QRect rect_;
    std::vector<Run> runs_;
};

}  // namespace launchet
