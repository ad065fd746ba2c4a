#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/ui/WidgetPlaces.h"
#include "support/LogCapture.h"

using platform::LogWidgetPlacesWhenAsked;

namespace {

QApplication& app()
{
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

// The places logged so far, without the category.
QStringList places(const LogCapture& log)
{
    QStringList lines;
    for (const QString& message : log.messages)
        if (message.startsWith(QLatin1String("lumora.ui.places: ")))
            lines << message.mid(18);
    return lines;
}

// Handles events until every wanted line has been logged, or 5 s have passed.
bool logged(const LogCapture& log, const QStringList& wanted)
{
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const QStringList lines = places(log);
        if (std::all_of(wanted.begin(), wanted.end(), [&](const QString& line) { return lines.contains(line); }))
            return true;
    }
    return false;
}

} // namespace

// Off unless asked: a window shown when the category was off at start-up logs nothing.
TEST(WidgetPlaces, LogNothingUnlessAskedAtStart)
{
    LogWidgetPlacesWhenAsked(app());
    LogCapture log;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quiet"));
    auto* button = new QPushButton(QStringLiteral("Start"), &window);
    button->setObjectName(QStringLiteral("cmdStart"));
    window.show();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(places(log), QStringList{});
}

// Asked for, a shown window gives its named widgets and buttons by text (mnemonics gone, "&&"
// shown as "&"), a check box by its mark and text, the tabs under their tab widget's name
// and a list's rows by their text as it stands, all in window coordinates; an open menu gives its items on
// the screen; a widget given the keyboard says so once painted.
TEST(WidgetPlaces, WindowsListsAndMenusSayWhereTheirPartsStand)
{
    LogCapture log;
    LogWidgetPlacesWhenAsked(app());
    QWidget window;
    window.setWindowTitle(QStringLiteral("Places"));
    window.resize(400, 300);
    auto* button = new QPushButton(QStringLiteral("&Save && Quit"), &window);
    button->setObjectName(QStringLiteral("cmdSave"));
    button->setGeometry(10, 20, 80, 24);
    auto* tick = new QCheckBox(QStringLiteral("Tick"), &window);
    tick->setGeometry(10, 50, 300, 20);
    auto* tabs = new QTabWidget(&window);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    tabs->setGeometry(100, 80, 250, 60);
    tabs->addTab(new QWidget, QStringLiteral("&First"));
    tabs->addTab(new QWidget, QStringLiteral("Second"));
    auto* list = new QListWidget(&window);
    list->setObjectName(QStringLiteral("lvFiles"));
    list->setGeometry(10, 150, 200, 100);
    list->addItems({QStringLiteral("a.jpg"), QStringLiteral("b & c.jpg")});
    window.show();

    const QRect first = tabs->tabBar()->tabRect(0).translated(tabs->tabBar()->mapTo(&window, QPoint(0, 0)));
    const QRect row = list->visualItemRect(list->item(1)).translated(list->viewport()->mapTo(&window, QPoint(0, 0)));
    const auto line = [](const QString& name, const QString& text, const QRect& r) {
        return QStringLiteral("\"Places\" %1 \"%2\" %3 %4 %5 %6")
            .arg(name, text)
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    };
    const QStringList wanted{
        line("cmdSave", "Save & Quit", QRect(10, 20, 80, 24)),
        line("-", "Tick", QRect(QPoint(10, 50), QSize(tick->sizeHint().width(), 20))),
        line("SSTab1", "First", first),
        line("lvFiles", "b & c.jpg", row),
    };
    EXPECT_TRUE(logged(log, wanted)) << places(log).join('\n').toStdString();
    window.activateWindow();
    button->setFocus();
    EXPECT_TRUE(logged(log, {QStringLiteral("focus \"Places\" cmdSave \"Save & Quit\"")}))
        << places(log).join('\n').toStdString();

    QMenu menu;
    menu.addAction(QStringLiteral("&Open"))->setObjectName(QStringLiteral("mnuOpen"));
    menu.popup(QPoint(120, 90));
    QCoreApplication::processEvents();
    const QRect open = menu.actionGeometry(menu.actions().first()).translated(menu.mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(logged(log,
                       {QStringLiteral("menu mnuOpen \"Open\" %1 %2 %3 %4")
                            .arg(open.x())
                            .arg(open.y())
                            .arg(open.width())
                            .arg(open.height())}))
        << places(log).join('\n').toStdString();
}

// A widget disabled is gone (a click on it would do nothing) until enabled again; a window
// says where it stands on the screen, again once moved.
TEST(WidgetPlaces, DisabledWidgetsAreGoneAndMovedWindowsSayWhereTheyStand)
{
    LogCapture log;
    LogWidgetPlacesWhenAsked(app());
    QWidget window;
    window.setWindowTitle(QStringLiteral("Later"));
    window.resize(300, 200);
    auto* button = new QPushButton(QStringLiteral("Go"), &window);
    button->setObjectName(QStringLiteral("cmdGo"));
    button->setGeometry(10, 20, 80, 24);
    button->setEnabled(false);
    window.show();
    const auto screen
        = [](QPoint at) { return QStringLiteral("screen \"Later\" %1 %2 300 200").arg(at.x()).arg(at.y()); };
    EXPECT_TRUE(logged(log, {QStringLiteral("\"Later\" cmdGo \"Go\" gone"), screen(window.mapToGlobal(QPoint(0, 0)))}))
        << places(log).join('\n').toStdString();
    EXPECT_FALSE(places(log).contains(QStringLiteral("\"Later\" cmdGo \"Go\" 10 20 80 24")));

    button->setEnabled(true);
    EXPECT_TRUE(logged(log, {QStringLiteral("\"Later\" cmdGo \"Go\" 10 20 80 24")}))
        << places(log).join('\n').toStdString();

    const QPoint moved = window.mapToGlobal(QPoint(0, 0)) + QPoint(40, 30);
    window.move(window.pos() + QPoint(40, 30));
    EXPECT_TRUE(logged(log, {screen(moved)})) << places(log).join('\n').toStdString();
}
