// Paints an area from an ordered list of layers (colours, brushes, gradients, icons, bitmaps,
// nested layer sets and tagged text), each placed in a rectangle of the layers' own coordinates.
// UI thread only. Icons, pixmaps and brushes are Qt's shared values; a nested set is not owned.
#pragma once

#include <QBitmap>
#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <memory>
#include <optional>
#include <vector>

#include "updater_ui/HtmlStringDraw.h"

class QPainter;

namespace launchet {

class CLayerDraw {
public:
    struct CLayerDef {
        virtual ~CLayerDef() = default;
        int kind = -1;
        QRect rect;  // destination, in the painted area's coordinates
        QRect source;
    };
    struct CLayerDef_SOLIDECOLR : CLayerDef {
        QColor colour;
    };
    struct CLayerDef_BRUSH : CLayerDef {
        QBrush brush;
    };
    struct CLayerDef_ICON : CLayerDef {
        QIcon icon;
    };
    struct CLayerDef_BMP : CLayerDef {
        QPixmap bitmap;
        QBitmap mask;  // may be null; its set (black) pixels are the ones drawn
    };
    // Accepted and never drawn.
    struct CLayerDef_ALPHABMP : CLayerDef {
        QPixmap bitmap;
        int value = 0;
    };
    struct CLayerDef_LAYER : CLayerDef {
        CLayerDraw* layer = nullptr;  // not owned
    };
    struct CLayerDef_GRADIENT : CLayerDef {
        QColor from, to;
        bool horizontal = false;
    };
    struct CLayerDef_TXT : CLayerDef {
        CHtmlStringDraw text;
    };

    CLayerDraw() = default;
    CLayerDraw(const CLayerDraw&) = delete;
    CLayerDraw& operator=(const CLayerDraw&) = delete;
    virtual ~CLayerDraw();

    void AddSolidColor(const QRect& rect, const QColor& colour);
    void AddBrush(const QRect& rect, const QBrush& brush);
    void AddGradient(const QRect& rect, const QColor& from, const QColor& to, bool horizontal);
    void AddIcon(const QRect& rect, const QIcon& icon);
    void AddBitmap(const QRect& rect, const QPixmap& bitmap,
                   const std::optional<QRect>& source = std::nullopt, const QBitmap& mask = QBitmap());
    void AddAlphaBitmap(const QRect& rect, const QPixmap& bitmap, int value,
                        const std::optional<QRect>& source = std::nullopt);
    void AddLayer(const QRect& rect, CLayerDraw* layer, const QRect& source);
    // Lays the text out at once in rect with the default font.
    void AddText(const QRect& rect, const QString& text);
    void Clear();

    // paintRect is the part of the layers' coordinates to paint, targetRect where it goes on the
    // painter. False when there is no layer.
    virtual bool Draw(QPainter& painter, const QRect& targetRect, const QRect& paintRect);

    const std::vector<std::unique_ptr<CLayerDef>>& Layers() const { return layers_; }

private:
    // Appends a layer of type T with its kind and rectangles set; the caller fills in the rest.
    template <class T>
    T& Push(int kind, const QRect& rect, const QRect& source);
    void DrawLayer(QPainter& painter, const CLayerDef& layer, const QRect& targetRect,
                   const QRect& paintRect);

    std::vector<std::unique_ptr<CLayerDef>> layers_;
};

}  // namespace launchet
