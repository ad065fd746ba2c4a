/*
 * Runs whole preview jobs with real windows and checks what they leave behind: captions, message
 * boxes, pixels and open windows. The job tests write photos, open a setup so that the shared
 * print list is filled, start a job, and let the event loop carry it on until jobEnded returns.
 * CaptionWatch lets a test act in the middle of a job, because the caption changes once when the
 * preview opens and once for each page. The last test starts no job and checks how the launchers
 * open the setups and fill the list.
 */
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>

#include "JobFixture.h"
#include "printing/engine/PrintImages.h"
#include "printing/launchers/PrintCommands.h"
#include "printing/layout/CellPlacement.h"
#include "printing/preview/CanvasTarget.h"
#include "printing/preview/frmPreview.h"

using namespace printing;

namespace {

// Calls back whenever a preview window's caption changes.
class CaptionWatch : public QObject
{
public:
    explicit CaptionWatch(std::function<void(QWidget*)> onChange)
        : m_onChange(std::move(onChange))
    {
        // A filter on the application object sees the events of widgets that do not exist yet, so
        // the watch can be set up before the job creates its preview window. QObject takes the
        // filter off again when the watch is destroyed.
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange && object->objectName() == "frmPreview") {
            auto* window = static_cast<QWidget*>(object);
            // The caption is stored before the callback runs, so a callback that reads
            // captions.size() counts the change it is called for: 1 for the opening caption, 2 for
            // page 1.
            captions << window->windowTitle();
            m_onChange(window);
        }
        // False passes the event on; returning true would keep the window from handling its own
        // caption change.
        return false;
    }
    QStringList captions;

private:
    std::function<void(QWidget*)> m_onChange;
};

QList<frmPreview*> previewWindows()
{
    QList<frmPreview*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<frmPreview*>(w))
            found << preview;
    return found;
}

class PreviewJob : public JobFixture
{
};

TEST_F(PreviewJob, AThreePageJobPagesThroughAndEndsShowingPageThree)
{
    // With six photos to a page, 13 photos make pages of 6, 6 and 1. Counted from 0, item 12 is
    // therefore alone on the third page.
    const QStringList photos = writePhotos(13);
    CaptionWatch watch([](QWidget*) {});
    openSetup(photos, threeByTwo())->printPreview();
    ASSERT_TRUE(jobEnded());

    EXPECT_EQ(watch.captions,
              (QStringList{"Print Preview       ", "Print Preview    Page 1 of 3", "Print Preview    Page 2 of 3",
                           "Print Preview    Page 3 of 3"}));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    const QList<frmPreview*> windows = previewWindows();
    ASSERT_EQ(windows.size(), 1);
    frmPreview* preview = windows.first();
    EXPECT_TRUE(preview->isVisible());

    // The last page holds item 12 in its first cell, where the engine put it.
    CanvasTarget canvas(preview->picPreview());
    canvas.setFont(canvas.initialFont());
    const float th = float(canvas.textHeight("000000"));
    const LayoutTextHeights texts{th, th, th, th};
    const PrintValues v = threeByTwo();
    const GridRequest request{v.columns, v.rows, 0, 0, v.columnGap, v.rowGap, false};
    // The test works out the layout again with the engine's own functions and the canvas's own
    // metrics, so the expected pixel positions follow the font and resolution in use instead of
    // being fixed numbers.
    const PageLayout layout
        = LayOutPages(SizeGrid(request, canvas.metrics(), texts), request, 13, canvas.metrics(), texts);
    const auto picture = FitPicture(PlaceItem(layout, 12, canvas.metrics()), 400.0f / 300.0f);
    ASSERT_TRUE(picture);
    const QImage& page = preview->picPreview()->page();
    const QPoint centre(int(picture->x + picture->width / 2), int(picture->y + picture->height / 2));
    EXPECT_EQ(page.pixelColor(centre).name(), fixtureColours()[12].name());
    // The second cell of the last page has no photo. A point just inside the place a photo would
    // take there must be white, which shows that nothing of page 2 was left behind.
    const auto first = FitPicture(PlaceItem(layout, 1, canvas.metrics()), 400.0f / 300.0f);
    EXPECT_EQ(page.pixelColor(int(first->x + first->width / 2), int(first->y + 2)), QColor(Qt::white));

    // The bars move the page: values are twips, 15 to a pixel.
    preview->HScroll1()->setValue(500);
    preview->VScroll1()->setValue(1500);
    // 500 / 15 is 33.3 and gives 33 whole pixels; 1500 / 15 gives 100. The page moves against the
    // bars, hence the minus signs.
    EXPECT_EQ(preview->picPreview()->pos(), QPoint(-33, -100));
}

