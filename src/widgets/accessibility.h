#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

namespace widgets {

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

// A figure (a label or a live number) is named by its caption and what it shows now, "SPM
// 123.4" or "12 秒": `format` holds "%1" where the shown text goes. A live number's name is
// read when a reader asks, so a number the clock refreshes costs nothing more per refresh; a
// label's name is set now and by RefreshFigureName after each change of its text.
void SetFigureCaption(QWidget* figure, const QString& format);
void RefreshFigureName(QLabel* label);

}  // namespace widgets
