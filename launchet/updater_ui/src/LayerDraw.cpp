#include "updater_ui/LayerDraw.h"

#include <QPainter>
#include <algorithm>

namespace launchet {

namespace {

// A rectangle by its edges, right and bottom outside, as the mapping below needs them.
struct Edges {
    long long l, t, r, b;
    explicit Edges(const QRect& q) : l(q.x()), t(q.y()), r(q.x() + q.width()), b(q.y() + q.height()) {}
    Edges(long long l_, long long t_, long long r_, long long b_) : l(l_), t(t_), r(r_), b(b_) {}
    bool Empty() const { return r <= l || b <= t; }
    QRect ToRect() const {
        return QRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
                     static_cast<int>(b - t));
    }
};

Edges Intersect(const Edges& a, const Edges& b) {
    return Edges(std::max(a.l, b.l), std::max(a.t, b.t), std::min(a.r, b.r), std::min(a.b, b.b));
}

// Maps the edges of e proportionally from the rectangle from onto the rectangle to.
Edges MapEdges(const Edges& e, const Edges& from, const Edges& to) {
    long long fw = from.r - from.l, fh = from.b - from.t;
    long long tw = to.r - to.l, th = to.b - to.t;
    if (fw <= 0 || fh <= 0)
        return Edges(0, 0, 0, 0);
    return Edges(tw * (e.l - from.l) / fw + to.l, th * (e.t - from.t) / fh + to.t,
                 tw * (e.r - from.l) / fw + to.l, th * (e.b - from.t) / fh + to.t);
}

// A two-colour linear fill, one colour per row (or column) from `from` at the start edge to
// just before `to` at the end edge.
void FillGradient(QPainter& painter, const QRect& r, const QColor& from, const QColor& to, bool horizontal) {
    int n = horizontal ? r.width() : r.height();
    if (n <= 0)
        return;
    for (int i = 0; i < n; ++i) {
        auto mix = [i, n](int a, int b) { return a + (b - a) * i / n; };
        QColor c(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
        if (horizontal)
            painter.fillRect(QRect(r.x() + i, r.y(), 1, r.height()), c);
        else
            painter.fillRect(QRect(r.x(), r.y() + i, r.width(), 1), c);
    }
}

}  // namespace

CLayerDraw::~CLayerDraw() = default;

template <class T>
T& CLayerDraw::Push(int kind, const QRect& rect, const QRect& source) {
    auto l = std::make_unique<T>();
    l->kind = kind;
    l->rect = rect;
    l->source = source;
    T& added = *l;
    layers_.push_back(std::move(l));
    return added;
}

void CLayerDraw::AddSolidColor(const QRect& rect, const QColor& colour) {
    Push<CLayerDef_SOLIDECOLR>(0, rect, rect).colour = colour;
}

void CLayerDraw::AddBrush(const QRect& rect, const QBrush& brush) {
    Push<CLayerDef_BRUSH>(1, rect, rect).brush = brush;
}

void CLayerDraw::AddIcon(const QRect& rect, const QIcon& icon) {
    Push<CLayerDef_ICON>(2, rect, QRect(QPoint(0, 0), rect.size())).icon = icon;
}

void CLayerDraw::AddBitmap(const QRect& rect, const QPixmap& bitmap, const std::optional<QRect>& source,
                           const QBitmap& mask) {
    auto& l = Push<CLayerDef_BMP>(3, rect, source.value_or(QRect(QPoint(0, 0), rect.size())));
    l.bitmap = bitmap;
    l.mask = mask;
}

void CLayerDraw::AddAlphaBitmap(const QRect& rect, const QPixmap& bitmap, int value,
                                const std::optional<QRect>& source) {
    auto& l = Push<CLayerDef_ALPHABMP>(4, rect, source.value_or(QRect(QPoint(0, 0), rect.size())));
    l.bitmap = bitmap;
    l.value = value;
}

void CLayerDraw::AddLayer(const QRect& rect, CLayerDraw* layer, const QRect& source) {
    Push<CLayerDef_LAYER>(5, rect, source).layer = layer;
}

void CLayerDraw::AddGradient(const QRect& rect, const QColor& from, const QColor& to, bool horizontal) {
    auto& l = Push<CLayerDef_GRADIENT>(6, rect, rect);
    l.from = from;
    l.to = to;
    l.horizontal = horizontal;
}

void CLayerDraw::AddText(const QRect& rect, const QString& text) {
    auto& l = Push<CLayerDef_TXT>(7, rect, rect);
    l.text.SetText(text);
    l.text.Layout(rect);
}

void CLayerDraw::Clear() { layers_.clear(); }

bool CLayerDraw::Draw(QPainter& painter, const QRect& targetRect, const QRect& paintRect) {
    if (layers_.empty())
        return false;
    if (targetRect.isEmpty())
        return true;
    for (const auto& layer : layers_)
        DrawLayer(painter, *layer, targetRect, paintRect);
    return true;
}

void CLayerDraw::DrawLayer(QPainter& painter, const CLayerDef& layer, const QRect& targetRect,
                           const QRect& paintRect) {
    Edges dest(layer.rect), paint(paintRect);
    Edges visible = Intersect(dest, paint);
    if (visible.Empty())
        return;
    Edges source = MapEdges(visible, dest, Edges(layer.source));
    Edges target = MapEdges(visible, paint, Edges(targetRect));
    if (source.Empty() || target.Empty())
        return;
    QRect sourcePart = source.ToRect(), targetPart = target.ToRect();
    switch (layer.kind) {
    case 0: painter.fillRect(targetPart, static_cast<const CLayerDef_SOLIDECOLR&>(layer).colour); break;
    case 1: painter.fillRect(targetPart, static_cast<const CLayerDef_BRUSH&>(layer).brush); break;
    case 2: {
        const QIcon& icon = static_cast<const CLayerDef_ICON&>(layer).icon;
        if (!icon.isNull())
            painter.drawPixmap(targetPart, icon.pixmap(targetPart.size()));
        break;
    }
    case 3: {
        const auto& bmp = static_cast<const CLayerDef_BMP&>(layer);
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (!bmp.mask.isNull()) {
            QPixmap piece = bmp.bitmap.copy(sourcePart);
            piece.setMask(bmp.mask.copy(sourcePart));
            painter.drawPixmap(targetPart, piece);
        } else {
            painter.drawPixmap(targetPart, bmp.bitmap, sourcePart);
        }
        painter.restore();
        break;
    }
    case 4: break;
    case 5: {
        CLayerDraw* nested = static_cast<const CLayerDef_LAYER&>(layer).layer;
        if (nested)
            nested->Draw(painter, targetPart, sourcePart);
        break;
    }
    case 6: {
        const auto& g = static_cast<const CLayerDef_GRADIENT&>(layer);
        // The end colours are those the whole layer has at the painted part's edges.
        double size = g.horizontal ? dest.r - dest.l : dest.b - dest.t;
        double t0 = (g.horizontal ? visible.l - dest.l : visible.t - dest.t) / size;
        double t1 = (g.horizontal ? dest.r - visible.r : dest.b - visible.b) / size;
        auto start = [&](int a, int b) { return static_cast<int>(a + (b - a) * t0); };
        auto end = [&](int a, int b) { return static_cast<int>(b - (b - a) * t1); };
        QColor c0(start(g.from.red(), g.to.red()), start(g.from.green(), g.to.green()),
                  start(g.from.blue(), g.to.blue()));
        QColor c1(end(g.from.red(), g.to.red()), end(g.from.green(), g.to.green()),
                  end(g.from.blue(), g.to.blue()));
        FillGradient(painter, targetPart, c0, c1, g.horizontal);
        break;
    }
    case 7:
        if (sourcePart.size() == targetPart.size()) {
            painter.save();
            painter.translate(targetPart.x() - sourcePart.x(), targetPart.y() - sourcePart.y());
            static_cast<const CLayerDef_TXT&>(layer).text.Draw(painter, &sourcePart);
            painter.restore();
        }
        break;
    default: break;
    }
}

}  // namespace launchet
