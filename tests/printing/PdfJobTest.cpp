#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <optional>
#include <unistd.h>

#include "JobFixture.h"
#include "platform/imaging/SafeReplace.h"
#include "platform/jobs/Job.h"
#include "printing/engine/PageRunner.h"
#include "printing/engine/PrinterTarget.h"
#include "printing/engine/frmProgress.h"
#include "printing/launchers/PrintCommands.h"
#include "printing/layout/CellPlacement.h"
#include "support/PageMeasures.h"
#include "support/TinyFileSystem.h"

using namespace printing;

namespace {

struct Word
{
    int page;
    QRectF box; // points
    QString text;
};

// Words with their boxes as pdftotext -bbox reads them, pages counted from 0.
QList<Word> pdfWords(const QString& pdf)
{
    const QString html = QString::fromUtf8(runTool("pdftotext", {"-bbox", pdf, "-"}));
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<Word> words;
    const QStringList pages = html.split("<page ");
    for (int p = 1; p < pages.size(); ++p)
        for (auto m = word.globalMatch(pages[p]); m.hasNext();) {
            const auto w = m.next();
            const QPointF a(w.captured(1).toDouble(), w.captured(2).toDouble());
            words.append(
                {p - 1, QRectF(a, QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())), w.captured(5)});
        }
    return words;
}

QList<QImage> renderPages(const QString& pdf, const QString& prefix)
{
    runTool("pdftoppm", {"-r", "100", "-png", pdf, prefix});
    QList<QImage> pages;
    for (int i = 1; QFile::exists(QStringLiteral("%1-%2.png").arg(prefix).arg(i)); ++i)
        pages << QImage(QStringLiteral("%1-%2.png").arg(prefix).arg(i));
    return pages;
}

// The engine's own pictures for a job on the system printer, in pixels at 100 dpi.
QList<QRectF> expectedPictures(const PrintValues& v, int count)
{
    // Measured as the job measured it: on the printer writing a PDF.
    QPrinter& printer = SystemPrinter();
    const QPrinter::OutputFormat format = printer.outputFormat();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const auto restore = qScopeGuard([&] { printer.setOutputFormat(format); });
    PrinterTarget target(printer);
    target.setFont(target.initialFont());
    const LayoutTextHeights texts{float(target.textHeight("000000")), float(target.textHeight(v.headerText)),
                                  float(target.textHeight(v.footerText)), float(target.textHeight(v.copyrightText))};
    const GridRequest request{v.columns, v.rows, v.imageWidth, v.imageHeight, v.columnGap, v.rowGap, false};
    const PageLayout layout
        = LayOutPages(SizeGrid(request, target.metrics(), texts), request, count, target.metrics(), texts);
    // The paint engine puts the printable area at whole device pixels.
    const QPointF margin = printer.pageRect(QPrinter::DevicePixel).topLeft() / 6;
    QList<QRectF> rects;
    for (int i = 0; i < count; ++i) {
        const auto p = FitPicture(PlaceItem(layout, i, target.metrics()), 400.0f / 300.0f);
        rects << QRectF(margin.x() + p->x / 6, margin.y() + p->y / 6, p->width / 6.0, p->height / 6.0);
    }
    return rects;
}

// The same job drawn in one go on the system printer writing a PDF: sized as the job
// sizes it, every item's file read on this thread just before it is drawn.
void drawInOneGo(PrintValues v, const QStringList& photos, const QString& pdf)
{
    QPrinter& printer = SystemPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const auto restore = qScopeGuard([&] {
        printer.setOutputFileName({});
        printer.setOutputFormat(QPrinter::NativeFormat);
    });
    PrinterTarget target(printer);
    target.begin();
    target.setFont(target.initialFont());
    const LayoutTextHeights texts{float(target.textHeight("000000")), float(target.textHeight(v.headerText)),
                                  float(target.textHeight(v.footerText)), float(target.textHeight(v.copyrightText))};
    const GridRequest request{v.columns, v.rows, v.imageWidth, v.imageHeight, v.columnGap, v.rowGap, false};
    const PageLayout layout
        = LayOutPages(SizeGrid(request, target.metrics(), texts), request, photos.size(), target.metrics(), texts);
    PageRunner pages(target, v, layout, photos, {});
    while (const auto item = pages.next())
        pages.draw(*item, ReadPageItemFiles(*item, v));
    pages.finish();
}

