/*
 * Makes figures and alerts readable by assistive technology. A caption format stored as a dynamic
 * property marks a widget as a figure. For a LiveNumber, a factory installed on first use gives an
 * accessible interface whose name and value are computed from the shown text when a reader asks. A
 * label instead gets its accessible name set directly. Announce sends alerts and repeats each one
 * on the Announcer signal.
 */
#include "widgets/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

#include "widgets/live_number.h"

namespace widgets {

namespace {

const char* const kCaptionProperty = "hkFigureCaption";

// Only reached for widgets that FigureFactory matched by the class name widgets::LiveNumber.
QString ShownText(QWidget* w) { return static_cast<LiveNumber*>(w)->text(); }

// A live number read as static text named by its caption and its value.
class FigureAccessible : public QAccessibleWidget {
 public:
    explicit FigureAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return widget()
                ->property(kCaptionProperty)
                .toString()
                .arg(ShownText(widget()).simplified());
        }
        if (t == QAccessible::Value) return ShownText(widget()).simplified();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* FigureFactory(const QString& className, QObject* object) {
    // Widgets without the caption property fall through to Qt's default interface.
    if (!object->isWidgetType() || !object->property(kCaptionProperty).isValid()) return nullptr;
    if (className == QLatin1String("widgets::LiveNumber"))
        return new FigureAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

void Announce(QWidget* source, const QString& text) {
    source->setAccessibleDescription(text);
    QAccessibleEvent event(source, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
    emit Announcements().Announced(source, text);
}

Announcer& Announcements() {
    // One Announcer for the whole process, built on the first call.
    static Announcer announcer;
    return announcer;
}

void SetFigureCaption(QWidget* figure, const QString& format) {
    // The static initialiser runs the installation once, however many figures are captioned.
    static const bool installed = [] {
        QAccessible::installFactory(&FigureFactory);
        return true;
    }();
    (void)installed;
    figure->setProperty(kCaptionProperty, format);
    if (auto* label = qobject_cast<QLabel*>(figure)) RefreshFigureName(label);
}

void RefreshFigureName(QLabel* label) {
    const QVariant format = label->property(kCaptionProperty);
    if (format.isValid())
        label->setAccessibleName(format.toString().arg(label->text().simplified()));
}

}  // namespace widgets
