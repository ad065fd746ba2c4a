#include "platform/ui/ControlPlaces.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <utility>

namespace platform {

// Off unless a check asks for it: the log then tells where to click.
Q_LOGGING_CATEGORY(lcPlaces, "lumora.ui.places", QtWarningMsg)

namespace {

bool isControl(const QObject& object)
{
    return qobject_cast<const QAbstractButton*>(&object) || qobject_cast<const QComboBox*>(&object)
        || qobject_cast<const QLineEdit*>(&object) || qobject_cast<const QAbstractSpinBox*>(&object)
        || qobject_cast<const QAction*>(&object);
}

QString withoutMnemonic(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i; // "&x" is x, "&&" is "&"
        plain += text[i];
    }
    return plain;
}

// Watches the application's widgets; after a change, once the event loop comes back, it
// settles the layouts of the windows concerned and logs each control or menu item whose
// place changed.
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
        case QEvent::LayoutRequest: // also after a button's text changed
            if (!m_flushing && watched->isWidgetType())
                schedule(static_cast<QWidget*>(watched)->window());
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A control is its own item; a menu item is an action in its menu or menu bar.
    using Key = std::pair<const QObject*, const QObject*>;
    struct Entry
    {
        QString name;
        QString place;
    };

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
            for (const QWidget* widget : widgets) {
                if (isControl(*widget)) {
                    const bool pressable = widget->isVisible() && widget->isEnabled();
                    note({widget, widget}, controlPlaceName(*widget), pressable,
                         widget->mapToGlobal(widget->rect().center()));
                }
                noteMenuItems(*widget);
            }
        }
        m_flushing = false;
    }

    void noteMenuItems(const QWidget& owner)
    {
        const auto* menu = qobject_cast<const QMenu*>(&owner);
        const auto* bar = qobject_cast<const QMenuBar*>(&owner);
        if (!menu && !bar)
            return;
        for (const QAction* action : owner.actions()) {
            if (action->isSeparator())
                continue;
            const QRect item = menu ? menu->actionGeometry(const_cast<QAction*>(action))
                                    : bar->actionGeometry(const_cast<QAction*>(action));
            const bool pressable = owner.isVisible() && action->isVisible() && action->isEnabled() && !item.isEmpty();
            note({&owner, action}, controlPlaceName(*action), pressable, owner.mapToGlobal(item.center()));
        }
    }

    void note(Key key, const QString& name, bool pressable, QPoint centre)
    {
        if (name.isEmpty())
            return;
        const QString place
            = pressable ? QStringLiteral("at %1 %2").arg(centre.x()).arg(centre.y()) : QStringLiteral("gone");
        auto known = m_places.find(key);
        if (known == m_places.end()) {
            if (!pressable)
                return; // never pressable so far: no line says otherwise
            known = m_places.insert(key, {name, {}});
            watch(key.first);
            watch(key.second);
        }
        if (known->name != name) { // a button's text changed: the old name can no longer be pressed
            if (known->place != QLatin1String("gone"))
                qCDebug(lcPlaces).noquote() << known->name << "gone";
            *known = {name, QStringLiteral("gone")};
        }
        if (known->place == place)
            return;
        known->place = place;
        qCDebug(lcPlaces).noquote() << name << place;
    }

    void watch(const QObject* object)
    {
        if (m_watched.contains(object))
            return;
        m_watched.insert(object);
        connect(object, &QObject::destroyed, this, [this, object] { forget(object); });
    }

    // A control, menu or action destroyed: whatever it stood for is gone.
    void forget(const QObject* destroyed)
    {
        m_watched.remove(destroyed);
        for (auto entry = m_places.begin(); entry != m_places.end();) {
            if (entry.key().first != destroyed && entry.key().second != destroyed) {
                ++entry;
                continue;
            }
            if (entry->place != QLatin1String("gone"))
                qCDebug(lcPlaces).noquote() << entry->name << "gone";
            entry = m_places.erase(entry);
        }
    }

    QList<QPointer<QWidget>> m_dirty;
    QHash<Key, Entry> m_places;
    QSet<const QObject*> m_watched;
    bool m_pending = false;
    bool m_flushing = false;
};

} // namespace

void logControlPlaces()
{
    static bool installed = false;
    if (installed || !lcPlaces().isDebugEnabled() || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new PlaceLog(qApp));
}

QString controlPlaceName(const QObject& control)
{
    if (!isControl(control))
        return {};
    if (!control.objectName().isEmpty())
        return control.objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return withoutMnemonic(button->text());
    if (const auto* action = qobject_cast<const QAction*>(&control)) {
        if (const QMenu* menu = action->menu(); menu && !menu->objectName().isEmpty())
            return menu->objectName(); // a menu bar's item stands for its menu
        return withoutMnemonic(action->text());
    }
    return {};
}

} // namespace platform
