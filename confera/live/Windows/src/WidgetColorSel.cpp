/*
 * Offers ten colour buttons beside a swatch that shows the current colour. A click takes the
 * colour from the button's palette, so a style sheet can change the choices without touching the
 * code. Clicks that change the colour emit s_colorChanged, while setColor changes it silently.
 */
#include "confera_live_windows/WidgetColorSel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "confera_live_logic/CaptionEditRules.h"

namespace {
// The buttons' colours until a style sheet gives others.
const QRgb kColorSelButtonColors[10] = {0xff5353, 0xff9933, 0xffe14d, 0x66cc66, 0x33b5e5,
                                        0x3366cc, 0x9966cc, 0xffffff, 0x808080, 0x000000};
}  // namespace

WidgetColorSel::WidgetColorSel(QWidget* parent) : QWidget(parent), m_color(confera::captionDefaultColor()) {
    setObjectName(QStringLiteral("WidgetColorSel"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    column->addLayout(grid);
    m_swatch = new QWidget(this);
    m_swatch->setObjectName(QStringLiteral("wCurColor"));
    grid->addWidget(m_swatch, 0, 0, 2, 1);
    m_group = new QButtonGroup(this);
    m_group->setObjectName(QStringLiteral("btnColorGroup"));
    for (int i = 0; i < 10; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("btnColor_%1").arg(i + 1));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        button->setIconSize(QSize(0, 0));
        QPalette colors = button->palette();
        // slot_buttonClicked reads the Window role; Button gets the same value so both roles
        // agree. QColor built from a QRgb ignores the alpha byte, so 0xff5353 is opaque.
        colors.setColor(QPalette::Window, QColor(kColorSelButtonColors[i]));
        colors.setColor(QPalette::Button, QColor(kColorSelButtonColors[i]));
        button->setPalette(colors);
        button->setAutoFillBackground(true);
        m_group->addButton(button);
        // Two rows of five, starting in column 1 because the swatch fills column 0: button 7 goes
        // to row 1, column 3.
        grid->addWidget(button, i / 5, i % 5 + 1);
        m_buttons.append(button);
    }
    connect(m_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &WidgetColorSel::slot_buttonClicked);
}

void WidgetColorSel::applyColor(const QColor& color) {
    m_color = color;
    m_swatch->setStyleSheet(confera::captionSwatchStyle(color));
}

// Setting the colour already held does nothing, so the swatch may still have no style sheet;
// showEvent allows for that.
void WidgetColorSel::setColor(const QColor& color) {
    if (color != m_color)
        applyColor(color);
}

void WidgetColorSel::slot_buttonClicked(QAbstractButton* button) {
    if (!button)
        return;
    const QColor picked = button->palette().color(QPalette::Window);
    if (picked == m_color)
        return;
    // Applied before the signal, so a listener that asks for the current colour gets the new one.
    applyColor(picked);
    emit s_colorChanged(picked);
}

void WidgetColorSel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The swatch's own palette says what is shown (a style sheet may have set it).
    if (!m_swatch->styleSheet().isEmpty()) {
        // Style sheet colours reach the palette when the widget is polished. Without this call the
        // palette could still hold the earlier colour, and m_color would take that.
        m_swatch->ensurePolished();
        m_color = m_swatch->palette().color(QPalette::Window);
    }
}
