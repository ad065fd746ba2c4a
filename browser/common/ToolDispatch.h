#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace browser {

/// Where a double click sends the current file, tested in this order.
enum class OpenTarget
{
    PhotoAlbum,  ///< ".IFL": the album window
    MediaPlayer, ///< a media file with the video tool 0
    MediaShell,  ///< a media file with any other video tool: the desktop's "Open"
    PrintSetup,  ///< ".LY2": the multi-image print setup
    ImageTool,   ///< anything else: the default image tool
};

OpenTarget ClassifyDoubleClick(const QString& currentFile, int videoTool);

/// The one dispatch point for the tools and windows the main window opens. Each later
/// window registers itself under its target; until it does, asking for it does nothing.
class ToolDispatch
{
public:
    using Handler = std::function<void(const QString& currentFile)>;

    static ToolDispatch& instance();

    /// Tools 0 to 6 of ImageTool.
    void registerImageTool(int tool, Handler handler);
    /// The album window, media player and print setup of a double click.
    void registerTarget(OpenTarget target, Handler handler);

    /// Runs image tool n on the file; false when no such tool exists yet.
    bool runImageTool(int tool, const QString& currentFile);
    /// Runs a double-click target on the file; false when it does not exist yet.
    bool open(OpenTarget target, const QString& currentFile);

    /// The main window's other menu and toolbar commands that open a window of another
    /// part, by the window's or procedure's name (the constants of browser/CommandNames.h).
    using Command = std::function<void()>;
    void registerCommand(const QString& name, Command command);
    /// Runs the named command; false when nothing registered it yet.
    bool runCommand(const QString& name);
    /// Whether a command of that name is registered.
    bool hasCommand(const QString& name) const;

    /// The photo album list (`lbExportList`), once the album registers it; empty until then.
    void registerAlbumFiles(std::function<QStringList()> provider);
    QStringList albumFiles() const;

    void clear();

private:
    Handler m_tools[7];
    Handler m_targets[5];
    std::map<QString, Command> m_commands;
    std::function<QStringList()> m_albumFiles;
};

} // namespace browser
