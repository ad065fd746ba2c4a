/*
 * Decides what a double click opens and keeps the handlers that open it. Handlers are registered
 * under a tool number, a target or a command name, and callers later run them by the same key
 * without knowing the window behind it. Asking for an empty slot returns false or an empty list
 * instead of failing.
 */
#include "browser/common/ToolDispatch.h"

#include "files/FileTypes.h"

namespace browser {

using namespace files;

OpenTarget ClassifyDoubleClick(const QString& currentFile, int videoTool)
{
    if (IsImageListFile(currentFile))
        return OpenTarget::PhotoAlbum;
    if (IsMediaFile(currentFile))
        return videoTool == 0 ? OpenTarget::MediaPlayer : OpenTarget::MediaShell;
    if (IsPrintSettingsFile(currentFile))
        return OpenTarget::PrintSetup;
    return OpenTarget::ImageTool;
}

ToolDispatch& ToolDispatch::instance()
{
    static ToolDispatch dispatch;
    return dispatch;
}

void ToolDispatch::registerImageTool(int tool, Handler handler)
{
    // A number outside 0 to 6 is ignored, matching the seven slots of m_tools.
    if (tool >= 0 && tool < 7)
        m_tools[tool] = std::move(handler);
}

void ToolDispatch::registerTarget(OpenTarget target, Handler handler)
{
    // The enum value is the index, so a new OpenTarget needs a larger m_targets.
    m_targets[static_cast<int>(target)] = std::move(handler);
}

bool ToolDispatch::runImageTool(int tool, const QString& currentFile)
{
    if (tool < 0 || tool >= 7 || !m_tools[tool])
        return false;
    // The handler runs in place, so it must not replace itself or call clear() while it runs.
    m_tools[tool](currentFile);
    return true;
}

bool ToolDispatch::open(OpenTarget target, const QString& currentFile)
{
    const Handler& handler = m_targets[static_cast<int>(target)];
    if (!handler)
        return false;
    handler(currentFile);
    return true;
}

void ToolDispatch::registerCommand(const QString& name, Command command)
{
    m_commands[name] = std::move(command);
}

bool ToolDispatch::runCommand(const QString& name)
{
    const auto found = m_commands.find(name);
    // A name can be registered with an empty function; calling that would throw, so it counts as
    // missing.
    if (found == m_commands.end() || !found->second)
        return false;
    found->second();
    return true;
}

bool ToolDispatch::hasCommand(const QString& name) const
{
    const auto found = m_commands.find(name);
    return found != m_commands.end() && found->second;
}

void ToolDispatch::registerAlbumFiles(std::function<QStringList()> provider)
{
    m_albumFiles = std::move(provider);
}

QStringList ToolDispatch::albumFiles() const
{
    return m_albumFiles ? m_albumFiles() : QStringList();
}

void ToolDispatch::clear()
{
    m_commands.clear();
    m_albumFiles = nullptr;
    for (Handler& h : m_tools)
        h = nullptr;
    for (Handler& h : m_targets)
        h = nullptr;
}

} // namespace browser