frmProgress* progressWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<frmProgress*>(w))
            return progress;
    return nullptr;
}

void expectNear(const QRect& found, const QRectF& expected, const char* what)
{
    EXPECT_LE(qAbs(found.left() - expected.left()), 1.0) << what;
    EXPECT_LE(qAbs(found.top() - expected.top()), 1.0) << what;
    EXPECT_LE(qAbs(found.right() + 1 - expected.right()), 1.0) << what;
    EXPECT_LE(qAbs(found.bottom() + 1 - expected.bottom()), 1.0) << what;
}

class PdfJob : public JobFixture
{
};

TEST_F(PdfJob, SevenPhotosThreeByTwoOnLetterGiveTwoPagesWithTheComputedCells)
{
    const QStringList photos = writePhotos(7);
    ASSERT_TRUE(exiftoolWrite(photos[0], {"-ImageDescription=place = Rome", "-DateTimeOriginal=2003:07:04 15:05:09"}));
    PrintValues v = threeByTwo();
    v.captionKind = 2;
    v.captionText = "Place";
    v.captionOn = true;
    v.caption2Kind = 5;
    const QString pdf = dir.filePath("sheet.pdf");
    files.answers = {pdf};
    openSetup(photos, v)->print();
    ASSERT_TRUE(jobEnded());

    ASSERT_TRUE(QFile::exists(pdf)) << boxes.texts.join("|").toStdString();
    EXPECT_EQ(files.requests,
              QStringList{"save|Print to PDF File|" + QDir::home().filePath("Print.pdf") + "|PDF File (*.pdf *.PDF)"});
    EXPECT_EQ(boxes.texts,
              QStringList{"No printer is set up: the pages were printed to the PDF file \"" + pdf + "\"."});
    bool ok = false;
    runTool("qpdf", {"--check", pdf}, &ok);
    EXPECT_TRUE(ok);
    const QString info = QString::fromUtf8(runTool("pdfinfo", {pdf}));
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains("612 x 792 pts (letter)")) << info.toStdString();

    const QList<QImage> pages = renderPages(pdf, dir.filePath("page"));
    ASSERT_EQ(pages.size(), 2);
    const QList<QRectF> expected = expectedPictures(v, 7);
    for (int i = 0; i < 7; ++i)
        expectNear(testkit::ColourBox(pages[i / 6], fixtureColours()[i]), expected[i], qPrintable(QString::number(i)));
    EXPECT_TRUE(testkit::ColourBox(pages[1], fixtureColours()[0]).isNull());

    const QList<Word> words = pdfWords(pdf);
    for (int page = 0; page < 2; ++page) {
        QRectF line;
        QStringList texts;
        for (const Word& w : words)
            if (w.page == page && w.box.top() > 700) {
                line |= w.box;
                texts << w.text;
            }
        EXPECT_EQ(texts.join(' '), QStringLiteral("Page %1 of 2").arg(page + 1));
        EXPECT_NEAR(line.center().x(), 306, 1.0);
        EXPECT_NEAR(line.bottom(), SystemPrinter().pageLayout().paintRect(QPageLayout::Point).bottom(), 3.0);
    }
    const QString text = QString::fromUtf8(runTool("pdftotext", {"-layout", pdf, "-"}));
    EXPECT_EQ(text.count("Place = Rome"), 1);
    // Text extraction folds the two blanks before the hour; the caption itself is pinned
    // in the engine tests.
    EXPECT_TRUE(text.contains(QRegularExpression("Jul 04,2003 +3:05:09 PM"))) << text.toStdString();
}

