/*
 * Runs the slide show window. Toolbar buttons and keys both become a SlideAction and meet in
 * handleAction, which moves the logic object and then loads and shows the slide it points to, or
 * changes the pixels of the picture on view. The logic object holds position and gamma, and the
 * image view holds the pixels. The window's place is read from the settings before the controls
 * are built and written back when the dialog ends.
 */
#include "browser/slideshow/frmSlideShow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/imaging/ImageView.h"
#include "platform/imaging/operations/Operations.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ToolbarIcons.h"
#include "platform/ui/WindowPlacement.h"

namespace browser::slideshow {

// What the show has put on the screen, so that an end-to-end check measures the picture
// once it is there (off unless QT_LOGGING_RULES asks).
Q_LOGGING_CATEGORY(lcSlideShow, "lumora.browser.slideshow", QtWarningMsg)

namespace {

const QString kSection = QStringLiteral("SlideShow");

// Shows the wait cursor for as long as the object lives, so an early return restores it too.
// Override cursors stack in Qt, so each set needs exactly one restore.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmSlideShow::frmSlideShow(QStringList slides, album::PhotoAlbum& album, platform::SettingsStore& store,
                           QWidget* parent)
    : QDialog(parent)
    , m_logic(std::move(slides), album)
    , m_store(store)
{
    setWindowTitle(QStringLiteral("Slide Show"));
    LoadSlideShowSettings();
    buildControls();
    // Comes last because it needs the view that buildControls creates.
    ShowCurrentSlide();
}

void frmSlideShow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolbar1 = new QToolBar(this);
    m_toolbar1->setIconSize(QSize(16, 16));
    m_toolbar1->addAction(QString());
    // The action is captured by value, since the button outlives this helper's arguments.
    const auto addButton = [this](const char* icon, const QString& tip, SlideAction action) {
        QAction* button = m_toolbar1->addAction(platform::ToolbarIcon(QLatin1String(icon)), QString());
        button->setToolTip(tip);
        connect(button, &QAction::triggered, this, [this, action] { handleAction(action); });
    };
    addButton("go-previous", QStringLiteral("Previous Image...."), SlideAction::Previous);
    addButton("go-next", QStringLiteral("Next Image..."), SlideAction::Next);
    addButton("list-add", QStringLiteral("Add to Photo Album..."), SlideAction::Add);

    m_lead1 = new platform::imaging::ImageView(this);
    m_lead1->setPaintSizeMode(platform::imaging::ImageView::Fit);
    m_lead1->setFocusPolicy(Qt::StrongFocus);
    // Lets eventFilter see the view's keys before the view does, which is how "N" on the picture
    // is told from "N" elsewhere in the window.
    m_lead1->installEventFilter(this);
    m_notice = new QLabel(this);
    m_notice->setAlignment(Qt::AlignCenter);
    // The view and the notice take the same stretch in the layout, and only one of them is
    // visible: the notice for an empty show, the view otherwise.
    m_notice->setVisible(m_logic.isEmpty());
    if (m_logic.isEmpty())
        m_notice->setText(QStringLiteral("There are no images to show."));
    layout->addWidget(m_toolbar1);
    layout->addWidget(m_lead1, 1);
    layout->addWidget(m_notice, 1);
    m_lead1->setVisible(!m_logic.isEmpty());
    m_lead1->setFocus();
}

QString frmSlideShow::noticeText() const
{
    return m_logic.isEmpty() ? m_notice->text() : QString();
}

void frmSlideShow::ShowCurrentSlide()
{
    if (m_logic.isEmpty())
        return;
    WaitCursor wait;
    const QString path = m_logic.currentPath();
    platform::imaging::Image image;
    // A picture that cannot be loaded leaves the previous one, its caption and its gamma.
    if (!image.load(path))
        return;
    m_lead1->setImage(image);
    // The caption is rebuilt on each load, so it picks up the new number, the date and the album
    // note together.
    setWindowTitle(m_logic.caption(SlideDateText(path)));
    m_logic.pictureShown();
}

void frmSlideShow::applyGamma(int gamma)
{
    // A reference to the view's own image: the pixels are replaced in place, and imageChanged then
    // tells the view about it.
    platform::imaging::Image& image = m_lead1->image();
    if (image.isNull())
        return;
    image.setPixels(platform::imaging::operations::GammaCorrect(image.pixels(), gamma));
    m_lead1->imageChanged();
}

