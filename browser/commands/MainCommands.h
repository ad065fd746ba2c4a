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
    void BuildFileMenu(QMenu* file);
    void BuildEditMenu(QMenu* edit);
    void AddViewWindows(QMenu* view);
    void AddFindFiles(QMenu* search);
    void BuildToolsMenu(QMenu* tools);
    void BuildApplicationsMenu(QMenu* apps);
    void BuildVideoMenu(QMenu* video);
    void BuildGpsMenu(QMenu* gps);
    void BuildHelpMenu(QMenu* help);
    void BuildToolbar(QToolBar* toolbar);

    /// Checks the Tools item of the tool (0 to 6); any other number leaves all unchecked.
    void CheckTool(int tool);
    /// Runs custom tool 2 to 5 on the current file; other numbers do nothing.
    void RunCustomTool(int tool);
    /// Starts custom application 0 to 3 on the current file.
    void RunCustomApp(int index);

    /// The File menu rule, run when the menu opens.
    void UpdateFileMenu();
    /// The pop-up menu's rule, then the menu at the pointer.
    void ShowPopupMenu(const QPoint& globalPos);

    /// The custom tool table: read at start, written at exit and by the preferences' Close.
    const CustomToolTable& customTools() const { return m_customTools; }
    void SetCustomTools(const CustomToolTable& table);

    QString FileOperation(FileOp op);
    /// A Delete, Copy To or Move To is still working through its files.
    bool fileOperationRunning() const { return m_host->operationRunning(); }

private:
    void BuildPopupMenu();
    void ImageToolFromPopup(int tool);
    void OpenPreferences();
    void RunTrailbook();
    void OpenHelpFile();
    void OpenWebPage(const char* key, const char* fallback);
    void SelectTwainSource();
    void EmailSelectedFiles();
    void StartSlideShow(int mode);
    void NewFolder();

    CommandWindow& m_main;
    std::unique_ptr<FileOperationHost> m_host;
    CustomToolTable m_customTools;
    CustomToolMenus m_customMenus;
    std::array<QAction*, 7> m_toolItems{};
    std::array<QAction*, 6> m_fileItems{};
    QMenu* m_popup = nullptr;
    QAction* m_popSetWallpaper = nullptr;
    QAction* m_popEditTags = nullptr;
    QAction* m_popShow = nullptr;
};

} // namespace browser::commands