TEST_F(PreviewJob, ASecondJobWhileOneRunsIsRefusedWithAMessage)
{
    const QStringList photos = writePhotos(13);
    // Starts as true so that the later check fails if the callback never made the second call.
    bool second = true;
    CaptionWatch watch([&](QWidget*) {
        if (watch.captions.size() == 2) // page 1 shows: the first job is composing
            second = RunPrintPreview(threeByTwo(), frmPrint::lstTiffs());
    });
    openSetup(photos, threeByTwo());
    PrintJobResult first;
    EXPECT_TRUE(RunPrintPreview(threeByTwo(), frmPrint::lstTiffs(), [&](const PrintJobResult& r) { first = r; }));
    ASSERT_TRUE(jobEnded());
    EXPECT_TRUE(first.ran);
    EXPECT_FALSE(first.stopped);
    EXPECT_FALSE(second);
    EXPECT_EQ(boxes.texts, QStringList{"A print job is still running; press Esc in its Progress window to stop it."});
    EXPECT_EQ(previewWindows().size(), 1);
    EXPECT_EQ(watch.captions.size(), 4); // the first job ran on to its end
}

TEST_F(PreviewJob, ClosingThePreviewOrProgressOrSetupMidJobEndsOrGoesOnQuietly)
{
    const QStringList photos = writePhotos(13);
    FixedPrintSetup* setup = openSetup(photos, threeByTwo());
    CaptionWatch closing([&](QWidget* preview) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmProgress")
                w->close();
        // The callback runs at each caption change, so the pointer is cleared after the first
        // close to keep the setup from being closed again.
        if (setup) {
            setup->close(); // the job holds its own copy of the values
            setup = nullptr;
        }
        if (closing.captions.size() == 2)
            preview->close();
    });
    PrintJobResult result;
    EXPECT_TRUE(RunPrintPreview(threeByTwo(), frmPrint::lstTiffs(), [&](const PrintJobResult& r) { result = r; }));
    ASSERT_TRUE(jobEnded());
    EXPECT_TRUE(result.ran);
    EXPECT_TRUE(result.stopped);
    // A stopped job still reports the image size it worked with.
    EXPECT_GT(result.imageWidth, 0);
    EXPECT_EQ(closing.captions.size(), 2); // the opening caption and page 1: then it ended
    EXPECT_TRUE(boxes.texts.isEmpty());
    // Deletions put off with deleteLater wait for the event loop. Sending them now lets the next
    // check tell a deleted window from a merely hidden one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(previewWindows().isEmpty());
}

TEST_F(PreviewJob, ClosingThePreviewWhileAPhotoIsReadEndsTheJobAfterThatItem)
{
    openSetup(writePhotos(13), threeByTwo());
    PrintJobResult result;
    ASSERT_TRUE(RunPrintPreview(threeByTwo(), frmPrint::lstTiffs(), [&](const PrintJobResult& r) { result = r; }));
    ASSERT_EQ(previewWindows().size(), 1);
    QPointer<frmPreview> preview = previewWindows().first();
    QProgressBar* bar = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmProgress")
            bar = w->findChild<QProgressBar*>("ProgressBar1");
    ASSERT_TRUE(bar);
    // Stays -1 unless the timer's callback runs, so the check for at least 4 also proves that the
    // close took place.
    int drawnAtClose = -1;
    int lastDrawn = 0;
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int items) {
        lastDrawn = items;
        if (items == 4) // closed from the event loop, while item 5 is read
            QTimer::singleShot(0, preview, [&] {
                drawnAtClose = lastDrawn;
                preview->close();
            });
    });
    ASSERT_TRUE(jobEnded());
    EXPECT_TRUE(result.ran);
    EXPECT_TRUE(result.stopped);
    EXPECT_GE(drawnAtClose, 4);
    // If the window closes with 4 items drawn, item 5 may still be finished, but a count of 6
    // would mean the job went on.
    EXPECT_LE(lastDrawn, drawnAtClose + 1); // at most the item in hand
    EXPECT_TRUE(boxes.texts.isEmpty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(previewWindows().isEmpty());
}

} // namespace

namespace {

TEST_F(PreviewJob, LaunchersOpenEachSetupOnceAndFillTheListOnlyWhenTheyLoad)
{
    const QStringList photos = writePhotos(2) + QStringList{dir.filePath("a.IFL"), dir.filePath("b.ly2")};
    QWidget main;
    PrintLauncherContext context = DefaultPrintLauncherContext(&main, [photos] { return photos; });
    context.handOffPath = dir.filePath("VUzuvudu2Zizar.jpg");
    SetPrintLauncherContext(context);

    OpenMultiImagePrintSetup();
    QWidget* multi = OpenMultiImageSetupWindow();
    ASSERT_TRUE(multi);
    // The test never shows this window itself; opening the setup did.
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(multi->isVisible());
    EXPECT_EQ(frmPrint::lstTiffs().items(), photos.mid(0, 2)); // album and settings files left out

    OpenSingleImagePrintSetup();
    QWidget* single = OpenSingleImageSetupWindow();
    EXPECT_EQ(frmPrint::lstTiffs().items(), QStringList{context.handOffPath});
    // Open already: brought forward only, the list stays as the other setup left it.
    OpenMultiImagePrintSetup();
    EXPECT_EQ(OpenMultiImageSetupWindow(), multi);
    EXPECT_EQ(frmPrint::lstTiffs().items(), QStringList{context.handOffPath});
    OpenSingleImagePrintSetup();
    EXPECT_EQ(OpenSingleImageSetupWindow(), single);
    delete single;
}

} // namespace
