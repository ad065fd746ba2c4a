#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "printing/engine/PrintJobArgs.h"
#include "printing/setup/SetupForm.h"

class QMenu;
class QPushButton;
class QTabWidget;

namespace photoset {
class PhotoSources;
}
namespace platform {
class SettingsStore;
}

namespace printing {

class PrintList;

/// What a print setup receives from the program that opens it.
struct PrintSetupServices
{
    QString productName = QStringLiteral("Lumora Explorer");           ///< title of its message boxes
    platform::SettingsStore* settings = nullptr;                       ///< nullptr: the application's store
    PrintList* list = nullptr;                                         ///< nullptr: frmPrint::lstTiffs()
    std::function<QString()> currentFile = [] { return QString(); };   ///< `gsCurrentFile`
    std::function<QString()> currentFolder = [] { return QString(); }; ///< `gsPath`
    QPointer<QWidget> mainWindow;                                      ///< brought forward when a setup closes
    QString handOffPath;                                               ///< the single-image setup's picture
    const photoset::PhotoSources* sources = nullptr;                   ///< the multi-image setup's photo sets
    /// Replaces the photo album list (`lbExportList`) with the paths a settings file names.
    std::function<void(const QStringList&)> replaceAlbum;
};

/// What both print setup windows share: the tabs of SetupForm, the Print, Print Preview and
/// Exit buttons, the File menu's print commands and the run of a job. Enter presses no
/// button: the window is no dialog with a default button.
class PrintSetupWindow : public QMainWindow
{
    Q_OBJECT
public:
    const PrintValues& printValues() const { return m_values; }
    PrintList& printList() const;
    SetupForm& form() { return m_form; }

    /// Print and Print Preview: the print values gathered, refused numbers reported, the
    /// engine called on the system printer or a new preview window.
    void print();
    void printPreview();
    /// "P&rint Setup...": the printer dialog, refused while a job runs; nothing is read back.
    void printerSetup();

protected:
    PrintSetupWindow(const QString& title, PrintSetupServices services, bool headerHistories,
                     const QStringList& headerLabels, QWidget* parent);

    /// The File menu with the file commands (none in the single-image setup) above the
    /// print commands.
    void buildFileMenu(const QList<QAction*>& fileCommands);
    QTabWidget* tabs() const { return m_tabs; }
    QWidget* buttonRow() const { return m_buttons; }
    platform::SettingsStore& store() const;
    void inform(const QString& text);

    /// The paths this window prints. Both windows share the one print list, and the one
    /// opened last would otherwise decide what the other prints: each puts its own paths
    /// back into the list before a run.
    virtual QStringList photosToPrint() const = 0;
    /// Whether a job may start (a message shown when not).
    virtual bool readyToPrint() { return true; }
    /// Copies the controls into m_values; the refusal of a number, or empty.
    virtual QString gatherPrintValues() = 0;

    PrintSetupServices m_services;
    SetupForm m_form;
    PrintValues m_values;

private:
    void run(bool preview);

    QTabWidget* m_tabs = nullptr;
    QWidget* m_buttons = nullptr;
};

} // namespace printing
