/*
 * Builds the main window's menus, toolbar and pop-up menu from small tables and carries out what
 * they trigger. An item calls a method here, calls the CommandWindow, or sends a named command
 * through ToolDispatch. The constructor builds the pop-up menu; the other menus appear when their
 * build methods are called. Those methods also record the actions that are later checked, enabled
 * or given custom tool settings, so a build method has to run before the update that uses its
 * actions. Handlers read the current file, folder and product name from globals() when they run,
 * not when the menu is built.
 */
#include "browser/commands/MainCommands.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QToolBar>
#include <functional>

#include "browser/about/frmBrowserAbout.h"
#include "browser/commands/CommandWindow.h"
#include "browser/commands/Email.h"
#include "browser/commands/HelpLinks.h"
#include "browser/commands/MainWindowHost.h"
#include "browser/commands/MenuRules.h"
#include "browser/commands/ScannerSource.h"
#include "browser/commands/Trailbook.h"
#include "browser/common/BrowserGlobals.h"
#include "browser/common/CommandNames.h"
#include "browser/common/ToolDispatch.h"
#include "browser/common/WebPages.h"
#include "browser/preferences/frmBrowserPreferences.h"
#include "browser/views/FolderTree.h"
#include "browser/views/ThumbnailView.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/ToolbarIcons.h"

