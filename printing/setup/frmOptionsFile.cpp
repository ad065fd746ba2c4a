/*
 * Carries the dialog's choices to and from a Print Settings File. The menu commands ask for a
 * name, gather the print values and hand over to the read or write method, which checks the name
 * again because it can also be called directly. Reading works on a copy of the controls, shows it,
 * then takes over the listed paths; writing first refills the shared print list from
 * photosToPrint().
 */
#include <QFileInfo>

#include "files/FileTypes.h"
#include "photoset/PhotoSet.h"
#include "platform/ui/FileDialogs.h"
#include "printing/list/PrintList.h"
#include "printing/settingsfile/PrintSettingsFile.h"
#include "printing/setup/GatherPrintValues.h"
#include "printing/setup/frmOptions.h"

// The multi-image setup's Print Settings File commands.

namespace printing {

namespace {

const QString kFilter = QStringLiteral("Print Settings File (*.ly2 *.LY2)");

bool nameIsFile(const QString& path)
{
    // False for a folder or a missing path, true for a link that leads to a file.
    return QFileInfo(path).isFile();
}

} // namespace

void frmOptions::OpenSettings()
{
    Form_Load(false);
    const QString current = m_services.currentFile();
    if (!files::IsPrintSettingsFile(current))
        return;
    gatherPrintValues();
    ReadPrintSettingsFile(current);
}

void frmOptions::mnuOpenSettings_Click()
{
    const QString name = platform::fileDialogs().openFileName(this, QStringLiteral("Open Print Settings File"),
                                                              m_services.currentFolder(), kFilter);
    if (name.isEmpty() || !files::IsPrintSettingsFile(name))
        return;
    gatherPrintValues();
    ReadPrintSettingsFile(name);
}

void frmOptions::mnuSaveSettings_Click(bool withFiles)
{
    const QString name = platform::fileDialogs().saveFileName(this, QStringLiteral("Save Print Settings File"),
                                                              m_services.currentFolder(), kFilter);
    // A cancelled dialog ends quietly; a name of the wrong kind is reported below.
    if (name.isEmpty())
        return;
    if (!files::IsPrintSettingsFile(name)) {
        inform(QStringLiteral("Not a valid 'Print Settings File' Filename"));
        return;
    }
    gatherPrintValues();
    WritePrintSettingsFile(name, withFiles);
}

void frmOptions::ReadPrintSettingsFile(const QString& path)
{
    if (!files::IsPrintSettingsFile(path))
        return;
    MultiSetupControls c = controls();
    // The qualifier is needed: inside the class the bare name finds the member function, not the
    // free one. Nothing on screen changes until setControls shows the filled copy.
    const PrintSettingsReading reading = printing::ReadPrintSettingsFile(path, c, nameIsFile);
    setControls(c);
    if (reading.pathsFollow) {
        // The callback is optional. It runs before CountPhotoSets, so the count is taken after the
        // album has been replaced.
        if (m_services.replaceAlbum)
            m_services.replaceAlbum(reading.albumPaths);
        m_photoSet->CountPhotoSets();
        m_photoSet->chooseSource(2);
    }
    m_form.updateCaptionInputs();
    if (!reading.failure.isEmpty())
        inform(QStringLiteral("The print settings file \"%1\" was read up to line %2 only. %3")
                   .arg(path)
                   .arg(reading.appliedLines)
                   .arg(reading.failure));
}

void frmOptions::WritePrintSettingsFile(const QString& path, bool withFiles)
{
    if (!files::IsPrintSettingsFile(path))
        return;
    QString error;
    QStringList skipped;
    // Done even when withFiles is false, so a save replaces the shared list either way.
    printList().setItems(photosToPrint());
    if (!printing::WritePrintSettingsFile(path, controls(), withFiles, printList().items(), &error, &skipped)) {
        inform(QStringLiteral("The print settings file \"%1\" was not saved. %2").arg(path, error));
        return;
    }
    if (!skipped.isEmpty())
        inform(QStringLiteral("These paths hold a line break and were left out of \"%1\":\n%2")
                   .arg(path, skipped.join(QLatin1Char('\n'))));
}

} // namespace printing