TEST_F(PdfJob, FileNameAndKeywordCaptionsComeFromThePhoto)
{
    const QString photo = writeSolidPhoto(QDir(dir.path()), 2, "Harbour view.jpg");
    ASSERT_TRUE(exiftoolWrite(photo, {"-ImageDescription=Who = Ann\r\nPlace = Genoa"}));
    PrintValues v = threeByTwo();
    v.captionKind = 3;
    v.caption2Kind = 1;
    v.caption2Text = "place";
    v.caption2On = true;
    const QString pdf = dir.filePath("names.pdf");
    files.answers = {pdf};
    openSetup({photo}, v)->print();
    ASSERT_TRUE(jobEnded());
    const QString text = QString::fromUtf8(runTool("pdftotext", {"-layout", pdf, "-"}));
    EXPECT_TRUE(text.contains("Harbour view.jpg")) << text.toStdString();
    EXPECT_TRUE(text.contains("Genoa")) << text.toStdString();
    EXPECT_TRUE(text.contains("Page 1 of 1"));
}

// A photo gone by the time its turn comes ends the job with the error report; the PDF keeps
// the pages before it, and the report's last line says so, whether the PDF was the printer
// dialog's output or the file chosen because no printer is set up.
TEST_F(PdfJob, AMissingPhotoGivesTheErrorReportAndKeepsThePagesBeforeIt)
{
    struct Case
    {
        const char* what;
        bool printersOwnPdf;
        const char* said;
    };
    for (const Case& c : {Case{"no printer is set up", false, "No printer is set up: the PDF file"},
                          Case{"the printer writes a PDF", true, "The PDF file"}}) {
        SCOPED_TRACE(c.what);
        boxes.texts.clear();
        boxes.titles.clear();
        boxes.icons.clear();
        QStringList photos = writePhotos(6);
        photos << dir.filePath("gone.jpg") << writeSolidPhoto(QDir(dir.path()), 7);
        const QString pdf = dir.filePath(QStringLiteral("broken-%1.pdf").arg(int(c.printersOwnPdf)));
        QPrinter& printer = SystemPrinter();
        if (c.printersOwnPdf) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        } else {
            files.answers = {pdf};
        }
        openSetup(photos, threeByTwo())->print();
        ASSERT_TRUE(jobEnded());
        printer.setOutputFileName({});
        printer.setOutputFormat(QPrinter::NativeFormat);

        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.titles.at(0), "Status");
        EXPECT_EQ(boxes.icons.at(0), platform::BoxIcon::Critical);
        EXPECT_TRUE(boxes.texts.at(0).startsWith("There was an error during printing\r\nError number:       53\r\n"
                                                 "Error description:  File not found\r\n"))
            << boxes.texts.at(0).toStdString();
        EXPECT_TRUE(boxes.texts.at(0).contains("\r\nPlease report this error to Technical Support "));
        EXPECT_TRUE(boxes.texts.at(0).endsWith(
            QStringLiteral("\r\n%1 \"%2\" holds only the pages printed before the error.").arg(c.said, pdf)))
            << boxes.texts.at(0).toStdString();
        bool ok = false;
        runTool("qpdf", {"--check", pdf}, &ok);
        EXPECT_TRUE(ok);
        const QList<QImage> pages = renderPages(pdf, pdf + "-page");
        ASSERT_EQ(pages.size(), 2); // the full first sheet and the one the error cut short
        const QList<QRectF> expected = expectedPictures(threeByTwo(), 6);
        for (int i = 0; i < 6; ++i)
            expectNear(testkit::ColourBox(pages[0], fixtureColours()[i]), expected[i], qPrintable(QString::number(i)));
        EXPECT_TRUE(testkit::ColourBox(pages[1], fixtureColours()[7]).isNull());
    }
}

TEST_F(PdfJob, NoPrinterAndNoFileChosenSaysNothingWasPrinted)
{
    openSetup(writePhotos(1), threeByTwo())->print();
    EXPECT_FALSE(IsPrintJobRunning()); // ended at its start
    EXPECT_EQ(files.requests.size(), 1);
    EXPECT_EQ(boxes.texts, QStringList{"No printer is set up and no PDF file was chosen: nothing was printed."});
}

TEST_F(PdfJob, APrinterThatWillNotOpenGivesTheErrorReportAndLeavesTheFileAlone)
{
    // A PDF destination that cannot be opened: a folder.
    QPrinter& printer = SystemPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.path());
    openSetup(writePhotos(1), threeByTwo())->print();
    EXPECT_FALSE(IsPrintJobRunning());
    printer.setOutputFileName({});
    printer.setOutputFormat(QPrinter::NativeFormat);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.at(0).contains("Error number:       482\r\n")) << boxes.texts.at(0).toStdString();
    EXPECT_TRUE(files.requests.isEmpty());
}

