/*
 * Sends an announcement to assistive technology by setting the source widget's accessible
 * description and raising an alert from it. It then repeats the announcement on one process-wide
 * Announcer signal.
 */
#include "ui/announce.h"

#include <QAccessible>
#include <QWidget>

namespace ui {

void Announce(QWidget* source, const QString& text) {
    source->setAccessibleDescription(text);
    QAccessibleEvent event(source, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
    emit Announcements().Announced(source, text);
}

Announcer& Announcements() {
    static Announcer announcer;
    return announcer;
}

}  // namespace ui
