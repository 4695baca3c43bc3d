// The updater's message box in the progress window's looks: the caption painted on the coloured
// band (a bare X server draws no title bar, and a plain box would lose its caption), the icon of its
// kind, the text and OK, or Yes and No. UI thread only.
#pragma once

#include <functional>
#include <string>

#include <QColor>
#include <QDialog>
#include <QString>

#include "updater_ui/LayerDraw.h"

class QDialogButtonBox;
class QLabel;

namespace launchet {

// The product's dialog colours (string 1015).
struct BoxColours {
    QColor caption1, caption2, client, border;
};
// An RGB value of the dialog colours (red in the low byte).
QColor ColourFromRgb(unsigned rgb);
// The four colours, each looked up by its key ("Caption1", "Caption2", "Client", "Border").
BoxColours DialogBoxColours(const std::function<unsigned(const std::string& key)>& colour);
// The updater's windows' painting of rect: the caption band (a gradient, captionHeight high) over
// the client colour, and the four border bars, 2 pixels wide.
void AddCaptionBand(CLayerDraw& layers, const QRect& rect, const BoxColours& colours, int captionHeight);
void AddBorderBars(CLayerDraw& layers, const QRect& rect, const BoxColours& colours);

class CUpdaterBox : public QDialog, public CLayerDraw {
    Q_OBJECT
public:
    enum Kind { Error, Warning };

    CUpdaterBox(QWidget* owner, const BoxColours& colours, Kind kind, const QString& caption,
                const QString& text, bool question);
    ~CUpdaterBox() override;

    // Runs a box modally: true for OK or Yes.
    static bool Ask(QWidget* owner, const BoxColours& colours, Kind kind, const QString& caption,
                    const QString& text, bool question);

    QString Caption() const { return caption_; }
    QLabel* MessageLabel() const { return message_; }
    QDialogButtonBox* Buttons() const { return buttons_; }

    static constexpr int kCaptionHeight = 40;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void BuildLayers();

    BoxColours colours_;
    QString caption_;
    QIcon icon_;
    QLabel* message_;
    QDialogButtonBox* buttons_;
    QPoint dragFrom_;
};

}  // namespace launchet
