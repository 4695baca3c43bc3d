// How a frameless dialog's shadow image is cut and laid around the dialog: pairs of (target rect on
// the dialog, source rect in the image), corners first, then the edges fitted to the dialog's size.
#pragma once

#include <QMargins>
#include <QPair>
#include <QRect>
#include <QSize>
#include <QVector>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

using ShadowPiece = QPair<QRect, QRect>;  // target, source

// dialog: the dialog's size; image: the shadow image's size; corner: the side of the corner
// squares; margins: which sides have a shadow (non-zero).
QVector<ShadowPiece> shadowPieces(const QSize& dialog, const QSize& image, int corner,
                                  const QMargins& margins);

}  // namespace ui_controls