namespace browser::commands {

namespace {

/// One menu item as data: its control name, caption ("-" a separator) and what it runs;
/// an item that runs a command of the dispatch point names it (command::kProperty).
struct Item
{
    const char* name;
    const char* caption;
    std::function<void()> run;
    QLatin1String command{};
};

void runCommand(QLatin1String command)
{
    ToolDispatch::instance().runCommand(command);
}

/// An item that opens a window of another part through the dispatch point.
Item opens(const char* name, const char* caption, QLatin1String command)
{
    // The command is used twice: the handler sends it, and addItem stores it on the action as a
    // property. QLatin1String does not own its characters, so the name must outlive the menu, as a
    // constant does.
    return {name, caption, [command] { runCommand(command); }, command};
}

QAction* addItem(QMenu* menu, const Item& item)
{
    // A separator drops its run function, so table rows for separators can leave it empty. The
    // caption is copied into a QString here, which lets callers pass pointers into temporary byte
    // arrays.
    QAction* action = QLatin1String(item.caption) == QLatin1String("-")
        ? menu->addSeparator()
        : menu->addAction(QString::fromUtf8(item.caption), item.run);
    // Separators get an object name too, so they can be found by name like the other actions.
    action->setObjectName(QLatin1String(item.name));
    // A default-constructed QLatin1String is null, which marks an item that has no command of the
    // dispatch point.
    if (!item.command.isNull())
        action->setProperty(command::kProperty, QString(item.command));
    return action;
}

void addItems(QMenu* menu, std::initializer_list<Item> items)
{
    for (const Item& item : items)
        addItem(menu, item);
}

} // namespace

// The window's dialog parent becomes the Qt parent and so owns this object. The window is kept by
// reference and has to outlive it. buildPopupMenu runs in the body because it stores into members
// that must be initialised first.
MainCommands::MainCommands(CommandWindow& main)
    : QObject(main.dialogParent())
    , m_main(main)
    , m_host(std::make_unique<MainWindowHost>(main))
{
    buildPopupMenu();
}

MainCommands::~MainCommands() = default;

QString MainCommands::FileOperation(FileOp op)
{
    // The namespace has to be written out: inside the class the plain name finds this method, not
    // the free function that does the work.
    return commands::FileOperation(op, *m_host, globals());
}

void MainCommands::buildFileMenu(QMenu* file)
{
    QMenu* fresh = file->addMenu(QStringLiteral("&New"));
    // The name goes on menuAction(), the entry that the parent menu shows, so a submenu can be
    // looked up as an action just like an ordinary item.
    fresh->menuAction()->setObjectName(QStringLiteral("mnuNew"));
    addItems(fresh, {{"nnuNewFolder", "&Folder", [this] { newFolder(); }}});
    addItems(file, {{"mnuMainFileOpen", "&Open", [this] { m_main.mnuMainFileOpen_Click(); }}, {"mnuBar0", "-", {}}});
    QMenu* import = file->addMenu(QStringLiteral("&Import ..."));
    import->menuAction()->setObjectName(QStringLiteral("mnuImport"));
    QMenu* twain = import->addMenu(QStringLiteral("&TWAIN ..."));
    twain->menuAction()->setObjectName(QStringLiteral("mnuTwain"));
    addItems(twain,
             {opens("mnuAcquireTwain", "&Acquire", command::kAcquireTwain),
              {"mnuSelectTwainSource", "&Select TWAIN Source", [this] { selectTwainSource(); }}});
    addItems(import, {opens("mnuImportVideo", "&Video Capture/Player", command::kVideoCapturePlayer)});
    addItems(file, {{"barSend", "-", {}}});
    // The six actions kept in m_fileItems, slots 0 to 5, are the ones updateFileMenu switches
    // together. Adding another means enlarging the array, since a slot left null would be
    // dereferenced there.
    m_fileItems[0] = addItem(file, {"mnuEmailImages", "S&end  (E-Mail)...", [this] { EmailSelectedFiles(); }});
    addItems(file, {{"nextbar", "-", {}}});
    m_fileItems[1] = addItem(file, {"mnuDelete", "&Delete", [this] { FileOperation(FileOp::Delete); }});
    m_fileItems[2] = addItem(file, {"mnuCopy", "&Copy To...", [this] { FileOperation(FileOp::Copy); }});
    m_fileItems[3] = addItem(file, {"mnuMove", "&Move To...", [this] { FileOperation(FileOp::Move); }});
    m_fileItems[4] = addItem(file, {"mnuRename", "&Rename...", [this] { FileOperation(FileOp::Rename); }});
    addItems(file, {{"movebar", "-", {}}});
    m_fileItems[5] = addItem(file, opens("mnuMainFilePageSetup", "&Print", command::kPrintPhotos));
    addItems(file,
             {opens("mnuMainFilePrintSetup", "Print Setup...", command::kPrinterSetup),
              {"mnuBar1", "-", {}},
              {"mnuMainFilePreferences", "Pre&ferences...", [this] { openPreferences(); }},
              {"bar4", "-", {}}});
    // Connected after the slots are filled. The rule runs at each opening, so it sees the file
    // list as it is then.
    connect(file, &QMenu::aboutToShow, this, &MainCommands::updateFileMenu);
}

void MainCommands::buildEditMenu(QMenu* edit)
{
    addItems(edit, {{"mnuClearFileHistory", "&Clear History", [this] { m_main.clearFolderHistory(); }}});
}

void MainCommands::addViewWindows(QMenu* view)
{
    QMenu* slides = view->addMenu(QStringLiteral("&Slide Show..."));
    slides->menuAction()->setObjectName(QStringLiteral("mnuSlidShowFolder"));
    // These rows name the slide show command as their property but run startSlideShow instead of
    // the plain dispatch, because the mode has to be set first: 0 for the folder, 1 for the
    // selection, 2 for the album.
    addItems(slides,
             {{"mnuSlideShowFolder", "Current Folder", [this] { startSlideShow(0); }, command::kSlideShow},
              {"mnuSlideShow", "Selected Images", [this] { startSlideShow(1); }, command::kSlideShow},
              {"mnuSlideShowAlbum", "Photo Album", [this] { startSlideShow(2); }, command::kSlideShow}});
    addItems(view,
             {{"slidebar", "-", {}},
              opens("mnuShowEditImageFileList", "&Photo Album", command::kPhotoAlbum),
              {"filelistBar", "-", {}}});
}

void MainCommands::addFindFiles(QMenu* search)
{
    addItems(
        search,
        {{"seachbar", "-", {}}, opens("mnuFileFiles", "Find: Folders, &Files or Text in Files", command::kFindFiles)});
}

void MainCommands::buildToolsMenu(QMenu* tools)
{
    // Choosing an item only makes it the default tool.
    const std::array<std::pair<const char*, const char*>, 3> fixed{
        {{"mnuImage", "View/Enhance Photo"},
         {"mnuTagEdit", "Edit Photo Metadata"},
         {"mnuWindowsDefaultViewer", "Windows Default Photo Viewer"}}};
    // Tool numbers, not menu positions: the third fixed entry is tool 6, because 2 to 5 belong to
    // the custom tools added below. Each lambda copies its number, as the loop variable is gone by
    // the time of a click.
    const int fixedTools[] = {0, 1, 6};
    for (int i = 0; i < 3; ++i) {
        const int tool = fixedTools[i];
        m_toolItems[tool]
            = addItem(tools, {fixed[i].first, fixed[i].second, [this, tool] { m_main.SetImageTool(tool); }});
    }
    for (int n = 0; n < 4; ++n) {
        // Names count from 1 while tool numbers start at 2: for n = 0 the item is mnuCustomTool1,
        // it selects tool 2 and it is kept in m_toolItems[2]. It stays hidden and disabled until
        // setCustomTools applies a table.
        const QByteArray name = "mnuCustomTool" + QByteArray::number(n + 1);
        const QByteArray caption = "Custom Tool " + QByteArray::number(n + 1);
        QAction* item
            = addItem(tools, {name.constData(), caption.constData(), [this, n] { m_main.SetImageTool(n + 2); }});
        item->setVisible(false);
        item->setEnabled(false);
        // The same action is recorded twice: by tool number for checkTool, and by custom slot for
        // the preferences.
        m_toolItems[n + 2] = m_customMenus.tools[n] = item;
    }
    // Three fixed and four custom items fill all seven slots, so no pointer is null here.
    for (QAction* item : m_toolItems)
        item->setCheckable(true);
}

void MainCommands::buildApplicationsMenu(QMenu* apps)
{
    // In a Qt menu caption a single ampersand marks the shortcut letter, so a doubled one is
    // needed to show an ampersand.
    addItems(apps,
             {opens("mnuTagEditApp", "Add Photo Metadata", command::kPhotoMetadata),
              opens("mnuAddDateTimeStampApplication", "Add Date/Time && GPS Stamp", command::kDateStamp)});
    for (int n = 0; n < 4; ++n) {
        const QByteArray name = "mnuCustomApp" + QByteArray::number(n + 1);
        const QByteArray caption = "Custom App " + QByteArray::number(n + 1);
        // The index passed on is the slot 0 to 3, without the offset of 2 that the tool numbers
        // have.
        QAction* item = addItem(apps, {name.constData(), caption.constData(), [this, n] { runCustomApp(n); }});
        item->setVisible(false);
        item->setEnabled(false);
        m_customMenus.apps[n] = item;
    }
}

void MainCommands::buildVideoMenu(QMenu* video)
{
    addItems(video,
             {opens("mnuVideoPlayer", "Media Player", command::kMediaPlayer),
              opens("mnuVideoCapture", "Capture Video", command::kCaptureVideo),
              opens("mnuVideoConvert", "Video Converter", command::kVideoConverter),
              opens("mnuCaptureVideoPlayer", "Video Capture/Player", command::kVideoCapturePlayer)});
}

void MainCommands::buildGpsMenu(QMenu* gps)
{
    addItems(gps,
             {{"mnuTrailbook", "Aerial && Topo Mapper", [this] { runTrailbook(); }},
              opens("mnuGPSAddWaypoints", "Add GPS Waypoints", command::kGpsWaypoints)});
}

void MainCommands::buildHelpMenu(QMenu* help)
{
    addItems(
        help,
        {{"mnuHelpContents", "&Help", [this] { openHelpFile(); }},
         {"mnuHelpAbout", "&About Lumora Explorer",
          [this] {
              // The dialog lives on the stack and exec() blocks until it is closed, so nothing has
              // to delete it.
              about::frmBrowserAbout about(m_main.settingsStore(), globals().gsProductName, m_main.dialogParent());
              about.exec();
          }},
         {"helpbar", "-", {}},
         {"mnuTechSupport", "&Technical Support Questions", [this] { openWebPage(kSupportPageKey, kSupportPage); }},
         {"mnuOnlineTutorial", "Online &Tutorials", [this] { openWebPage(kTutorialsPageKey, kTutorialsPage); }},
         {"mnuLumoraWeb", "Kestrane Software's &Web Site", [this] { openWebPage(kHomePageKey, kHomePage); }}});
}

void MainCommands::buildToolbar(QToolBar* toolbar)
{
    // One toolbar button as data. A null tip marks a separator, whose other fields are not used;
    // an empty text is still a button.
    struct Button
    {
        const char* tip;
        const char* text;
        const char* icon; ///< freedesktop icon name
        std::function<void()> run;
        QLatin1String command{};
    };
    // The order of the rows fixes the object names given below. The table is local, but the
    // toolbar's connections keep their own copies of the functions. Open reads gsImageTool at the
    // click, so it follows the tool chosen last.
    const Button buttons[] = {
        {"Open Image", "Open", "document-open", [this] { m_main.ImageTool(globals().gsImageTool.toInt()); }},
        {"Find Image", "Find", "system-search", [] { OpenFolderForSearch(globals().gsPath); }},
        {"Search Image Text...", "", "edit-find", [this] { m_main.mnuSearchSettings_Click(); }},
        {nullptr, nullptr, nullptr, {}},
        {"Print Images", "Print", "document-print", [] { runCommand(command::kPrintPhotos); }, command::kPrintPhotos},
        {"TWAIN Capture...", "", "scanner", [] { runCommand(command::kAcquireTwain); }, command::kAcquireTwain},
        {"Video Capture...", "Video", "camera-video",
         [this] { StartVideoCapture(m_main.programFolder(), m_main.dialogParent(), globals().gsProductName); }},
        {nullptr, nullptr, nullptr, {}},
        {"Send...", "", "mail-send", [this] { EmailSelectedFiles(); }},
        {"View Photo Album...", "", "folder-pictures", [] { runCommand(command::kPhotoAlbum); }, command::kPhotoAlbum},
    };
    int index = 1;
    for (const Button& button : buttons) {
        QAction* action
            = button.tip ? toolbar->addAction(QString::fromUtf8(button.text), button.run) : toolbar->addSeparator();
        if (button.tip)
            platform::SetToolbarIconAfterFirstPaint(action, QLatin1String(button.icon), toolbar);
        // Separators use up a number as well: Print is the fifth row and becomes Toolbar1Button5,
        // after the separator Toolbar1Button4. Inserting a row renames all the buttons behind it.
        action->setObjectName(QStringLiteral("Toolbar1Button%1").arg(index++));
        if (button.tip)
            action->setToolTip(QString::fromUtf8(button.tip));
        if (!button.command.isNull())
            action->setProperty(command::kProperty, QString(button.command));
    }
}

void MainCommands::checkTool(int tool)
{
    for (int i = 0; i < int(m_toolItems.size()); ++i) {
        // The slots are null until buildToolsMenu has run, so an earlier call changes nothing.
        // Unchecking the others by hand is needed because the items are in no exclusive action
        // group.
        if (m_toolItems[i])
            m_toolItems[i]->setChecked(i == tool);
    }
}

void MainCommands::setCustomTools(const preferences::CustomToolTable& table)
{
    // The table is kept because RunCustomTool and runCustomApp read their program paths from it.
    // Only actions recorded so far can be updated: a custom item built after this call stays
    // hidden until the next one.
    m_customTools = table;
    ApplyCustomToolPrefs(m_customTools, m_customMenus);
}

// The use flag is not looked at: a tool reached by its number runs.
void MainCommands::RunCustomTool(int tool)
{
    // Tools 2 to 5 map to table entries 0 to 3, so tool 5 starts tools[3]. The check keeps the
    // subtraction inside the table; 0, 1 and 6 are the built-in tools.
    if (tool < 2 || tool > 5)
        return;
    const BrowserGlobals& g = globals();
    QString error;
    if (!RunCustomLaunch(PlanCustomLaunch(m_customTools.tools[tool - 2].programPath, g.gsCurrentFile, g.gsPath),
                         &error))
        platform::messageBoxes().inform(m_main.dialogParent(), g.gsProductName, error);
}

void MainCommands::runCustomApp(int index)
{
    // The index goes straight into the table, so it must be 0 to 3; the four menu items pass
    // nothing else.
    const BrowserGlobals& g = globals();
    QString error;
    if (!RunCustomLaunch(PlanCustomLaunch(m_customTools.apps[index].programPath, g.gsCurrentFile, g.gsPath), &error))
        platform::messageBoxes().inform(m_main.dialogParent(), g.gsProductName, error);
}

void MainCommands::updateFileMenu()
{
    // One answer, worked out from the number of files in the list, applies to all six actions.
    // buildFileMenu has to have run, as the slots are not tested for null.
    const bool enabled = FileMenuItemsEnabled(int(m_main.lbFilTiffs().size()));
    for (QAction* item : m_fileItems)
        item->setEnabled(enabled);
}

void MainCommands::openPreferences()
{
    preferences::frmBrowserPreferences dialog(m_main.preferencesNow(), m_customTools, m_main.dialogParent());
    // The video tool is written to the globals as soon as the dialog sends the signal, without
    // waiting for the Accepted check further down. It is stored as a 16-bit value inside the
    // QVariant.
    connect(&dialog, &preferences::frmBrowserPreferences::videoToolChosen, this,
            [](int tool) { globals().gsVideoTool = QVariant::fromValue<qint16>(qint16(tool)); });
    // The dialog borrows the file operation code to pick a program; the string that FileOperation
    // returns is the chooser's answer.
    dialog.setProgramChooser([this] { return FileOperation(FileOp::ChooseProgram); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_main.applyPreferences(dialog.values());
    // This has to come before the save, which writes m_customTools: in the other order the old
    // table would be stored.
    setCustomTools(dialog.customTools());
    preferences::SaveCustomToolPrefs(m_main.settingsStore(), m_customTools);
}

void MainCommands::runTrailbook()
{
    StartTrailbook(globals().gsCurrentFile, m_main.programFolder(), m_main.dialogParent(), globals().gsProductName);
}

void MainCommands::openHelpFile()
{
    QString message;
    if (!commands::OpenHelpFile(HelpFolders(m_main.programFolder()), &message))
        platform::messageBoxes().inform(m_main.dialogParent(), globals().gsProductName, message);
}

void MainCommands::openWebPage(const char* key, const char* fallback)
{
    commands::OpenWebPage(m_main.settingsStore(), QLatin1String(key), QLatin1String(fallback));
}

void MainCommands::selectTwainSource()
{
    SelectScannerSource(
        m_main.dialogParent(), ProcessScanner(), globals().gsProductName,
        [](QWidget* parent, const QStringList& sources, const QString& selected) {
            // The dialog answers with an optional, but this callback must return a plain string,
            // so a choice that was not made becomes a null QString.
            return platform::imaging::WidgetImageDialogs().chooseSource(parent, sources, selected).value_or(QString());
        });
}

void MainCommands::EmailSelectedFiles()
{
    // The list comes from the same host that FileOperation works with, so mail and file commands
    // draw on one source.
    SendMail(m_main.dialogParent(), globals().gsProductName, SelectedFilesMessage(m_host->listedFiles()));
}

void MainCommands::startSlideShow(int mode)
{
    // The command carries no argument, so the mode travels through the globals and must be in
    // place before the dispatch.
    globals().gSlideShowMode = qint16(mode);
    runCommand(command::kSlideShow);
}

// A new folder inside the current one, named so that it replaces nothing; the tree then
// shows it.
void MainCommands::newFolder()
{
    const QString parent = globals().gsPath;
    // An empty path would make QDir mean the program's working directory, and the folder would be
    // made there.
    if (parent.isEmpty())
        return;
    QString name = QStringLiteral("New Folder");
    // Counts up to the first free name: with "New Folder" and "New Folder (2)" present it stops at
    // "New Folder (3)". The name is appended directly, so gsPath has to end with a slash for this
    // test to look inside the folder.
    for (int n = 2; QFileInfo::exists(parent + name); ++n)
        name = QStringLiteral("New Folder (%1)").arg(n);
    // mkdir also fails when the name has been taken since the test above, so an existing folder is
    // reported, not reused.
    if (!QDir(parent).mkdir(name)) {
        platform::messageBoxes().inform(m_main.dialogParent(), globals().gsProductName,
                                        QStringLiteral("No folder could be made in \"%1\".").arg(parent));
        return;
    }
    m_main.folderTree()->navigate(parent + name);
}

void MainCommands::buildPopupMenu()
{
    // The dialog parent owns the menu. It is built once and shown again for each request, so
    // m_popup stays valid between uses.
    m_popup = new QMenu(QStringLiteral("PopUpMenu"), m_main.dialogParent());
    m_popup->setObjectName(QStringLiteral("mnuPopUp"));
    QMenu* tools = m_popup->addMenu(QStringLiteral("Tools"));
    tools->menuAction()->setObjectName(QStringLiteral("mnuPopOpen"));
    addItems(tools, {{"mnuPopImage", "View/Enhance Photo", [this] { imageToolFromPopup(0); }}});
    m_popEditTags = addItem(tools, {"mnuPopEditTags", "Edit Photo Metadata", [this] { imageToolFromPopup(1); }});
    addItems(tools, {{"mnuPopWindowsDefaultViewer", "Windows Default Viewer", [this] { imageToolFromPopup(6); }}});
    for (int n = 0; n < 4; ++n) {
        const QByteArray name = "mnuPopCustomTool" + QByteArray::number(n + 1);
        const QByteArray caption = "Custom Tool " + QByteArray::number(n + 1);
        // Uses the tool numbers of the Tools menu, so n = 0 is tool 2. Unlike there, the click
        // runs the tool at once and leaves the default tool alone.
        QAction* item
            = addItem(tools, {name.constData(), caption.constData(), [this, n] { imageToolFromPopup(n + 2); }});
        item->setVisible(false);
        item->setEnabled(false);
        m_customMenus.popupTools[n] = item;
    }
    addItems(m_popup, {{"bar10", "-", {}}, opens("mnuPopAdd", "&Add File(s) to Photo Album", command::kAddToAlbum)});
    m_popShow = addItem(m_popup, opens("mnuPopShow", "Show &Photo Album...", command::kPhotoAlbum));
    addItems(m_popup,
             {{"selectallbar", "-", {}},
              {"mnuPopSelect", "Select &All Files", [this] { m_main.thumbnailView()->selectAll(); }},
              {"bar8", "-", {}},
              {"mnuPopEmail", "&Send  (E-Mail)...", [this] { EmailSelectedFiles(); }},
              {"popEmail", "-", {}},
              {"mnuPopDelete", "&Delete", [this] { FileOperation(FileOp::Delete); }},
              {"mnuPopCopy", "&Copy To...", [this] { FileOperation(FileOp::Copy); }},
              {"mnuPopMove", "&Move To...", [this] { FileOperation(FileOp::Move); }},
              {"mnuPopRename", "&Rename...",
               [this] {
                   // The result of the rename is not looked at: in thumbnail mode the image list
                   // is updated after a cancelled rename as well.
                   FileOperation(FileOp::Rename);
                   if (m_main.thumbnailMode())
                       m_main.UpdateImageInImageList();
               }},
              {"wallpaperbar", "-", {}}});
    QMenu* gps = m_popup->addMenu(QStringLiteral("GPS"));
    gps->menuAction()->setObjectName(QStringLiteral("mnuPopGPS"));
    addItems(gps,
             {{"mnuPopTrailbook", "Aerial && Topo Mapper", [this] { runTrailbook(); }},
              opens("mnuPopAddGPSWaypoints", "Add GPS Waypoints", command::kGpsWaypoints)});
    addItems(m_popup, {{"GPSBar", "-", {}}});
    m_popSetWallpaper = addItem(m_popup, opens("mnuPopSetWallpaper", "Set Photo as Wallpaper", command::kSetWallpaper));
    // Three items depend on the current file and the album, both of which can change between two
    // openings. Working them out on aboutToShow covers every way the menu is opened, not just
    // showPopupMenu.
    connect(m_popup, &QMenu::aboutToShow, this, [this] {
        const PopupMenuState state
            = UpdatePopupMenu(globals().gsCurrentFile, int(ToolDispatch::instance().albumFiles().size()));
        m_popSetWallpaper->setEnabled(state.setWallpaper);
        m_popEditTags->setEnabled(state.editTags);
        m_popShow->setEnabled(state.showAlbum);
    });
}

void MainCommands::imageToolFromPopup(int tool)
{
    // The update follows the tool call, so in thumbnail mode the list is refreshed after ImageTool
    // has returned.
    m_main.ImageTool(tool);
    if (m_main.thumbnailMode())
        m_main.UpdateImageInImageList();
}

void MainCommands::showPopupMenu(const QPoint& globalPos)
{
    // popup() returns at once, unlike exec(), so the caller goes on while the menu is open. It
    // emits aboutToShow first, which sets the enabled states.
    m_popup->popup(globalPos);
}

} // namespace browser::commands
