#include "AuxWindows/ImageBoxUI.h"

#include <QImage>
#include <QMovie>
#include <QPainter>

using namespace DuiLib;

CImageBoxUI::CImageBoxUI() = default;
CImageBoxUI::~CImageBoxUI() = default;

void* CImageBoxUI::GetInterface(const std::string& name) {
    if (name == "ImageBox")
        return this;
    return CControlUI::GetInterface(name);
}

void CImageBoxUI::SetImageFile(const std::string& path) {
    m_file = path;
    m_movie = std::make_unique<QMovie>(QString::fromStdString(path));
    if (m_movie->isValid() && m_movie->frameCount() > 1) {
        QObject::connect(m_movie.get(), &QMovie::frameChanged, [this](int) { Invalidate(); });
        m_movie->start();
    } else {
        m_movie.reset();
    }
    Invalidate();
}

void CImageBoxUI::SetRotation(int degrees) {
    m_rotation = ((degrees % 360) + 360) % 360;
    Invalidate();
}

void CImageBoxUI::Rotate90() { SetRotation(m_rotation + 90); }

void CImageBoxUI::DoPaint(QPainter* painter, const RECT& rcPaint) {
    CControlUI::DoPaint(painter, rcPaint);
    if (m_file.empty())
        return;
    QImage image = m_movie ? m_movie->currentImage() : QImage(QString::fromStdString(m_file));
    if (image.isNull())
        return;
    QRectF box(m_rcItem.left, m_rcItem.top, m_rcItem.right - m_rcItem.left, m_rcItem.bottom - m_rcItem.top);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(box.center());
    painter->rotate(m_rotation);
    bool turned = m_rotation == 90 || m_rotation == 270;
    QSizeF size = turned ? QSizeF(box.height(), box.width()) : box.size();
    painter->drawImage(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()), image);
    painter->restore();
}
