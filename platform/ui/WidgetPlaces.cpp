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
#include <QMenuBar>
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

/// The text as shown: mnemonic markers of a caption gone ("&&" is a shown "&"), line ends
/// as blanks so that each place stays one line of the log.
QString plain(const QString& text, bool caption = true)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (caption && text[i] == QLatin1Char('&') && ++i == text.size())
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
            << "menu " << nameOf(&combo) << " \"" << plain(combo.itemText(row), false) << "\" " << rect.x() << ' '
            << rect.y() << ' ' << rect.width() << ' ' << rect.height();
    }
}

QString textOf(const QWidget& widget)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(&widget))
        return group->title();
    return {};
}

/// Where a window's widget (or a part of it) stands, in the window's coordinates.
void logPlace(const QWidget& window, const QString& name, const QString& text, const QWidget& widget, const QRect& rect,
              bool caption = true)
{
    const QPoint at = widget.mapTo(&window, rect.topLeft());
    qCDebug(lcPlaces).noquote().nospace()
        << '"' << window.windowTitle() << "\" " << name << " \"" << plain(text, caption) << "\" " << at.x() << ' '
        << at.y() << ' ' << rect.width() << ' ' << rect.height();
}

/// A named widget that cannot be pressed now (disabled): its last place no longer counts.
void logGone(const QWidget& window, const QString& name, const QString& text)
{
    qCDebug(lcPlaces).noquote().nospace()
        << '"' << window.windowTitle() << "\" " << name << " \"" << plain(text) << "\" gone";
}

/// The rows of a list or tree in sight (thumbnails, file names), by their shown text.
void logItems(const QAbstractItemView& view)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    const QWidget& viewport = *view.viewport();
    for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view.rootIndex());
        if (const QRect shown = view.visualRect(index) & viewport.rect(); !shown.isEmpty())
            logPlace(*view.window(), nameOf(&view), index.data().toString(), viewport, shown, false);
    }
}

void logWindow(QWidget& window)
{
    const QRect frame(window.mapToGlobal(QPoint(0, 0)), window.size());
    qCDebug(lcPlaces).noquote().nospace() << "screen \"" << window.windowTitle() << "\" " << frame.x() << ' '
                                          << frame.y() << ' ' << frame.width() << ' ' << frame.height();
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != &window)
            continue;
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            // A tab widget's own bar is Qt's; its tabs go by the tab widget's name.
            const QObject* owner = tabs->objectName().startsWith(QLatin1String("qt_")) ? tabs->parent() : tabs;
            for (int i = 0; i < tabs->count(); ++i)
                if (const QRect shown = tabs->tabRect(i) & tabs->rect(); !shown.isEmpty())
                    logPlace(window, nameOf(owner), tabs->tabText(i), *tabs, shown);
        }
        if (auto* bar = qobject_cast<QMenuBar*>(widget))
            for (QAction* action : bar->actions())
                if (action->isVisible() && !action->isSeparator())
                    logPlace(window, nameOf(action), action->text(), *bar, bar->actionGeometry(action));
        if (widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString text = textOf(*widget);
        QRect rect = widget->rect();
        // A check box or option button takes a click only on its mark and text.
        if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
            rect.setWidth(std::min(rect.width(), widget->sizeHint().width()));
        if (widget->objectName().isEmpty() && text.isEmpty())
            continue;
        if (widget->isEnabled())
            logPlace(window, nameOf(widget), text, *widget, rect);
        else
            logGone(window, nameOf(widget), text);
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
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        if (type == QEvent::FocusIn) {
            m_focused = widget;
        } else if (type == QEvent::Paint && widget == m_focused) {
            // A widget that took the keyboard shows it: reported once that picture is out.
            m_focused = nullptr;
            QTimer::singleShot(0, widget, [widget] {
                qCDebug(lcPlaces).noquote().nospace() << "focus \"" << widget->window()->windowTitle() << "\" "
                                                      << nameOf(widget) << " \"" << plain(textOf(*widget)) << '"';
            });
        }
        if (type == QEvent::Paint) {
            // A list's rows come and move after its window was shown: reported as painted.
            if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
                view && view->viewport() == widget && !view->window()->inherits("QComboBoxPrivateContainer"))
                schedule(view);
        } else if (type == QEvent::Show || type == QEvent::EnabledChange
                   || ((type == QEvent::Resize || type == QEvent::Move || type == QEvent::WindowTitleChange)
                       && widget->isWindow())) {
            schedule(widget->window());
        }
        return false;
    }

private:
    void schedule(QWidget* widget)
    {
        if (m_pending.contains(widget))
            return;
        m_pending.append(widget);
        if (m_pending.size() == 1)
            QTimer::singleShot(0, this, [this] { report(); });
    }

    void report()
    {
        const QList<QPointer<QWidget>> pending = std::exchange(m_pending, {});
        for (const QPointer<QWidget>& widget : pending) {
            if (!widget || !widget->isVisible())
                continue;
            if (auto* menu = qobject_cast<QMenu*>(widget.data()))
                logMenu(*menu);
            else if (auto* combo = qobject_cast<QComboBox*>(widget->parentWidget()); combo && widget->isWindow())
                logComboList(*combo);
            else if (auto* view = qobject_cast<QAbstractItemView*>(widget.data()))
                logItems(*view);
            else
                logWindow(*widget);
        }
    }

    QList<QPointer<QWidget>> m_pending;
    QPointer<QWidget> m_focused;
};

} // namespace

void LogWidgetPlacesWhenAsked(QApplication& app)
{
    if (lcPlaces().isDebugEnabled())
        app.installEventFilter(new PlaceLogger(&app));
}

} // namespace platform
