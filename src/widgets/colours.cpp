/*
 * Sets the text and background colours of widgets through their palettes.
 */
#include "widgets/colours.h"

#include <QWidget>

namespace widgets {

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive};
constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::ButtonText,
                                              QPalette::Text};

}  // namespace

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    bool changed = false;
    // Only the Active and Inactive groups change, so Disabled keeps the system grey. setPalette is
    // skipped when every entry already matches, so no repaint follows.
    for (QPalette::ColorGroup g : kGroups) {
        for (QPalette::ColorRole role : kTextRoles) {
            if (p.color(g, role) == colour) continue;
            p.setColor(g, role, colour);
            changed = true;
        }
    }
    if (changed) widget->setPalette(p);
}

void SetBackground(QWidget* widget, const QColor& colour) {
    // Without auto-fill, the Window colour would not be painted behind the widget.
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
}

}  // namespace widgets
