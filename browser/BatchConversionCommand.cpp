#include "browser/BatchConversionCommand.h"

#include <QApplication>

#include "browser/BrowserGlobals.h"
#include "browser/DetailView.h"
#include "browser/ThumbnailView.h"
#include "browser/frmBrowserMain.h"
#include "photoapps/convert/ConversionLog.h"
#include "photoapps/convert/frmApplicationBatchConversion.h"
#include "photoapps/photoset/PhotoSources.h"

namespace browser {

namespace {

/// The main window's lists and selection as the photo-set selector reads them.
class MainWindowPhotoSources : public photoapps::PhotoSources
{
public:
    explicit MainWindowPhotoSources(const frmBrowserMain& main)
        : m_main(main)
    {
    }
    QStringList listedFiles() const override { return m_main.lbFilTiffs(); }
    bool thumbnailMode() const override { return m_main.thumbnailMode(); }
    bool thumbnailSelected(int index) const override
    {
        const QListWidgetItem* item = m_main.thumbnailView()->item(index);
        return item && item->isSelected();
    }
    bool listItemSelected(int number) const override
    {
        const QTreeWidgetItem* item = m_main.detailView()->topLevelItem(number - 1);
        return item && item->isSelected();
    }
    // The photo album list arrives with the album window; until then it is empty.
    QStringList albumFiles() const override { return {}; }

private:
    const frmBrowserMain& m_main;
};

} // namespace

void mnuBatchConversionApplication_Click(frmBrowserMain& main)
{
    // One log for the whole program: it accumulates over every run.
    static photoapps::convert::ConversionLog log;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const MainWindowPhotoSources sources(main);
    const BrowserGlobals& g = globals();
    photoapps::convert::frmApplicationBatchConversion window(sources, {g.gsProductName, g.gsPath, g.jpegQuality},
                                                             main.settingsStore(), log, &main);
    QApplication::restoreOverrideCursor();
    window.exec();
}

} // namespace browser
