/*
 * Keeps the album and find windows for the main window and runs the slide show and wallpaper
 * commands. RegisterToolWindows makes one ToolWindows object, and the dispatch lambdas call into
 * it. The album and find windows are built on first use and reused, while the slide list is
 * gathered again for each show. The album window, the slide show and the add command all work on
 * the one process album, so a file added from the selection is there for the others.
 */
#include "browser/app/ToolWindows.h"

#include "browser/album/frmBrowserImageFileList.h"
#include "browser/commands/Email.h"
#include "browser/commands/ViewItems.h"
#include "browser/common/BrowserGlobals.h"
#include "browser/common/CommandNames.h"
#include "browser/common/ToolDispatch.h"
#include "browser/find/frmLocate.h"
#include "browser/slideshow/WallpaperCommand.h"
#include "browser/slideshow/frmSlideShow.h"
#include "browser/window/frmBrowserMain.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/Shell.h"
#include "platform/shell/Wallpaper.h"

namespace browser {

namespace {

platform::SettingsStore& store()
{
    return platform::SettingsStore::forApplication(QStringLiteral("Lumora Explorer"));
}

// The album window is built once and keeps these services, so whatever can change later is given
// as a function that reads the globals when called.
album::AlbumWindowServices albumServicesFor(frmBrowserMain& mainWindow)
{
    album::AlbumWindowServices services;
    services.productName = globals().gsProductName;
    services.settings = &store();
    services.comments = [] { return globals().gsComments; };
    services.setComments = [](const QString& text) { globals().gsComments = text; };
    services.currentFolder = [] { return globals().gsPath; };
    services.browserThumbnailSize = [] { return QSize(globals().gThumbnailWidth, globals().gThumbnailHeight); };
    services.tileInBrowser = [&mainWindow](const QStringList& paths, const QList<QImage>& pictures, int total) {
        mainWindow.showTiledAlbum(paths, pictures, total);
    };
    services.send = [&mainWindow](const QStringList& album, const QString& comment) {
        commands::SendMail(&mainWindow, globals().gsProductName, commands::FileListMessage(album, comment));
    };
    // Goes through the dispatch point, so the album's print buttons follow the same path as the
    // main window's commands, including the printer setup's refusal while a job is printing.
    services.print = [] { ToolDispatch::instance().runCommand(command::kPrintPhotos); };
    services.printerSetup = [] { ToolDispatch::instance().runCommand(command::kPrinterSetup); };
    return services;
}

} // namespace

// With b in the album and a, b, a selected, a is added once and b stays where it was.
void AddSelectionToAlbum(album::PhotoAlbum& album, const QStringList& selected)
{
    for (const QString& path : selected)
        album.appendIfAbsent(path);
}

ToolWindows::ToolWindows(frmBrowserMain& mainWindow)
    : QObject(&mainWindow)
    , m_main(mainWindow)
{
}

ToolWindows::~ToolWindows() = default;

album::frmBrowserImageFileList& ToolWindows::albumWindow()
{
    // Null before the first use and again if the window has been destroyed; either way a new one
    // is built. The connection belongs inside this branch, or each opening would add another.
    if (!m_album) {
        m_album = new album::frmBrowserImageFileList(album::ProcessAlbum(), albumServicesFor(m_main), &m_main);
        // A folder asked for after Tile Images is the later request, and wins.
        connect(&m_main, &frmBrowserMain::listingRequested, m_album, &album::frmBrowserImageFileList::stopTiling);
    }
    // A widget with a parent would otherwise be drawn inside it. Setting the flag again changes
    // nothing, so an album already on screen stays shown.
    m_album->setWindowFlag(Qt::Window);
    return *m_album;
}

void ToolWindows::showPhotoAlbum()
{
    album::frmBrowserImageFileList& window = albumWindow();
    // Loads only when the window is coming up from hidden; a visible album is just raised, with
    // its contents left as they are.
    if (!window.isVisible())
        window.Form_Load();
    window.show();
    window.raise();
}

void ToolWindows::OpenImageListFile(const QString& path)
{
    albumWindow().OpenImageListFile(path);
}

// Items carry their own paths: the selection is what the user clicked in the view in use,
// even where the listed files are other files (the album tiled while the list view is in
// use leaves the folder's rows in it).
QStringList ToolWindows::selectedFiles() const
{
    return commands::SelectedPaths(commands::ViewItems(m_main));
}

void ToolWindows::showSlideShow(int mode)
{
    // Remembered so that the plain slide show command, which passes this global back in, repeats
    // the last mode chosen.
    globals().gSlideShowMode = static_cast<qint16>(mode);
    const QStringList slides
        = slideshow::SlidesForMode(mode, m_main.lbFilTiffs(), selectedFiles(), album::ProcessAlbum().listedPaths());
    slideshow::ShowSlideShow(slides, album::ProcessAlbum(), store(), &m_main);
}

void ToolWindows::showFindFiles()
{
    if (!m_locate) {
        // The starting folder is read only here; a find window shown again is not given the new
        // current folder.
        m_locate = new find::frmLocate(
            globals().gsPath, [this] { m_main.endProgram(); }, &m_main);
        m_locate->setWindowFlag(Qt::Window);
    }
    m_locate->show();
    m_locate->raise();
}

bool ToolWindows::setPhotoAsWallpaper()
{
    return slideshow::SetPhotoAsWallpaper(globals().gsCurrentFile, platform::shell(), platform::WallpaperFilePath());
}

void ToolWindows::AddSelectionToAlbum()
{
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments and hides the free function.
    browser::AddSelectionToAlbum(album::ProcessAlbum(), selectedFiles());
}

void RegisterToolWindows(ToolDispatch& dispatch, frmBrowserMain& mainWindow)
{
    // Owned by the main window as its QObject parent. The lambdas hold the bare pointer, so they
    // may run only while that window exists.
    auto* tools = new ToolWindows(mainWindow);
    dispatch.registerTarget(OpenTarget::PhotoAlbum, [tools](const QString& file) { tools->OpenImageListFile(file); });
    dispatch.registerCommand(command::kPhotoAlbum, [tools] { tools->showPhotoAlbum(); });
    dispatch.registerCommand(command::kSlideShow, [tools] { tools->showSlideShow(globals().gSlideShowMode); });
    dispatch.registerCommand(command::kFindFiles, [tools] { tools->showFindFiles(); });
    dispatch.registerCommand(command::kAddToAlbum, [tools] { tools->AddSelectionToAlbum(); });
    dispatch.registerCommand(command::kSetWallpaper, [tools] { tools->setPhotoAsWallpaper(); });
    // Asks the album on each call, so photo sources that read the album through the dispatch point
    // see its present list.
    dispatch.registerAlbumFiles([] { return album::ProcessAlbum().listedPaths(); });
}

} // namespace browser
