// File > Import > TWAIN > Select TWAIN Source through the program's SANE module, against
// SANE's own test backend, configured through a private SANE_CONFIG_DIR, and with no backend
// at all.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "browser/commands/ScannerSource.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/scanner/ModuleScanner.h"
#include "platform/ui/MessageBoxes.h"
#include "support/SaneConfig.h"

namespace {

using namespace browser::commands;

const QString kTitle = QStringLiteral("Lumora Explorer");
const QString kError = QStringLiteral("TWAIN Select Source Error");

// A chooser that records what it was offered and answers `answer`.
struct RecordingChooser
{
    explicit RecordingChooser(QString reply)
        : answer(std::move(reply))
    {
    }

    // The answer is read when the chooser is called, so a test can change it between two calls.
    QString answer;
    QStringList offered;
    QString preselected;
    // The count tells a chooser that was not called from one that was offered an empty list.
    int calls = 0;

    // The function returned holds a pointer to this object, so the object has to stay alive and in
    // place for as long as the function may be called.
    SourceChooser function()
    {
        return [this](QWidget*, const QStringList& sources, const QString& selected) {
            ++calls;
            offered = sources;
            preselected = selected;
            return answer;
        };
    }
};

TEST(ScannerSource, TestBackendSourcesAreOfferedAndTheChoiceSticks)
{
    // Declared before the scanner, so the private configuration is in place when the scanner is
    // built and outlives it, as locals are destroyed in reverse order.
    SaneConfig config("test\n");
    platform::scanner::ModuleScanner scanner;
    platform::ScriptedMessageBoxes boxes;
    RecordingChooser chooser{QStringLiteral("test:1")};

    SelectScannerSource(nullptr, scanner, kTitle, chooser.function());
    EXPECT_EQ(chooser.offered, (QStringList{QStringLiteral("test:0"), QStringLiteral("test:1")}));
    EXPECT_EQ(scanner.selectedSource(), QStringLiteral("test:1"));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('|')).toStdString();

    // The next choice starts at the one made; Cancel keeps it.
    chooser.answer.clear();
    SelectScannerSource(nullptr, scanner, kTitle, chooser.function());
    EXPECT_EQ(chooser.preselected, QStringLiteral("test:1"));
    EXPECT_EQ(scanner.selectedSource(), QStringLiteral("test:1"));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST(ScannerSource, NoBackendGivesTheErrorAndAsksNothing)
{
    SaneConfig config("");
    platform::scanner::ModuleScanner scanner;
    platform::ScriptedMessageBoxes boxes;
    RecordingChooser chooser{QStringLiteral("test:0")};

    SelectScannerSource(nullptr, scanner, kTitle, chooser.function());
    // With no source to offer, the error has to come before the chooser is reached, so it is not
    // called even once.
    EXPECT_EQ(chooser.calls, 0);
    EXPECT_EQ(boxes.titles, QStringList{kTitle});
    EXPECT_EQ(boxes.texts, QStringList{kError});
    EXPECT_TRUE(scanner.selectedSource().isEmpty());
}

TEST(ScannerSource, AChoiceThatIsNotPresentGivesTheError)
{
    SaneConfig config("test\n");
    platform::scanner::ModuleScanner scanner;
    platform::ScriptedMessageBoxes boxes;
    // The test backend offers test:0 and test:1, so this answer is outside the list the chooser
    // receives. It shows that the choice is checked after the chooser returns and not taken over
    // as it is.
    RecordingChooser chooser{QStringLiteral("test:7")};

    SelectScannerSource(nullptr, scanner, kTitle, chooser.function());
    EXPECT_EQ(boxes.texts, QStringList{kError});
    EXPECT_NE(scanner.selectedSource(), QStringLiteral("test:7"));
}

// The list dialog itself: it opens on the selected source and answers the one picked.
TEST(ScannerSource, ListDialogAnswersThePickedSource)
{
    const QStringList sources{QStringLiteral("test:0"), QStringLiteral("test:1")};
    platform::imaging::WidgetImageDialogs dialogs;
    QString shownFirst;
    // chooseSource blocks in the dialog's own event loop, so the code that operates the dialog
    // must be queued before the call. A zero timer fires once that loop is running, when the
    // dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The text is read before it is changed, since it holds the preselected source only until
        // setTextValue replaces it.
        shownFirst = dialog->textValue();
        dialog->setTextValue(QStringLiteral("test:0"));
        dialog->accept();
    });
    EXPECT_EQ(dialogs.chooseSource(nullptr, sources, QStringLiteral("test:1")), QStringLiteral("test:0"));
    EXPECT_EQ(shownFirst, QStringLiteral("test:1"));

    // A single shot fires once, so the second dialog needs a timer of its own. Closing it without
    // a pick must give a result that tests as false.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(dialogs.chooseSource(nullptr, sources, QString()));
}

} // namespace
