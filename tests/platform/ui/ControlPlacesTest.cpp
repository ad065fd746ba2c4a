#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/ui/ControlPlaces.h"

using namespace platform;

namespace {

QStringList& placeLines()
{
    static QStringList lines;
    return lines;
}

void keepPlaceLines(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (qstrcmp(context.category, "lumora.ui.places") == 0)
        placeLines() << message;
}

// The lines logged once the event loop has come back, and no others since.
QStringList settle()
{
    placeLines().clear();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return placeLines();
}

QString at(const QWidget& control, const QString& name)
{
    const QPoint centre = control.mapToGlobal(control.rect().center());
    return QStringLiteral("%1 at %2 %3").arg(name).arg(centre.x()).arg(centre.y());
}

} // namespace

TEST(ControlPlaces, NamesAControlByObjectNameElseByItsButtonText)
{
    QPushButton named(QStringLiteral("&Save"));
    named.setObjectName(QStringLiteral("cmdSave"));
    QPushButton mnemonic(QStringLiteral("&Save Frame"));
    QPushButton ampersand(QStringLiteral("Fish && &Chips"));
    QComboBox unnamed;
    QLabel label(QStringLiteral("&Name"));
    label.setObjectName(QStringLiteral("lblName"));
    QAction item(QStringLiteral("Save &As AVI..."));
    QAction namedItem(QStringLiteral("&Open"));
    namedItem.setObjectName(QStringLiteral("mnuOpen"));
    EXPECT_EQ(controlPlaceName(named), QStringLiteral("cmdSave"));
    EXPECT_EQ(controlPlaceName(mnemonic), QStringLiteral("Save Frame"));
    EXPECT_EQ(controlPlaceName(ampersand), QStringLiteral("Fish & Chips"));
    EXPECT_EQ(controlPlaceName(unnamed), QString());
    EXPECT_EQ(controlPlaceName(label), QString()); // not a control
    EXPECT_EQ(controlPlaceName(item), QStringLiteral("Save As AVI..."));
    EXPECT_EQ(controlPlaceName(namedItem), QStringLiteral("mnuOpen"));
}

// What a check reads: where a control stands once shown and laid out, again after each move,
// "gone" while it cannot be pressed (hidden, disabled, destroyed); nothing while the place
// has not changed, and nothing at all while the category is off.
TEST(ControlPlaces, LogsEachChangeOfWhereANamedControlCanBePressed)
{
    QWidget window;
    window.setGeometry(100, 200, 300, 200);
    auto* layout = new QVBoxLayout(&window);
    auto* save = new QPushButton(QStringLiteral("&Save Frame"), &window);
    auto* file = new QLineEdit(&window);
    file->setObjectName(QStringLiteral("txtFile"));
    layout->addWidget(save);
    layout->addWidget(file);
    layout->addWidget(new QComboBox(&window)); // unnamed: never logged

    const QtMessageHandler previous = qInstallMessageHandler(keepPlaceLines);
    logControlPlaces(); // off: installs nothing
    window.show();
    EXPECT_EQ(settle(), QStringList());
    window.hide();
    settle();

    QLoggingCategory::setFilterRules(QStringLiteral("lumora.ui.places.debug=true"));
    logControlPlaces();
    window.show();
    QStringList lines = settle();
    EXPECT_EQ(lines, (QStringList{at(*save, "Save Frame"), at(*file, "txtFile")}));
    EXPECT_EQ(settle(), QStringList());

    save->setEnabled(false);
    EXPECT_EQ(settle(), QStringList{"Save Frame gone"});
    save->setEnabled(true);
    lines = settle();
    EXPECT_EQ(lines, QStringList{at(*save, "Save Frame")});

    save->setText(QStringLiteral("&Resume")); // named by its text: the old name is gone
    lines = settle();
    EXPECT_EQ(lines, (QStringList{"Save Frame gone", at(*save, "Resume")}));
    save->setText(QStringLiteral("&Save Frame"));
    lines = settle();
    EXPECT_EQ(lines, (QStringList{"Resume gone", at(*save, "Save Frame")}));

    window.move(400, 300); // the controls move with their window
    lines = settle();
    EXPECT_EQ(lines, (QStringList{at(*save, "Save Frame"), at(*file, "txtFile")}));
    file->hide(); // the others may take the room it leaves
    lines = settle();
    EXPECT_TRUE(lines.removeOne(QStringLiteral("txtFile gone"))) << lines.join(QLatin1Char('\n')).toStdString();
    for (const QString& line : lines)
        EXPECT_EQ(line, at(*save, "Save Frame"));
    placeLines().clear();
    delete save;
    EXPECT_EQ(placeLines(), QStringList{"Save Frame gone"});

    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
}

// A menu bar's items stand where they are drawn; a pop-up menu's items only while it shows.
TEST(ControlPlaces, LogsMenuItemsWhileTheirMenuShows)
{
    QWidget window;
    window.setGeometry(100, 200, 300, 200);
    auto* bar = new QMenuBar(&window);
    QMenu* video = bar->addMenu(QStringLiteral("&Video"));
    video->setObjectName(QStringLiteral("mnuVideo")); // names its item in the menu bar
    bar->addMenu(QStringLiteral("&Help"));
    QAction* capture = video->addAction(QStringLiteral("Video Capture/Player"));
    capture->setObjectName(QStringLiteral("mnuCaptureVideoPlayer"));
    video->addSeparator();
    video->addAction(QStringLiteral("Convert"))->setEnabled(false);
    bar->adjustSize();

    const QtMessageHandler previous = qInstallMessageHandler(keepPlaceLines);
    QLoggingCategory::setFilterRules(QStringLiteral("lumora.ui.places.debug=true"));
    logControlPlaces();
    window.show();
    QStringList lines = settle();
    QStringList expected;
    for (QAction* item : bar->actions()) {
        const QPoint centre = bar->mapToGlobal(bar->actionGeometry(item).center());
        expected << QStringLiteral("%1 at %2 %3").arg(controlPlaceName(*item)).arg(centre.x()).arg(centre.y());
    }
    EXPECT_EQ(expected.size(), 2);
    EXPECT_TRUE(expected.value(0).startsWith(QStringLiteral("mnuVideo at ")));
    EXPECT_TRUE(expected.value(1).startsWith(QStringLiteral("Help at ")));
    EXPECT_EQ(lines, expected);

    video->popup(QPoint(150, 250));
    lines = settle();
    const QPoint captureAt = video->mapToGlobal(video->actionGeometry(capture).center());
    EXPECT_EQ(lines,
              QStringList{QStringLiteral("mnuCaptureVideoPlayer at %1 %2").arg(captureAt.x()).arg(captureAt.y())});
    video->hide();
    EXPECT_EQ(settle(), QStringList{"mnuCaptureVideoPlayer gone"});

    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
}
