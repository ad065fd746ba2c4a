#pragma once

#include <QObject>
#include <array>

#include "browser/commands/CustomTools.h"
#include "browser/commands/FileOperation.h"

class QAction;
class QMenu;
class QToolBar;

namespace browser::commands {

class CommandWindow;

/// The main window's command layer: the menus and toolbar items beside the folder views
/// (File, Edit, Tools, Applications, Video, GPS, Help, the pop-up menu), each wired to the
/// command class that does the work. Windows of other parts are reached through the
/// dispatch point by name and open nothing until they register.
class MainCommands : public QObject
{
    Q_OBJECT

public:
    explicit MainCommands(CommandWindow& main);
    ~MainCommands() override;

    // Menus, built in the menu bar's order by the window.
    void buildFileMenu(QMenu* file);
    void buildEditMenu(QMenu* edit);
    void addViewWindows(QMenu* view);
    void addFindFiles(QMenu* search);
    void buildToolsMenu(QMenu* tools);
    void buildApplicationsMenu(QMenu* apps);
    void buildVideoMenu(QMenu* video);
    void buildGpsMenu(QMenu* gps);
    void buildHelpMenu(QMenu* help);
    void buildToolbar(QToolBar* toolbar);

    /// Checks the Tools item of the tool (0 to 6); any other number leaves all unchecked.
    void checkTool(int tool);
    /// Runs custom tool 2 to 5 on the current file; other numbers do nothing.
    void RunCustomTool(int tool);
    /// Starts custom application 0 to 3 on the current file.
    void runCustomApp(int index);

    /// The File menu rule, run when the menu opens.
    void updateFileMenu();
    /// The pop-up menu's rule, then the menu at the pointer.
    void showPopupMenu(const QPoint& globalPos);

    /// The custom tool table: read at start, written at exit and by the preferences' Close.
    const preferences::CustomToolTable& customTools() const { return m_customTools; }
    void setCustomTools(const preferences::CustomToolTable& table);

    QString FileOperation(FileOp op);
    /// A Delete, Copy To or Move To is still working through its files.
    bool fileOperationRunning() const { return m_host->operationRunning(); }

private:
    void buildPopupMenu();
    void imageToolFromPopup(int tool);
    void openPreferences();
    void runTrailbook();
    void openHelpFile();
    void openWebPage(const char* key, const char* fallback);
    void selectTwainSource();
    void EmailSelectedFiles();
    void startSlideShow(int mode);
    void newFolder();

    CommandWindow& m_main;
    std::unique_ptr<FileOperationHost> m_host;
    preferences::CustomToolTable m_customTools;
    CustomToolMenus m_customMenus;
    std::array<QAction*, 7> m_toolItems{};
    std::array<QAction*, 6> m_fileItems{};
    QMenu* m_popup = nullptr;
    QAction* m_popSetWallpaper = nullptr;
    QAction* m_popEditTags = nullptr;
    QAction* m_popShow = nullptr;
};

} // namespace browser::commands
