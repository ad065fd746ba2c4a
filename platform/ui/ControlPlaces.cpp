#include "platform/ui/ControlPlaces.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

namespace platform {

// Off unless a check asks for it: the log then tells where to click.
Q_LOGGING_CATEGORY(lcPlaces, "lumora.ui.places", QtWarningMsg)

namespace {

bool isControl(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QComboBox*>(&widget)
        || qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget);
}

// Watches the application's widgets; after a change, once the event loop comes back, it
// settles the layouts of the windows concerned and logs each control whose place changed.
class PlaceLog : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::EnabledChange:
            if (!m_flushing && watched->isWidgetType())
                schedule(static_cast<QWidget*>(watched)->window());
            break;
        default:
            break;
        }
        return false;
    }

private:
    void schedule(QWidget* window)
    {
        if (!m_dirty.contains(window))
            m_dirty.append(window);
        if (!m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] { flush(); });
        }
    }

    void flush()
    {
        m_pending = false;
        m_flushing = true; // the layouts' own moves are what gets logged now
        const QList<QPointer<QWidget>> windows = std::exchange(m_dirty, {});
        for (const QPointer<QWidget>& window : windows) {
            if (!window)
                continue;
            QList<QWidget*> widgets = window->findChildren<QWidget*>(); // parents before children
            widgets.prepend(window);
            for (QWidget* widget : widgets)
                if (widget->isVisible() && widget->layout())
                    widget->layout()->activate();
            for (QWidget* widget : widgets)
                if (isControl(*widget))
                    note(*widget);
        }
        m_flushing = false;
    }

    void note(QWidget& control)
    {
        const QString name = controlPlaceName(control);
        if (name.isEmpty())
            return;
        QString place = QStringLiteral("gone");
        if (control.isVisible() && control.isEnabled()) {
            const QPoint centre = control.mapToGlobal(control.rect().center());
            place = QStringLiteral("at %1 %2").arg(centre.x()).arg(centre.y());
        }
        auto known = m_places.find(&control);
        if (known == m_places.end()) {
            if (place == QLatin1String("gone"))
                return; // never pressable so far: no line says otherwise
            known = m_places.insert(&control, {});
            connect(&control, &QObject::destroyed, this, [this, widget = &control, name] {
                if (m_places.take(widget) != QLatin1String("gone"))
                    qCDebug(lcPlaces).noquote() << name << "gone";
            });
        }
        if (*known == place)
            return;
        *known = place;
        qCDebug(lcPlaces).noquote() << name << place;
    }

    QList<QPointer<QWidget>> m_dirty;
    QHash<const QWidget*, QString> m_places;
    bool m_pending = false;
    bool m_flushing = false;
};

} // namespace

void logControlPlaces()
{
    if (!lcPlaces().isDebugEnabled() || !qApp)
        return;
    qApp->installEventFilter(new PlaceLog(qApp));
}

QString controlPlaceName(const QWidget& control)
{
    if (!isControl(control))
        return {};
    if (!control.objectName().isEmpty())
        return control.objectName();
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    if (!button)
        return {};
    const QString text = button->text();
    QString name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i; // "&x" is x, "&&" is "&"
        name += text[i];
    }
    return name;
}

} // namespace platform
