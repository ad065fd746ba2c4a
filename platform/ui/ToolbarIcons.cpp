#include "platform/ui/ToolbarIcons.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

// The resource lives in a static library: nothing refers to it by symbol, so it is
// registered by hand before its first use.
static void InitToolbarIconResource()
{
    Q_INIT_RESOURCE(toolbar_icons);
}

namespace platform {

namespace {

const QString kBundled = QStringLiteral(":/lumora/toolbar/");
const int kSizes[] = {16, 32};

QIcon bundledIcon(const QString& name)
{
    static const bool registered = (InitToolbarIconResource(), true);
    Q_UNUSED(registered);
    QIcon icon;
    for (const int size : kSizes) {
        const QString file = kBundled + QString::number(size) + QLatin1Char('/') + name + QStringLiteral(".png");
        if (QFileInfo::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

// The actions of one widget waiting for their theme pictures until it is first painted.
class ThemeIconsAfterPaint : public QObject
{
public:
    static constexpr char kName[] = "lumora-theme-icons-after-paint";

    explicit ThemeIconsAfterPaint(QWidget* shownIn)
        : QObject(shownIn)
    {
        setObjectName(QLatin1String(kName));
        shownIn->installEventFilter(this);
    }

    void add(QAction* action, const QString& name)
    {
        if (m_given) // added in the moment before this object goes
            action->setIcon(ToolbarIcon(name));
        else
            m_waiting.push_back({action, name});
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // One turn of the event loop later, so that this paint ends first.
            QTimer::singleShot(0, this, [this] {
                for (const auto& [action, name] : m_waiting)
                    if (action)
                        action->setIcon(ToolbarIcon(name));
                m_given = true;
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::vector<std::pair<QPointer<QAction>, QString>> m_waiting;
    bool m_painted = false;
    bool m_given = false;
};

} // namespace

QIcon ToolbarIcon(const QString& name)
{
    return QIcon::fromTheme(name, bundledIcon(name));
}

void SetToolbarIconAfterFirstPaint(QAction* action, const QString& name, QWidget* shownIn)
{
    action->setIcon(bundledIcon(name));
    auto* waiting = static_cast<ThemeIconsAfterPaint*>(
        shownIn->findChild<QObject*>(QLatin1String(ThemeIconsAfterPaint::kName), Qt::FindDirectChildrenOnly));
    if (!waiting)
        waiting = new ThemeIconsAfterPaint(shownIn);
    waiting->add(action, name);
}

QStringList BundledToolbarIconNames()
{
    bundledIcon(QString()); // registers the resource
    QStringList names;
    for (const QFileInfo& file : QDir(kBundled + QStringLiteral("16")).entryInfoList({QStringLiteral("*.png")}))
        names << file.completeBaseName();
    return names;
}

} // namespace platform
