#include "dui/Render.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "TextStyle.h"
#include "UIUtil.h"
#include "dui/PaintManagerUI.h"

namespace DuiLib {

using namespace detail;

void TDrawInfo::Parse(const std::string& image, const std::string& modify) {
    auto apply = [this](const std::string& text) {
        if (text.empty())
            return;
        if (text.find('=') == std::string::npos) {
            sFile = NormalizePath(text);
            return;
        }
        for (const auto& [name, value] : SplitAttributeList(text)) {
            if (name == "file" || name == "res")
                sFile = NormalizePath(value);
            else if (name == "restype")
                sResType = value;
            else if (name == "source") {
                rcSource = ParseRect(value);
                bSource = true;
            } else if (name == "dest") {
                rcDest = ParseRect(value);
                bDest = true;
            } else if (name == "corner")
                rcCorner = ParseRect(value);
            else if (name == "mask")
                dwMask = ParseColor(value);
            else if (name == "fade")
                uFade = BYTE(std::clamp(ParseInt(value, 255), 0, 255));
            else if (name == "hole")
                bHole = ParseBool(value);
            else if (name == "xtiled")
                bXTiled = ParseBool(value);
            else if (name == "ytiled")
                bYTiled = ParseBool(value);
        }
    };
    apply(image);
    apply(modify);
}

void CRenderEngine::DrawColor(QPainter* painter, const RECT& rc, DWORD color) {
    if ((color >> 24) == 0 || IsRectEmpty(rc))
        return;
    painter->fillRect(ToQRect(rc), FillColor(color));
}

void CRenderEngine::DrawGradient(QPainter* painter, const RECT& rc, DWORD first, DWORD second,
                                 bool vertical) {
    if (IsRectEmpty(rc))
        return;
    QRect r = ToQRect(rc);
    QLinearGradient g(r.topLeft(), vertical ? r.bottomLeft() : r.topRight());
    g.setColorAt(0, FillColor(first));
    g.setColorAt(1, FillColor(second));
    painter->fillRect(r, g);
}

void CRenderEngine::DrawLine(QPainter* painter, const RECT& rc, int size, DWORD color, int style) {
    QPen pen(PenColor(color));
    pen.setWidth(std::max(1, size));
    pen.setStyle(style == 1 ? Qt::DashLine : style == 2 ? Qt::DotLine : Qt::SolidLine);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(pen);
    painter->drawLine(QPoint(rc.left, rc.top), QPoint(rc.right, rc.bottom));
    painter->restore();
}

void CRenderEngine::DrawRect(QPainter* painter, const RECT& rc, int size, DWORD color) {
    if (size <= 0 || IsRectEmpty(rc))
        return;
    QColor c = PenColor(color);
    QRect r = ToQRect(rc);
    int s = std::min({size, r.width(), r.height()});
    painter->fillRect(QRect(r.left(), r.top(), r.width(), s), c);
    painter->fillRect(QRect(r.left(), r.bottom() - s + 1, r.width(), s), c);
    painter->fillRect(QRect(r.left(), r.top() + s, s, r.height() - 2 * s), c);
    painter->fillRect(QRect(r.right() - s + 1, r.top() + s, s, r.height() - 2 * s), c);
}

void CRenderEngine::DrawRoundRect(QPainter* painter, const RECT& rc, int size, int width, int height,
                                  DWORD color) {
    if (size <= 0 || IsRectEmpty(rc))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen pen(PenColor(color));
    pen.setWidth(size);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    QRectF r = QRectF(ToQRect(rc)).adjusted(size / 2.0, size / 2.0, -size / 2.0, -size / 2.0);
    painter->drawRoundedRect(r, width / 2.0, height / 2.0);
    painter->restore();
}

namespace {

void DrawPart(QPainter* painter, const QRect& dest, const QImage& img, const QRect& src, bool xTiled,
              bool yTiled) {
    if (dest.isEmpty() || src.isEmpty())
        return;
    if (!xTiled && !yTiled) {
        painter->drawImage(dest, img, src);
        return;
    }
    int stepX = xTiled ? src.width() : dest.width();
    int stepY = yTiled ? src.height() : dest.height();
    painter->save();
    painter->setClipRect(dest, Qt::IntersectClip);
    for (int y = dest.top(); y < dest.top() + dest.height(); y += stepY)
        for (int x = dest.left(); x < dest.left() + dest.width(); x += stepX)
            painter->drawImage(QRect(x, y, stepX, stepY), img, src);
    painter->restore();
}

}  // namespace

bool CRenderEngine::DrawImageString(QPainter* painter, CPaintManagerUI* manager, const RECT& rcItem,
                                    const RECT& rcPaint, const std::string& image,
                                    const std::string& modify) {
    if (image.empty() || !manager)
        return false;
    TDrawInfo info;
    info.Parse(image, modify);
    if (info.sFile.empty())
        return false;
    const TImageInfo* data =
        manager->GetImageEx(info.sFile, info.sResType.empty() ? nullptr : info.sResType.c_str(), info.dwMask);
    if (!data || data->image.isNull())
        return false;

    RECT rcDest = rcItem;
    if (info.bDest) {
        rcDest = RECT{rcItem.left + info.rcDest.left, rcItem.top + info.rcDest.top,
                      rcItem.left + info.rcDest.right, rcItem.top + info.rcDest.bottom};
        rcDest.right = std::min(rcDest.right, rcItem.right);
        rcDest.bottom = std::min(rcDest.bottom, rcItem.bottom);
    }
    RECT visible;
    if (!IntersectRect(visible, rcDest, rcPaint))
        return true;

    QRect src(0, 0, data->nX, data->nY);
    if (info.bSource) {
        QRect s = ToQRect(info.rcSource);
        src = s.intersected(src);
        if (src.isEmpty())
            return true;
    }
    QRect dst = ToQRect(rcDest);
    painter->save();
    painter->setClipRect(ToQRect(visible), Qt::IntersectClip);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (info.uFade < 255)
        painter->setOpacity(painter->opacity() * info.uFade / 255.0);

    const RECT& c = info.rcCorner;
    if (c.left == 0 && c.top == 0 && c.right == 0 && c.bottom == 0) {
        DrawPart(painter, dst, data->image, src, info.bXTiled, info.bYTiled);
    } else {
        // Nine parts: corners keep their size, edges and the middle stretch.
        int sx[4] = {src.left(), src.left() + c.left, src.left() + src.width() - c.right,
                     src.left() + src.width()};
        int sy[4] = {src.top(), src.top() + c.top, src.top() + src.height() - c.bottom,
                     src.top() + src.height()};
        int dx[4] = {dst.left(), dst.left() + c.left, dst.left() + dst.width() - c.right,
                     dst.left() + dst.width()};
        int dy[4] = {dst.top(), dst.top() + c.top, dst.top() + dst.height() - c.bottom,
                     dst.top() + dst.height()};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                if (row == 1 && col == 1 && info.bHole)
                    continue;
                QRect d(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
                QRect s(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
                bool mid = row == 1 && col == 1;
                DrawPart(painter, d, data->image, s, mid && info.bXTiled, mid && info.bYTiled);
            }
    }
    painter->restore();
    return true;
}

void CRenderEngine::DrawText(QPainter* painter, CPaintManagerUI* manager, RECT& rc, const std::string& text,
                             DWORD color, int font, UINT style) {
    QFont f = manager ? manager->GetFont(font) : QApplication::font();
    QFontMetrics fm(f);
    QString s = ToQ(text);
    QRect r = ToQRect(rc);
    int flags = 0;
    flags |= (style & DT_CENTER) ? Qt::AlignHCenter : (style & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (style & DT_VCENTER) ? Qt::AlignVCenter : (style & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    if (style & DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    else if (style & DT_WORDBREAK)
        flags |= Qt::TextWrapAnywhere;
    if (style & DT_CALCRECT) {
        QRect bound =
            (style & DT_SINGLELINE) || !(style & DT_WORDBREAK)
                ? fm.boundingRect(QRect(r.left(), r.top(), 100000, 100000), flags, s)
                : fm.boundingRect(QRect(r.left(), r.top(), std::max(1, r.width()), 100000), flags, s);
        rc.right = rc.left + bound.width();
        rc.bottom = rc.top + bound.height();
        return;
    }
    if ((style & (DT_END_ELLIPSIS | detail::kPathEllipsis)) &&
        ((style & DT_SINGLELINE) || !(style & DT_WORDBREAK)))
        s = fm.elidedText(s, (style & detail::kPathEllipsis) ? Qt::ElideMiddle : Qt::ElideRight, r.width());
    if (!painter)
        return;
    painter->save();
    painter->setFont(f);
    painter->setPen(PenColor(color));
    painter->drawText(r, flags, s);
    painter->restore();
}

}  // namespace DuiLib
