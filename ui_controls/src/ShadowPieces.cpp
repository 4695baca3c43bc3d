#include "ui_controls/ShadowPieces.h"

#include <QMultiMap>

namespace UICTL_HIDDEN ui_controls {

namespace {

enum Key {
    TopLeftCorner,
    BottomLeftCorner,
    TopRightCorner,
    BottomRightCorner,
    LeftEdge,
    RightEdge,
    TopEdge,
    BottomEdge
};

using PieceMap = QMultiMap<int, QRect>;

// The pieces of a w x h rectangle; for the target, edges run on into a corner without shadow.
PieceMap cut(int w, int h, int c, bool l, bool t, bool r, bool b, bool target) {
    PieceMap map;
    if (l && t)
        map.insert(TopLeftCorner, QRect(0, 0, c, c));
    if (l && b)
        map.insert(BottomLeftCorner, QRect(0, h - c, c, c));
    if (r && t)
        map.insert(TopRightCorner, QRect(w - c, 0, c, c));
    if (r && b)
        map.insert(BottomRightCorner, QRect(w - c, h - c, c, c));
    const int vy = (target && !t) ? 0 : c;
    const int vh = h - 2 * c + (target && !t ? c : 0) + (target && !b ? c : 0);
    if (l)
        map.insert(LeftEdge, QRect(0, vy, c, vh));
    if (r)
        map.insert(RightEdge, QRect(w - c, vy, c, vh));
    const int hx = (target && !l) ? 0 : c;
    const int hw = w - 2 * c + (target && !l ? c : 0) + (target && !r ? c : 0);
    if (t)
        map.insert(TopEdge, QRect(hx, 0, hw, c));
    if (b)
        map.insert(BottomEdge, QRect(hx, h - c, hw, c));
    return map;
}

// One axis of an edge: position and length, with the orthogonal ones kept.
struct Span {
    int pos, len;
};

QRect withSpan(const QRect& r, Span s, bool horizontal) {
    return horizontal ? QRect(s.pos, r.y(), s.len, r.height()) : QRect(r.x(), s.pos, r.width(), s.len);
}

// Fits the image's edge (source) to the dialog's (target) along one axis: both ends map one to
// one, the image's middle is left out or the dialog's middle is tiled from the image's centre.
void fitEdge(PieceMap& target, PieceMap& source, int key, int v, bool horizontal) {
    if (!target.contains(key) || !source.contains(key))
        return;
    const QRect t = target.value(key);
    const QRect s = source.value(key);
    const Span ts = horizontal ? Span{t.x(), t.width()} : Span{t.y(), t.height()};
    const Span ss = horizontal ? Span{s.x(), s.width()} : Span{s.y(), s.height()};
    QVector<QPair<Span, Span>> parts;
    if (v > 0) {
        const int tl = ts.len / 2;
        const int sl = (ss.len - v) / 2;
        parts.append({{ts.pos, tl}, {ss.pos, sl}});
        parts.append({{ts.pos + tl, ts.len - tl}, {ss.pos + sl + v, ss.len - sl - v}});
    } else {
        const int d = -v;
        const int tl = (ts.len - d) / 2;
        const int sl = ss.len / 2;
        parts.append({{ts.pos, tl}, {ss.pos, sl}});
        parts.append({{ts.pos + tl + d, ts.len - tl - d}, {ss.pos + sl, ss.len - sl}});
        const int slice = ss.pos + (ss.len - 10) / 2;
        for (int x = 0; x < d; x += 10)
            parts.append({{ts.pos + tl + x, qMin(10, d - x)}, {slice, qMin(10, d - x)}});
    }
    target.remove(key);
    source.remove(key);
    for (const auto& part : parts) {
        target.insert(key, withSpan(t, part.first, horizontal));
        source.insert(key, withSpan(s, part.second, horizontal));
    }
}

}  // namespace

QVector<ShadowPiece> shadowPieces(const QSize& dialog, const QSize& image, int corner,
                                  const QMargins& margins) {
    const bool l = margins.left() != 0, t = margins.top() != 0, r = margins.right() != 0,
               b = margins.bottom() != 0;
    PieceMap target = cut(dialog.width(), dialog.height(), corner, l, t, r, b, true);
    PieceMap source = cut(image.width(), image.height(), corner, l, t, r, b, false);
    if (image.width() != dialog.width()) {
        const int v = image.width() - dialog.width();
        fitEdge(target, source, TopEdge, v, true);
        fitEdge(target, source, BottomEdge, v, true);
    }
    if (image.height() != dialog.height()) {
        const int v = image.height() - dialog.height();
        fitEdge(target, source, LeftEdge, v, false);
        fitEdge(target, source, RightEdge, v, false);
    }
    QVector<ShadowPiece> pieces;
    if (target.size() != source.size())
        return pieces;
    for (int key = TopLeftCorner; key <= BottomEdge; ++key) {
        // QMultiMap::values lists the most recently inserted first; both maps were filled alike.
        const QList<QRect> ts = target.values(key);
        const QList<QRect> ss = source.values(key);
        for (int i = ts.size() - 1; i >= 0; --i)
            pieces.append({ts.at(i), ss.at(i)});
    }
    return pieces;
}

}  // namespace ui_controls
