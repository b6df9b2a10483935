/*
 * Turns a colour scheme into a Qt palette for a whole window, or sets a single role colour on one
 * widget. ApplySchemePalette starts from the window's current palette and sets the same colours in
 * every colour group. It then gives disabled text the scheme's Typed colour. A scheme that keeps
 * the desktop palette gets an empty QPalette instead. SetRoleColour touches the palette only when
 * the colour really changes.
 */
#include "widgets/scheme_colours.h"

#include <QPalette>
#include <QWidget>

namespace widgets {

void ApplySchemePalette(QWidget* window, const settings::ColourScheme& s) {
    // A default-constructed QPalette holds no colours of its own, so the window falls back to the
    // palette it would inherit.
    if (s.KeepsDesktopPalette) {
        window->setPalette(QPalette());
        return;
    }
    QPalette p = window->palette();
    // Every group gets the same colours, so an inactive window looks like an active one; the
    // Disabled group is overridden below.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, ToColor(s.Window));
        p.setColor(group, QPalette::WindowText, ToColor(s.Text));
        p.setColor(group, QPalette::Base, ToColor(s.Base));
        p.setColor(group, QPalette::AlternateBase, ToColor(s.ReadyPanel));
        p.setColor(group, QPalette::Text, ToColor(s.Text));
        p.setColor(group, QPalette::Button, ToColor(s.ReadyPanel));
        p.setColor(group, QPalette::ButtonText, ToColor(s.Text));
        p.setColor(group, QPalette::Highlight, ToColor(s.Highlight));
        p.setColor(group, QPalette::HighlightedText, ToColor(s.HighlightText));
        p.setColor(group, QPalette::ToolTipBase, ToColor(s.Base));
        p.setColor(group, QPalette::ToolTipText, ToColor(s.Text));
        p.setColor(group, QPalette::PlaceholderText, ToColor(s.Typed));
        p.setColor(group, QPalette::Light, ToColor(s.Typed));
        p.setColor(group, QPalette::Midlight, ToColor(s.Typed));
        p.setColor(group, QPalette::Mid, ToColor(s.Typed));
        p.setColor(group, QPalette::Dark, ToColor(s.Typed));
        p.setColor(group, QPalette::Shadow, ToColor(s.Text));
        p.setColor(group, QPalette::BrightText, ToColor(s.Miss));
        p.setColor(group, QPalette::Link, ToColor(s.Corrected));
    }
    // These run after the loop so they win over it: disabled labels, text and button captions show
    // in Typed rather than Text.
    p.setColor(QPalette::Disabled, QPalette::WindowText, ToColor(s.Typed));
    p.setColor(QPalette::Disabled, QPalette::Text, ToColor(s.Typed));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, ToColor(s.Typed));
    window->setPalette(p);
}

void SetRoleColour(QWidget* widget, int role, settings::Rgb colour) {
    QPalette p = widget->palette();
    const auto r = static_cast<QPalette::ColorRole>(role);
    // Returning early skips setPalette when nothing would change, so the widget is not marked as
    // having its own palette and is not told of a change.
    if (p.color(r) == ToColor(colour)) return;
    p.setColor(r, ToColor(colour));
    widget->setPalette(p);
}

}  // namespace widgets