TEST_F(PdfJob, TooWideAGapSaysTheColumnsAreTooManyAndPrintsNothing)
{
    PrintValues v = threeByTwo();
    v.columnGap = 9;
    const QString pdf = dir.filePath("none.pdf");
    files.answers = {pdf};
    openSetup(writePhotos(1), v)->print();
    EXPECT_FALSE(IsPrintJobRunning());
    ASSERT_FALSE(boxes.texts.isEmpty());
    EXPECT_EQ(boxes.texts.at(0), "This number of columns is too high, choose a smaller value and try again.");
    EXPECT_EQ(boxes.icons.at(0), platform::BoxIcon::Critical);
}

TEST_F(PdfJob, ThePagesAreThoseOfTheLoopDrawnInOneGoWhileTheEventLoopRuns)
{
    const QStringList photos = writePhotos(13);
    ASSERT_TRUE(exiftoolWrite(photos[4], {"-ImageDescription=Place = Genoa"}));
    PrintValues v = threeByTwo();
    v.captionKind = 3;
    v.caption2Kind = 1;
    v.caption2Text = "place";
    v.caption2On = true;
    v.headerText = "Harbour";
    v.showHeader = true;
    const QString pdf = dir.filePath("job.pdf");
    files.answers = {pdf};

    // A timer of the window's thread, and what it saw each time it fired.
    QList<int> itemsSeen;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (const frmProgress* progress = progressWindow(); progress && IsPrintJobRunning())
            itemsSeen << progress->ProgressBar1()->value();
    });
    tick.start();
    PrintJobResult result;
    frmPrint::lstTiffs().setItems(photos);
    ASSERT_TRUE(RunPrint(v, frmPrint::lstTiffs(), [&](const PrintJobResult& r) { result = r; }));
    EXPECT_TRUE(IsPrintJobRunning()); // the pages come after the command returned
    ASSERT_TRUE(jobEnded());
    tick.stop();
    EXPECT_TRUE(result.ran);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.pdfFile, pdf);
    EXPECT_GT(result.imageWidth, 0);
    EXPECT_EQ(result.reserved14, 20);
    // The loop came round between the items: the timer saw the job at several item counts
    // (not every one: a photo read faster than the loop comes round is drawn first).
    itemsSeen.removeAll(-1); // before the bar had its range
    EXPECT_GE(QSet<int>(itemsSeen.begin(), itemsSeen.end()).size(), 4) << itemsSeen.size();

    const QString straight = dir.filePath("straight.pdf");
    drawInOneGo(v, photos, straight);
    const QList<QImage> pages = renderPages(pdf, dir.filePath("job"));
    const QList<QImage> expected = renderPages(straight, dir.filePath("straight"));
    ASSERT_EQ(pages.size(), 3);
    ASSERT_EQ(expected.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pages[i] == expected[i]) << "page " << i + 1;
    EXPECT_EQ(runTool("pdftotext", {"-layout", pdf, "-"}), runTool("pdftotext", {"-layout", straight, "-"}));
}

