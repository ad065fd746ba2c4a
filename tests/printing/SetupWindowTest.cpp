/*
 * Drives the two setup windows as a user would, through their widgets, menu handlers and print
 * commands, with message boxes, file dialogs and the printer dialog replaced by scripted ones that
 * give prepared answers and record what was asked. Both windows fill one shared print list, and
 * many tests turn on who fills it and when: at opening, before printing, but not when a running
 * job causes a refusal. A started job goes on from the event loop, so tests wait for it with
 * qWaitFor.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <thread>

#include "PrintFixtures.h"
#include "photoset/PhotoSources.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "printing/engine/PrintImages.h"
#include "printing/engine/PrinterSetup.h"
#include "printing/engine/frmProgress.h"
#include "printing/list/PrintList.h"
#include "printing/setup/SetupLaunchers.h"
#include "printing/setup/SetupSettings.h"
#include "printing/setup/SetupWidgets.h"
#include "printing/setup/frmOptions.h"
#include "printing/setup/frmOptionsSingle.h"
#include "support/SilentPipe.h"

using namespace printing;

namespace {

// Stands in for the program's photo sources with plain lists that a test sets directly. The listed
// files have to be set before a setup is created, because the window reads them while opening.
class FolderSources : public photoset::PhotoSources
{
public:
    QStringList listedFiles() const override { return listed; }
    QStringList selectedFiles() const override { return {}; }
    QStringList albumFiles() const override { return album; }
    QStringList listed;
    QStringList album;
};

class SetupWindow : public ::testing::Test
{
protected:
    PrintSetupServices services()
    {
        PrintSetupServices s;
        s.settings = &store;
        // Asked each time it is needed, so a test can change currentFile while a window is open,
        // as the OpenSettings tests do. The functions hold a pointer to the fixture, so the
        // windows must not outlive it.
        s.currentFile = [this] { return currentFile; };
        s.currentFolder = [this] { return dir.path(); };
        s.handOffPath = dir.filePath("VUzuvudu2Zizar.jpg");
        s.sources = &sources;
        // Writes into the same album list that the sources hand out, so a replaced album is at
        // once the one the setup reads.
        s.replaceAlbum = [this](const QStringList& paths) { sources.album = paths; };
        return s;
    }
    template <class W> W* child(QWidget* window, const char* name)
    {
        W* found = window->findChild<W*>(QLatin1String(name));
        // A missing widget is reported by name. ASSERT cannot be used here, because the function
        // returns a value.
        EXPECT_TRUE(found) << name;
        return found;
    }

    QTemporaryDir dir;
    platform::SettingsStore store{dir.filePath("Lumora Explorer.ini")};
    FolderSources sources;
    QString currentFile = "/photos/beach.jpg";
    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedFileDialogs dialogs;
    ScriptedPrinterSetup printers;
};

TEST_F(SetupWindow, SingleImageOpensOnItsDefaultsWithTheHandOffFile)
{
    frmOptionsSingle setup(services());
    EXPECT_EQ(setup.windowTitle(), "Single-Image Print Setup");
    EXPECT_TRUE(child<QRadioButton>(&setup, "optImgSize(0)")->isChecked());
    // Option 0 is a fixed size, so the width field is locked but still shows its stored value.
    EXPECT_FALSE(child<QLineEdit>(&setup, "txtImgWidth")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(&setup, "txtImgWidth")->text(), "4.5");
    EXPECT_EQ(child<QComboBox>(&setup, "cboPaperSize")->currentText(), "Letter, 8.5 X 11 in.");
    EXPECT_EQ(child<QComboBox>(&setup, "cboCaptionPoint")->currentText(), "10");
    EXPECT_TRUE(child<QRadioButton>(&setup, "optCaptionType2(4)")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(&setup, "txtCaption")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(&setup, "txtFooter")->text(), "File: /photos/beach.jpg");
    // The file itself is never written in this test; its path alone goes into the list.
    EXPECT_EQ(frmPrint::lstTiffs().items(), QStringList{dir.filePath("VUzuvudu2Zizar.jpg")});
}

TEST_F(SetupWindow, MultiImageOpensOnItsDefaultsWithThePrintablePhotoSet)
{
    sources.listed = {"/p/a.jpg", "/p/b.ly2", "/p/c.IFL", "/p/d.jpg", "/p/e.jpg"};
    frmOptions setup(services());
    EXPECT_TRUE(child<QRadioButton>(&setup, "optMIS(0)")->isChecked());
    EXPECT_FALSE(child<QWidget>(&setup, "fraColumns")->isHidden());
    EXPECT_TRUE(child<QWidget>(&setup, "fraDimensions")->isHidden());
    EXPECT_EQ(child<QLineEdit>(&setup, "txtNumOfCols")->text(), "5");
    EXPECT_TRUE(child<QRadioButton>(&setup, "optCurrentDir")->isChecked());
    // The total counts all five listed files, while the print list below holds only the three that
    // can be printed, without the .ly2 and .IFL files.
    EXPECT_EQ(child<QLineEdit>(&setup, "txtTotalFiles")->text(), "5");
    EXPECT_EQ(frmPrint::lstTiffs().items(), (QStringList{"/p/a.jpg", "/p/d.jpg", "/p/e.jpg"}));
    EXPECT_TRUE(child<QRadioButton>(&setup, "optCaptionType(3)")->isChecked());
    EXPECT_EQ(child<QComboBox>(&setup, "cboFontType")->currentText(), "Times New Roman");
}

TEST_F(SetupWindow, EveryControlChangedComesBackAfterClosingWithTheExactKeys)
{
    // Created with new so that the window can be closed and deleted in the middle of the test.
    // Closing saves the controls, and the store is examined after that.
    auto* setup = new frmOptions(services());
    setup->show();
    MultiSetupControls c = setup->controls();
    c.setMIS(1, true);
    c.setSelect(1, true);
    c.source.setValue(2, true);
    c.txtColOffset = "0.3";
    c.txtImgWidth = "2";
    c.txtNumOfCols = "4";
    c.cboPaperSize = 12;
    c.cboOrientation = 1;
    c.txtCopies = "2";
    c.chkPageNumbers = 1;
    c.optCaptionType.setValue(0, true);
    c.txtCaption = "Caption";
    c.chkCaption = 1;
    c.optCaptionType2.setValue(5, true);
    c.cboCaptionFont.choose(5);
    // A point size that is typed and not picked has no place in the list. It must come back as
    // index -1.
    c.cboCaptionPoint.choose(-1);
    c.cboCaptionPoint.text = "11";
    c.chkCaptionBold = c.chkCaptionItalic = 1;
    c.chkHeader = c.chkHeader2 = c.chkFooter = c.chkCopyright = 1;
    c.header1.text = "H1";
    c.header2.text = "H2";
    c.footer1.entries = {"f1", "f0"};
    c.footer2.text = "F2";
    c.cboFontType.choose(0);
    c.cboFontPoint.choose(6);
    c.chkBold = c.chkItalic = 1;
    setup->setControls(c);
    // Read back from the widgets before closing, so that the comparison further down is with what
    // the window really showed.
    const MultiSetupControls shown = setup->controls();
    setup->close();
    delete setup;
    EXPECT_EQ(store.get("PrinterSetup", "chkPageNumbers.Value"), "1");
    // Key names are case-sensitive here: the value is stored under "Value", and nothing may appear
    // under "value".
    EXPECT_EQ(store.get("PrinterSetup", "chkPageNumbers.value", "absent"), "absent");
    // Places count from 0, so Text1 holds the second entry, f0.
    EXPECT_EQ(store.get("PrinterSetup", "cboFooter.Text1"), "f0");
    EXPECT_EQ(store.get("PrinterSetup", "optSelect.Item(0)"), "False");
    QFile ini(store.filePath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    // The file may hold a key as it is or percent-encoded, and either form passes. For example,
    // optSelect.Item(0) becomes optSelect.Item%280%29, with the dot left as it is.
    for (const QString& key : PrinterSetupKeys())
        EXPECT_TRUE(text.contains(key.toUtf8() + "=") || text.contains(QUrl::toPercentEncoding(key, "., ") + "="))
            << key.toStdString();

    frmOptions reopened(services());
    const MultiSetupControls back = reopened.controls();
    EXPECT_EQ(back.optMIS.chosen, 1);
    EXPECT_EQ(back.optSelect.chosen, 1);
    EXPECT_EQ(back.source.chosen, 2);
    EXPECT_EQ(back.cboCaptionPoint.index, -1);
    EXPECT_EQ(back.footer1.entries, (QStringList{"f1", "f0"}));
    EXPECT_EQ(back.header2.text, "H2");
    EXPECT_TRUE(back.fraDimensionsVisible);
    EXPECT_FALSE(back.spacingVisible);
    // Looks at the check boxes themselves, since the stored states could be right while the
    // widgets were not updated.
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(reopened.form().headerChecks[n]->state(), 1);
    EXPECT_EQ(back.chkBold + back.chkItalic + back.chkCaptionBold + back.chkCaptionItalic, 4);
    EXPECT_EQ(back.txtCaption, "Caption");
    EXPECT_EQ(back.optCaptionType2.chosen, 5);
    EXPECT_EQ(back.cboFontPoint.text, "36");
    EXPECT_EQ(back.txtCopies, shown.txtCopies);
    EXPECT_EQ(back.cboPaperSize, 12);
}

TEST_F(SetupWindow, SingleImageControlsComeBackAndClosingDeletesTheHandOffFile)
{
    // A real file this time, so that its removal on closing can be seen.
    const QString handOff = writeSolidPhoto(QDir(dir.path()), 0, "VUzuvudu2Zizar.jpg");
    auto* setup = new frmOptionsSingle(services());
    SingleSetupControls c = setup->controls();
    c.optImgSize.setValue(3, true);
    c.txtImgWidth = "3.5";
    c.txtColOffset = "0.25";
    c.chkFooter = 1;
    c.header2.text = "Second";
    c.optCaptionType.setValue(1, true);
    c.chkCaption = 2;
    setup->setControls(c);
    setup->close();
    delete setup;
    EXPECT_FALSE(QFile::exists(handOff));
    frmOptionsSingle reopened(services());
    const SingleSetupControls back = reopened.controls();
    EXPECT_EQ(back.optImgSize.chosen, 3);
    // The typed width is kept although option 3 is a fixed size that does not use it.
    EXPECT_EQ(back.txtImgWidth, "3.5");
    EXPECT_EQ(back.txtColOffset, "0.25");
    EXPECT_EQ(back.chkFooter, 1);
    EXPECT_EQ(back.header2.text, "Second");
    EXPECT_EQ(back.optCaptionType.chosen, 1);
    EXPECT_EQ(back.chkCaption, 2);
    // The footer is made from the current file at opening.
    EXPECT_EQ(back.footer1.text, "File: /photos/beach.jpg");
}

TEST_F(SetupWindow, EnterKeepsAFooterInItsHistoryAndPressesNoButton)
{
    // One real photo is listed so that a print started by mistake would get as far as a dialog and
    // be noticed, instead of ending with the message that nothing is selected.
    sources.listed = {writeSolidPhoto(QDir(dir.path()), 1)};
    frmOptions setup(services());
    setup.show();
    auto* footer = child<ChoiceBox>(&setup, "cboFooter");
    footer->lineEdit()->setText("Holiday 2024");
    QTest::keyClick(footer->lineEdit(), Qt::Key_Return);
    // Enter moves the text into the history and empties the field. The second Enter below finds it
    // empty and adds nothing.
    EXPECT_EQ(footer->count(), 1);
    EXPECT_EQ(footer->itemText(0), "Holiday 2024");
    EXPECT_TRUE(footer->currentText().isEmpty());
    QTest::keyClick(footer->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(footer->count(), 1);
    auto* font = child<ChoiceBox>(&setup, "cboFontType");
    font->lineEdit()->selectAll();
    QTest::keyClicks(font->lineEdit(), "DejaVu Sans");
    QTest::keyClick(font->lineEdit(), Qt::Key_Return);
    // A font box treats Enter differently: the typed name stays in the field and is not added to
    // the nine entries, so no entry is chosen.
    EXPECT_EQ(font->count(), 9);
    EXPECT_EQ(font->currentIndex(), -1);
    EXPECT_EQ(font->currentText(), "DejaVu Sans");
    EXPECT_EQ(printers.shown, 0);
    EXPECT_TRUE(dialogs.requests.filter("|Print to PDF File|").isEmpty());
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(SetupWindow, FirstUseSavedAsTheGoldenFileAndReadBack)
{
    frmOptions setup(services());
    const QString saved = dir.filePath("first.ly2");
    // The scripted dialog takes its reply from this list, so the answer has to be set before the
    // handler runs.
    dialogs.answers = {saved};
    setup.mnuSaveSettings_Click(false);
    QFile file(saved), golden(QStringLiteral(LUMORA_TEST_DATA_DIR "/printing/first-use.ly2"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), golden.readAll());
    EXPECT_EQ(dialogs.requests.first(),
              "save|Save Print Settings File|" + dir.path() + "|Print Settings File (*.ly2 *.LY2)");

    const MultiSetupControls first = setup.controls();
    MultiSetupControls changed = first;
    changed.setMIS(1, true);
    changed.txtCopies = "7";
    changed.cboOrientation = 1;
    setup.setControls(changed);
    dialogs.answers = {saved};
    // The three changed controls must return to the values saved above, which shows that reading
    // overwrites what the window holds.
    setup.mnuOpenSettings_Click();
    const MultiSetupControls back = setup.controls();
    EXPECT_EQ(back.optMIS.chosen, 0);
    EXPECT_EQ(back.txtCopies, "1");
    EXPECT_EQ(back.cboOrientation, 0);
    EXPECT_TRUE(boxes.texts.isEmpty());

    // The name lacks the settings file's extension, so a message must appear and no file may be
    // made.
    dialogs.answers = {dir.filePath("no-extension.txt")};
    setup.mnuSaveSettings_Click(true);
    EXPECT_EQ(boxes.texts, QStringList{"Not a valid 'Print Settings File' Filename"});
    EXPECT_FALSE(QFile::exists(dir.filePath("no-extension.txt")));
}

TEST_F(SetupWindow, ASettingsFileWithPathsBecomesTheAlbumAndAShortOneIsReported)
{
    const QString photo = writeSolidPhoto(QDir(dir.path()), 2);
    sources.listed = {photo};
    frmOptions setup(services());
    const QString withFiles = dir.filePath("set.ly2");
    dialogs.answers = {withFiles};
    setup.mnuSaveSettings_Click(true);
    // Emptied after saving, so that the photo found in the album later can only have come from the
    // file.
    sources.album.clear();
    currentFile = withFiles;
    // Opens the current file without a dialog. Its paths replace the album, and the setup then
    // switches to the album as its photo set.
    setup.OpenSettings();
    EXPECT_EQ(sources.album, QStringList{photo});
    EXPECT_TRUE(child<QRadioButton>(&setup, "optSelectList")->isChecked());
    EXPECT_EQ(frmPrint::lstTiffs().items(), QStringList{photo});

    QFile shortFile(dir.filePath("short.ly2"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write("False\r\nTrue\r\n0.4\r\n");
    // Closing writes out the buffered bytes, without which the setup could find an empty file.
    shortFile.close();
    dialogs.answers = {shortFile.fileName()};
    setup.mnuOpenSettings_Click();
    EXPECT_EQ(setup.controls().optMIS.chosen, 1);
    EXPECT_EQ(setup.controls().txtColOffset, "0.4");
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("line 3 only")) << boxes.texts[0].toStdString();
}

// A pipe given as a print settings file is refused with a message before it is opened:
// the window's thread, which reads the file, never waits for a writer. (A watchdog lets a
// reader waiting on the pipe go, so that the check fails instead of hanging.)
TEST_F(SetupWindow, APipeAsASettingsFileIsRefusedBeforeItIsOpened)
{
    const QString path = dir.filePath("slow.ly2");
    testkit::SilentPipe pipe(path);
    ASSERT_TRUE(pipe.made());
    frmOptions setup(services());
    const MultiSetupControls before = setup.controls();
    // Written by the test's thread and read by the watchdog, hence atomic.
    std::atomic<bool> returned{false};
    // The watchdog waits up to 100 times 50 ms, about 5 seconds, before it lets the pipe go. It
    // then repeats the release until both reads are over, since either could be the one that
    // waits. No ASSERT may stand between here and the join: leaving the test with the thread still
    // joinable would end the program.
    std::thread watchdog([&] {
        for (int waited = 0; waited < 100 && !returned; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        while (!returned) {
            pipe.release();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    dialogs.answers = {path};
    setup.mnuOpenSettings_Click();
    currentFile = path;
    setup.OpenSettings();
    returned = true;
    watchdog.join();
    // Checked after the join, when the watchdog can no longer change the answer.
    EXPECT_FALSE(pipe.released()) << "the window's thread waited on the pipe";
    const QString refused
        = QStringLiteral(
              "The print settings file \"%1\" was read up to line 0 only. It is not a regular file (a pipe).")
              .arg(path);
    EXPECT_EQ(boxes.texts, QStringList({refused, refused}));
    EXPECT_EQ(setup.controls().txtColOffset, before.txtColOffset);
}

TEST_F(SetupWindow, NothingToPrintAndBadNumbersStopBeforeTheEngine)
{
    frmOptions setup(services());
    setup.print();
    EXPECT_EQ(boxes.texts, QStringList{"No Items Selected to Print"});
    EXPECT_EQ(boxes.titles, QStringList{"Lumora Explorer"});
    // The box shows no icon, and that is checked as part of how the message looks.
    EXPECT_EQ(boxes.icons, QList<platform::BoxIcon>{platform::BoxIcon::None});
    frmOptionsSingle single(services());
    // 0 copies is refused before the engine is called, so no job may be running at the end.
    single.findChild<QLineEdit*>("txtCopies")->setText("0");
    single.printPreview();
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(boxes.texts[1].contains("number of copies")) << boxes.texts[1].toStdString();
    EXPECT_FALSE(IsPrintJobRunning());
}

TEST_F(SetupWindow, EachSetupPrintsItsOwnPhotosWhateverTheOtherPutInTheList)
{
    frmOptions empty(services());
    // Opened second, so its hand-off picture is what the shared list holds when the empty setup
    // prints.
    frmOptionsSingle single(services());
    // The single-image setup's picture is in the shared list, yet the multi-image setup
    // has no photos of its own.
    empty.print();
    EXPECT_EQ(boxes.texts, QStringList{"No Items Selected to Print"});
    empty.close();

    // Set after the first multi-image setup was opened; only the new one picks these photos up.
    sources.listed = {"/p/a.jpg", "/p/b.jpg"};
    frmOptions multi(services());
    ASSERT_EQ(frmPrint::lstTiffs().items(), (QStringList{"/p/a.jpg", "/p/b.jpg"}));
    single.print(); // no printer and no PDF chosen: the run ends before a page
    // Print fills the list again with the setup's own photos before it asks for a printer or a
    // PDF, so the list has changed even though the run was given up.
    EXPECT_EQ(frmPrint::lstTiffs().items(), QStringList{dir.filePath("VUzuvudu2Zizar.jpg")});
    multi.print();
    EXPECT_EQ(frmPrint::lstTiffs().items(), (QStringList{"/p/a.jpg", "/p/b.jpg"}));
    // One request each from the single-image and the second multi-image setup. The empty one
    // stopped before any dialog.
    EXPECT_EQ(dialogs.requests.filter("|Print to PDF File|").size(), 2);
}

TEST_F(SetupWindow, PrintWhileAJobRunsIsRefusedBeforeTheJobsListIsTouched)
{
    QStringList photos;
    for (int i = 0; i < 3; ++i)
        photos << writeSolidPhoto(QDir(dir.path()), i);
    sources.listed = photos;
    frmOptions multi(services());
    // Opening this setup puts its own picture in the list, so the next call has to put the three
    // photos back before the job starts.
    frmOptionsSingle single(services());
    multi.printPreview();
    ASSERT_TRUE(IsPrintJobRunning()); // its pages follow from the event loop
    EXPECT_EQ(frmPrint::lstTiffs().items(), photos);
    single.print();
    EXPECT_EQ(boxes.texts, QStringList{"A print job is still running; press Esc in its Progress window to stop it."});
    EXPECT_EQ(frmPrint::lstTiffs().items(), photos); // the running job still reads it
    // Waits while events are handled, for up to two minutes. The job makes its pages in the event
    // loop, so a plain sleep would never let it finish.
    EXPECT_TRUE(QTest::qWaitFor([] { return !IsPrintJobRunning(); }, 120000));
    EXPECT_EQ(boxes.texts.size(), 1);
    // The preview stays open after its job, and the test has to remove it. topLevelWidgets returns
    // a list of its own, so deleting a window does not disturb the loop.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "frmPreview")
            delete window;
}

TEST_F(SetupWindow, PrintSetupWhileAJobPrintsIsRefusedAndLeavesItsPrinterAlone)
{
    sources.listed = {writeSolidPhoto(QDir(dir.path()), 0), writeSolidPhoto(QDir(dir.path()), 1)};
    frmOptions multi(services());
    dialogs.answers = {dir.filePath("printing.pdf")};
    multi.print();
    ASSERT_TRUE(IsPrintJobRunning());
    // Taken after the job has started, so that only a dialog opened by the refused call could
    // raise the count.
    const int shown = printers.shown; // the job's own printer dialog
    multi.printerSetup();
    EXPECT_EQ(printers.shown, shown);
    EXPECT_EQ(boxes.texts, QStringList{"A print job is still running; press Esc in its Progress window to stop it."});
    EXPECT_TRUE(QTest::qWaitFor([] { return !IsPrintJobRunning(); }, 120000));
    // The same call works once the job is over, so the refusal came from the job and not from the
    // setup.
    multi.printerSetup();
    EXPECT_EQ(printers.shown, shown + 1);
}

// Every way a setup refills the shared print list, each done while a job of nine photos
// prints two by two: the job prints the photos and pages it started with.
TEST_F(SetupWindow, RefillingThePrintListMidJobLeavesTheRunningJobItsPhotosAndPages)
{
    QStringList photos;
    for (int i = 0; i < 9; ++i)
        photos << writeSolidPhoto(QDir(dir.path()), i);
    const QString albumPhoto = writeSolidPhoto(QDir(dir.path()), 12, "album.jpg");
    const QString settingsFile = dir.filePath("album.ly2");
    {
        sources.listed = {albumPhoto};
        frmOptions saver(services());
        dialogs.answers = {settingsFile};
        saver.mnuSaveSettings_Click(true);
    }
    const struct
    {
        const char* how;
        std::function<void(frmOptions&)> refill;
    } refills[] = {
        {"photo set changed to the album",
         [&](frmOptions& setup) {
             sources.album = {albumPhoto};
             child<QRadioButton>(&setup, "optSelectList")->click();
         }},
        {"Open Print Settings with photos",
         [&](frmOptions& setup) {
             currentFile = settingsFile;
             setup.OpenSettings();
         }},
        {"the single-image setup opened", [&](frmOptions&) { frmOptionsSingle single(services()); }},
    };
    for (const auto& r : refills) {
        SCOPED_TRACE(r.how);
        // Set again in each round, because the settings file was made with another photo set and
        // one of the refills changes the current file.
        sources.listed = photos;
        currentFile = "/photos/beach.jpg";
        frmOptions setup(services());
        MultiSetupControls c = setup.controls();
        // Photo set, sizing choice and grid are all set here, so a round does not depend on what
        // an earlier window left in the store. Two columns and two rows put four photos on a page.
        c.source.setValue(0, true);
        c.setSelect(0, true);
        c.txtNumOfCols = "2";
        c.txtNumOfRows = "2";
        setup.setControls(c);
        const QString pdf = dir.filePath(QStringLiteral("refilled %1.pdf").arg(r.how));
        dialogs.answers = {pdf};
        bool refilled = false;
        setup.print();
        frmProgress* progress = nullptr;
        // The progress window belongs to the job and is found among the top-level windows; the
        // visible one is that of the job just started.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmProgress*>(window); p && p->isVisible())
                progress = p;
        ASSERT_TRUE(progress);
        QObject::connect(progress->ProgressBar1(), &QProgressBar::valueChanged, progress, [&](int items) {
            // The refill runs inside the job's own progress signal, after two of nine photos, so
            // seven are still to come. The flag is set first so that the refill happens only once.
            if (items == 2 && !refilled) {
                refilled = true;
                r.refill(setup);
            }
        });
        ASSERT_TRUE(QTest::qWaitFor([] { return !IsPrintJobRunning(); }, 120000));
        EXPECT_TRUE(refilled);
        // Without this check the test would also pass if a refill had stopped changing the list.
        EXPECT_NE(frmPrint::lstTiffs().items(), photos); // the refill did happen
        const QString info = QString::fromUtf8(runTool("pdfinfo", {pdf}));
        // Nine photos at four to a page give pages of 4, 4 and 1.
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
        // pdfimages lists two heading lines, then one line per picture.
        const QStringList images = QString::fromUtf8(runTool("pdfimages", {"-list", pdf})).trimmed().split('\n');
        EXPECT_EQ(images.size() - 2, 9) << images.join('\n').toStdString();
        const QString text = QString::fromUtf8(runTool("pdftotext", {"-layout", pdf, "-"}));
        // photo8.jpg is the ninth photo and is drawn long after the refill, so its name in the PDF
        // shows that the job kept its first list to the end.
        EXPECT_TRUE(text.contains("photo8.jpg")) << text.toStdString();
    }
}

} // namespace
