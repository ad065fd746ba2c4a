#include "browser/RegisteredTools.h"

#include <QPointer>

#include "browser/BrowserGlobals.h"
#include "browser/ToolDispatch.h"
#include "metadata/frmToolTagEdit.h"

namespace browser {

namespace {

// Image tool 1: the metadata text editor, modal over the main window.
void OpenTagEditor(QWidget* owner, const QString& currentFile)
{
    const BrowserGlobals& g = globals();
    metadata::frmToolTagEdit editor(currentFile, g.gsProductName, g.jpegQuality, owner);
    editor.exec();
}

} // namespace

void RegisterTools(ToolDispatch& dispatch, QWidget* owner)
{
    const QPointer<QWidget> window(owner);
    dispatch.registerImageTool(1, [window](const QString& file) { OpenTagEditor(window.data(), file); });
}

} // namespace browser