// Applies four corrections in a fixed order, each working on the result of the one before: gamma,
// brightness, contrast, saturation. The gamma held by the logic object is left alone.
void frmSlideShow::nightEnhance()
{
    platform::imaging::Image& image = m_lead1->image();
    if (image.isNull())
        return;
    namespace ops = platform::imaging::operations;
    QImage pixels = ops::GammaCorrect(image.pixels(), 150);
    pixels = ops::ChangeBrightness(pixels, 100);
    pixels = ops::ChangeContrast(pixels, 100);
    image.setPixels(ops::ChangeSaturation(pixels, 400));
    m_lead1->imageChanged();
}

void frmSlideShow::handleAction(SlideAction action)
{
    // Without slides only closing does anything.
    if (m_logic.isEmpty() && action != SlideAction::Close)
        return;
    switch (action) {
    case SlideAction::Previous:
        m_logic.previous();
        return ShowCurrentSlide();
    case SlideAction::Next:
        m_logic.next();
        return ShowCurrentSlide();
    // The slide is shown again after adding so that its caption gains the "(Added to Photo Album)"
    // note.
    case SlideAction::Add:
        m_logic.addToAlbum();
        return ShowCurrentSlide();
    case SlideAction::Close:
        SaveSlideShowSettings();
        return done(QDialog::Accepted);
    case SlideAction::GammaUp:
    case SlideAction::GammaDown:
        // One branch serves both directions: the comparison gives true for GammaUp and false for
        // GammaDown.
        return applyGamma(m_logic.stepGamma(action == SlideAction::GammaUp));
    case SlideAction::Night:
        return nightEnhance();
    case SlideAction::None:
        return;
    }
}

// Gets the keys that reach the dialog itself, so "N" does nothing here. The base class is not
// called, which leaves Escape and Return to the key table instead of QDialog's own handling.
void frmSlideShow::keyPressEvent(QKeyEvent* event)
{
    handleAction(ActionForKey(event->key(), false));
}

bool frmSlideShow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lead1 && event->type() == QEvent::Paint && lcSlideShow().isDebugEnabled())
        // After the paint has been handed to the screen.
        QTimer::singleShot(0, this, [this] {
            qCDebug(lcSlideShow).noquote() << "painted:" << windowTitle() << "gamma" << m_logic.gamma();
        });
    if (watched == m_lead1 && event->type() == QEvent::KeyPress) {
        handleAction(ActionForKey(static_cast<QKeyEvent*>(event)->key(), true));
        // Marks the key as handled; passed on, it could travel up to keyPressEvent and act a
        // second time.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog comes through here for accept, reject and the close box alike, so the placement is saved
// however the show ends.
void frmSlideShow::done(int result)
{
    SaveSlideShowSettings();
    QDialog::done(result);
}

void frmSlideShow::LoadSlideShowSettings()
{
    const QScreen* screen = QApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(800, 600);
    // Stored numbers are in twips and the window works in pixels, so each value is divided on
    // reading. The defaults for height and width are multiplied first for that reason: a 600 pixel
    // screen gives 600 again.
    const auto read = [this](const char* key, double def) {
        return platform::PlacementValue(m_store.get(kSection, QLatin1String(key)), def) / platform::kTwipsPerPixel;
    };
    // The odd spelling of the key has to match the one in SaveSlideShowSettings, or the stored
    // value would not be found.
    const double top = read("Me.TOp", 0);
    const double left = read("Me.Left", 0);
    const double height = read("Me.Height", screenSize.height() * platform::kTwipsPerPixel);
    const double width = read("Me.Width", screenSize.width() * platform::kTwipsPerPixel);
    setGeometry(qRound(left), qRound(top), qRound(width), qRound(height));
}

void frmSlideShow::SaveSlideShowSettings()
{
    WaitCursor wait;
    // Groups the four writes and ends with the function.
    platform::SettingsStore::Batch batch(m_store);
    const QRect frame = frameGeometry();
    m_store.set(kSection, QStringLiteral("Me.TOp"), platform::PlacementText(frame.top() * platform::kTwipsPerPixel));
    m_store.set(kSection, QStringLiteral("Me.Left"), platform::PlacementText(frame.left() * platform::kTwipsPerPixel));
    m_store.set(kSection, QStringLiteral("Me.Height"), platform::PlacementText(height() * platform::kTwipsPerPixel));
    m_store.set(kSection, QStringLiteral("Me.Width"), platform::PlacementText(width() * platform::kTwipsPerPixel));
}

void ShowSlideShow(QStringList slides, album::PhotoAlbum& album, platform::SettingsStore& store, QWidget* parent)
{
    frmSlideShow window(std::move(slides), album, store, parent);
    // Blocks until the dialog ends, so the album and store references are needed only for the
    // length of this call.
    window.exec();
}

} // namespace browser::slideshow
