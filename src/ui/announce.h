#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace ui {

// Tells assistive technology something it should say now (a finished run, a rank-in, a
// warning): the text becomes `source`'s accessible description and an alert is sent from it.
void Announce(QWidget* source, const QString& text);

// Every announcement, as a signal (what tests listen to).
class Announcer : public QObject {
    Q_OBJECT

 signals:
    void Announced(QWidget* source, const QString& text);
};
Announcer& Announcements();

}  // namespace ui