TEST_F(PdfJob, EscInTheProgressWindowStopsAfterTheItemInHandAndKeepsItsPages)
{
    const QStringList photos = writePhotos(13);
    const QString pdf = dir.filePath("stopped.pdf");
    files.answers = {pdf};
    PrintJobResult result;
    frmPrint::lstTiffs().setItems(photos);
    ASSERT_TRUE(RunPrint(threeByTwo(), frmPrint::lstTiffs(), [&](const PrintJobResult& r) { result = r; }));
    frmProgress* progress = progressWindow();
    ASSERT_TRUE(progress);
    // Esc once the first item of page 2 is drawn.
    QObject::connect(progress->ProgressBar1(), &QProgressBar::valueChanged, progress, [progress](int items) {
        if (items == 7)
            QTest::keyClick(progress, Qt::Key_Escape);
    });
    ASSERT_TRUE(jobEnded());
    EXPECT_TRUE(result.ran);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(boxes.texts,
              QStringList{"No printer is set up: the job was stopped, and the pages printed before it "
                          "are in the PDF file \""
                          + pdf + "\"."});
    EXPECT_FALSE(progressWindow() && progressWindow()->isVisible());
    bool ok = false;
    runTool("qpdf", {"--check", pdf}, &ok);
    EXPECT_TRUE(ok);
    const QList<QImage> pages = renderPages(pdf, dir.filePath("stopped"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_FALSE(testkit::ColourBox(pages[1], fixtureColours()[6]).isNull());
    EXPECT_TRUE(testkit::ColourBox(pages[1], fixtureColours()[7]).isNull());
    // Stopped before its end: page 2 never got its page-end block.
    const QString text = QString::fromUtf8(runTool("pdftotext", {"-layout", pdf, "-"}));
    EXPECT_TRUE(text.contains("Page 1 of 3"));
    EXPECT_FALSE(text.contains("Page 2 of 3"));
}

// The bytes this thread alone has handed to write() so far, as the kernel counts them;
// nothing where the kernel keeps no count per thread.
std::optional<qint64> bytesThisThreadWrote()
{
    QFile io(QStringLiteral("/proc/self/task/%1/io").arg(gettid()));
    if (!io.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    return std::nullopt;
}

// The PDF engine writes each picture into the file as it is drawn and the rest as pages
// and the document end: whichever thread draws writes the file. The window's thread
// writes none of it, so it never waited on the engine's drawing.
TEST_F(PdfJob, TheWindowsThreadWritesNoneOfThePdfWhileTheJobDrawsIt)
{
    const QStringList photos = writePhotos(13);
    const QString pdf = dir.filePath("drawn elsewhere.pdf");
    files.answers = {pdf};
    frmPrint::lstTiffs().setItems(photos);
    const std::optional<qint64> before = bytesThisThreadWrote();
    if (!before)
        GTEST_SKIP() << "this kernel keeps no count of a thread's writes";
    ASSERT_TRUE(RunPrint(threeByTwo(), frmPrint::lstTiffs()));
    ASSERT_TRUE(jobEnded());
    const qint64 written = *bytesThisThreadWrote() - *before;
    const qint64 size = QFileInfo(pdf).size();
    ASSERT_GT(size, 10000) << boxes.texts.join('|').toStdString();
    EXPECT_LT(written, size / 10) << "the window's thread wrote " << written << " bytes of a PDF of " << size;
}

// What a job left in its folder beside the PDF: hidden temporaries named after it.
QStringList temporariesBeside(const QString& pdf)
{
    const QFileInfo info(pdf);
    return info.dir().entryList({"." + info.fileName() + ".*"}, QDir::Files | QDir::Hidden);
}

// The program quits while the job prints (its main window closed, a termination signal):
// the application's event loop ends. The file chosen is as it was, or not there.
TEST_F(PdfJob, QuittingMidJobKeepsTheOldPdfOrLeavesNone)
{
    const QStringList photos = writePhotos(13);
    const QByteArray old = "%PDF-1.4\n% the user's own document\n";
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "over an existing PDF" : "under a new name");
        const QString pdf = dir.filePath(existing ? "kept.pdf" : "new.pdf");
        if (existing) {
            QFile file(pdf);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        files.answers = {pdf};
        frmPrint::lstTiffs().setItems(photos);
        PrintJobResult result;
        ASSERT_TRUE(RunPrint(threeByTwo(), frmPrint::lstTiffs(), [&](const PrintJobResult& r) { result = r; }));
        frmProgress* progress = progressWindow();
        ASSERT_TRUE(progress);
        bool quitMidJob = false;
        QObject::connect(progress->ProgressBar1(), &QProgressBar::valueChanged, progress, [&](int items) {
            if (items == 7) {
                quitMidJob = true;
                QCoreApplication::exit(0);
            }
        });
        QTimer bound; // a job that never got there ends the loop too, and the test fails
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        bound.start(60000);
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_TRUE(quitMidJob);
        EXPECT_FALSE(IsPrintJobRunning());
        EXPECT_TRUE(result.ran);
        EXPECT_TRUE(result.pdfFile.isEmpty());                                     // none was put in place
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString(); // nobody would see a box
        if (existing) {
            QFile file(pdf);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), old);
        } else {
            EXPECT_FALSE(QFile::exists(pdf));
        }
        EXPECT_EQ(temporariesBeside(pdf), QStringList());
    }
}

