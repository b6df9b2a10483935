/*
 * Test helpers that walk Qt's accessibility interfaces from a window downward. They collect
 * controls a screen reader would meet without a name, and names that still show an "&".
 * UnnamedControls walks the window recursively, then checks the direct items of each QMenu found
 * below it. NamesWithAmpersand walks the window and each menu fully with a local recursive lambda.
 * Describe turns an interface into a class name, object name and numeric role for failure
 * messages.
 */
#pragma once

// Walks a window's accessibility tree (and its menus') as a screen reader does and lists every
// interactive control that has no name.

#include <QAccessible>
#include <QMenu>
#include <QStringList>
#include <QWidget>

namespace window_test {

// Roles a user can act on or focus; static text, groupings and panes are left out, so only
// controls that need a spoken name are checked.
inline bool Interactive(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::MenuItem:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::PageTab:
        case QAccessible::Link:
            return true;
        default:
            return false;
    }
}

inline QString Describe(QAccessibleInterface* iface) {
    QObject* o = iface->object();
    return QStringLiteral("%1 (role %2)")
        .arg(o ? QString::fromLatin1(o->metaObject()->className()) + u' ' + o->objectName()
               : QStringLiteral("?"))
        .arg(int(iface->role()));
}

inline void WalkAccessible(QAccessibleInterface* iface, QStringList& unnamed, int depth = 0) {
    // The depth limit of 40 ends the walk on very deep or cyclic trees.
    if (iface == nullptr || depth > 40) return;
    const QAccessible::State state = iface->state();
    // An invisible node is skipped together with all its children.
    if (state.invisible) return;
    if (Interactive(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << Describe(iface);
    // A list's rows are its content, not controls of their own.
    if (iface->role() == QAccessible::List || iface->role() == QAccessible::Table) return;
    for (int i = 0; i < iface->childCount(); ++i)
        WalkAccessible(iface->child(i), unnamed, depth + 1);
}

// The unnamed interactive controls of `window`, its menu bar and its menus.
inline QStringList UnnamedControls(QWidget* window) {
    QStringList unnamed;
    WalkAccessible(QAccessible::queryAccessibleInterface(window), unnamed);
    // Menus are checked separately, one level of items each, and reported with the menu's object
    // name as prefix.
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; iface && i < iface->childCount(); ++i) {
            QAccessibleInterface* item = iface->child(i);
            if (item && item->role() == QAccessible::MenuItem &&
                item->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << menu->objectName() + u'/' + Describe(item);
        }
    }
    return unnamed;
}

// Captions as a screen reader says them carry no "&".
inline QStringList NamesWithAmpersand(QWidget* window) {
    QStringList found;
    // Unlike WalkAccessible, this walk ignores visibility and also descends into lists and tables.
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* iface,
                                                               int depth) {
        if (iface == nullptr || depth > 40) return;
        if (Interactive(iface->role()) && iface->text(QAccessible::Name).contains(u'&'))
            found << iface->text(QAccessible::Name);
        for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(window), 0);
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        walk(QAccessible::queryAccessibleInterface(menu), 0);
    }
    return found;
}

}  // namespace window_test
