#include "platform/ui/WidgetPlaces.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace platform {

Q_LOGGING_CATEGORY(lcPlaces, "lumora.ui.places", QtWarningMsg)

namespace {

/// The text as shown: mnemonic markers gone ("&&" is a shown "&"), line ends as blanks so
/// that each place stays one line of the log.
QString plain(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i == text.size())
            break;
        shown += text[i] == QLatin1Char('\n') ? QLatin1Char(' ') : text[i];
    }
    return shown;
}

QString nameOf(const QObject* object)
{
    return object->objectName().isEmpty() ? QStringLiteral("-") : object->objectName();
}

void logMenu(const QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QRect rect = menu.actionGeometry(action).translated(menu.mapToGlobal(QPoint(0, 0)));
        qCDebug(lcPlaces).noquote().nospace()
            << "menu " << nameOf(action) << " \"" << plain(action->text()) << "\" " << rect.x() << ' ' << rect.y()
            << ' ' << rect.width() << ' ' << rect.height();
    }
}

/// An open combo box list is logged as a menu: its rows are its items.
void logComboList(const QComboBox& combo)
{
    const QAbstractItemView* view = combo.view();
    for (int row = 0; row < combo.count(); ++row) {
        const QRect visible
            = view->visualRect(view->model()->index(row, combo.modelColumn())) & view->viewport()->rect();
        if (visible.isEmpty())
            continue;
        const QRect rect = visible.translated(view->viewport()->mapToGlobal(QPoint(0, 0)));
        qCDebug(lcPlaces).noquote().nospace()
            << "menu " << nameOf(&combo) << " \"" << plain(combo.itemText(row)) << "\" " << rect.x() << ' ' << rect.y()
            << ' ' << rect.width() << ' ' << rect.height();
    }
}

void logWindow(QWidget& window)
{
    const QString title = window.windowTitle();
    const auto place = [&](const QString& name, const QString& text, const QWidget& widget, const QRect& rect) {
        const QPoint at = widget.mapTo(&window, rect.topLeft());
        qCDebug(lcPlaces).noquote().nospace() << '"' << title << "\" " << name << " \"" << plain(text) << "\" "
                                              << at.x() << ' ' << at.y() << ' ' << rect.width() << ' ' << rect.height();
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != &window)
            continue;
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            // A tab widget's own bar is Qt's; its tabs go by the tab widget's name.
            const QObject* owner = tabs->objectName().startsWith(QLatin1String("qt_")) ? tabs->parent() : tabs;
            for (int i = 0; i < tabs->count(); ++i)
                if (const QRect shown = tabs->tabRect(i) & tabs->rect(); !shown.isEmpty())
                    place(nameOf(owner), tabs->tabText(i), *tabs, shown);
        }
        if (widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            text = group->title();
        QRect rect = widget->rect();
        // A check box or option button takes a click only on its mark and text.
        if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
            rect.setWidth(std::min(rect.width(), widget->sizeHint().width()));
        if (!widget->objectName().isEmpty() || !text.isEmpty())
            place(nameOf(widget), text, *widget, rect);
    }
}

/// Logs a window once the events that placed its widgets have been handled; a burst of
/// shows and resizes gives one report.
class PlaceLogger : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Resize && type != QEvent::WindowTitleChange)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || (type != QEvent::Show && !widget->isWindow()))
            return false;
        QWidget* window = widget->window();
        if (!m_pending.contains(window)) {
            m_pending.append(window);
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    void report()
    {
        const QList<QPointer<QWidget>> pending = std::exchange(m_pending, {});
        for (const QPointer<QWidget>& window : pending) {
            if (!window || !window->isVisible())
                continue;
            if (auto* menu = qobject_cast<QMenu*>(window.data()))
                logMenu(*menu);
            else if (auto* combo = qobject_cast<QComboBox*>(window->parentWidget()))
                logComboList(*combo);
            else
                logWindow(*window);
        }
    }

    QList<QPointer<QWidget>> m_pending;
};

} // namespace

void logWidgetPlacesWhenAsked(QApplication& app)
{
    if (lcPlaces().isDebugEnabled())
        app.installEventFilter(new PlaceLogger(&app));
}

} // namespace platform