// A run that was killed left its temporary beside the PDF; the next print to that place
// removes it, and nothing else: not another file's temporary, not a file of the user's, not
// one a running writer still holds.
TEST_F(PdfJob, TheNextPrintRemovesTheTemporaryAKilledRunLeftAndOnlyThat)
{
    const QString pdf = dir.filePath("sheet.pdf");
    const QStringList others{".other.pdf.Ab12Cd.tmp", ".sheet.pdf.notes.txt", ".sheet.pdf.Ab12Cd.tmp.keep",
                             "sheet.pdf.Ab12Cd.tmp"};
    for (const QString& name : others + QStringList{".sheet.pdf.Zz09aB.tmp"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left over");
    }
    // One a writer in another run is still writing: it holds it.
    platform::imaging::SafeReplace running(pdf, platform::imaging::SafeReplace::Temporary::Named);
    ASSERT_TRUE(running.isValid());
    const QString runningName = QFileInfo(running.tempPath()).fileName();

    files.answers = {pdf};
    openSetup(writePhotos(1), threeByTwo())->print();
    ASSERT_TRUE(jobEnded());
    ASSERT_TRUE(QFile::exists(pdf)) << boxes.texts.join('|').toStdString();
    QStringList left = temporariesBeside(pdf);
    QStringList expected{".sheet.pdf.Ab12Cd.tmp.keep", runningName, ".sheet.pdf.notes.txt"};
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    for (const QString& name : others)
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();
}

// A PDF printed onto a disk that fills up, both ways a printer job writes one: the print
// dialog's file and the file asked for when no printer is set up. The old file stays whole,
// no temporary is left, and the box says why.
TEST_F(PdfJob, AFullDiskKeepsTheOldPdfAndSaysWhy)
{
    const QStringList photos = writePhotos(13);
    const QString small = dir.filePath("small");
    ASSERT_TRUE(QDir().mkpath(small));
    const QString pdf = small + "/sheet.pdf";
    const QByteArray old = "%PDF-1.4\n% the user's own document\n" + QByteArray(8000, 'x');
    // The child that sees the small file system has none of this process's threads: the
    // pools let theirs go first, and make new ones there.
    platform::jobs::stopAll();
    QThreadPool::globalInstance()->waitForDone();
    for (const bool fromDialog : {true, false}) {
        SCOPED_TRACE(fromDialog ? "the print dialog's PDF file" : "the PDF file asked for without a printer");
        const auto report = OnATinyFileSystem(
            small,
            [&] {
                QFile file(pdf);
                if (!file.open(QIODevice::WriteOnly) || file.write(old) != old.size())
                    return QStringLiteral("could not write the old file");
                file.close();
                QPrinter& printer = SystemPrinter();
                if (fromDialog) {
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(pdf);
                } else {
                    files.answers = {pdf};
                }
                frmPrint::lstTiffs().setItems(photos);
                if (!RunPrint(threeByTwo(), frmPrint::lstTiffs()) || !jobEnded())
                    return QStringLiteral("the job did not run to its end");
                QFile after(pdf);
                const bool same = after.open(QIODevice::ReadOnly) && after.readAll() == old;
                return QStringList{same ? "old file whole" : "old file changed", temporariesBeside(pdf).join(','),
                                   boxes.texts.join('|'), QString::number(int(boxes.icons.value(0)))}
                    .join('\n');
            },
            40);
        if (!report)
            GTEST_SKIP() << "this machine does not let a test mount a small file system";
        const QStringList lines = report->split('\n');
        ASSERT_EQ(lines.size(), 4) << report->toStdString();
        EXPECT_EQ(lines[0], "old file whole");
        EXPECT_EQ(lines[1], "");
        EXPECT_TRUE(lines[2].contains("\"" + pdf + "\" could not be written")) << lines[2].toStdString();
        EXPECT_TRUE(lines[2].contains("the disk is full")) << lines[2].toStdString();
        EXPECT_EQ(lines[3], QString::number(int(platform::BoxIcon::Critical)));
    }
}

} // namespace
