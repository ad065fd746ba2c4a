#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "browser/preferences/CustomToolPrefs.h"
#include "browser/preferences/PreferenceValues.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace browser::preferences {

/// The preferences dialog: keyword columns, list and thumbnail options, the JPEG value,
/// the video program and the custom tool table. "&Close" takes every field (Accepted);
/// the close box drops the edits (Rejected), except a video option, which counts at once.
class frmBrowserPreferences : public QDialog
{
    Q_OBJECT

public:
    frmBrowserPreferences(const PreferenceValues& values, const CustomToolTable& tools, QWidget* parent);

    /// What a browse button asks for a program path; empty = Cancel, the field is kept.
    void setProgramChooser(std::function<QString()> chooser) { m_chooseProgram = std::move(chooser); }

    PreferenceValues values() const { return m_values; }
    CustomToolTable customTools() const;

    /// "&Close": takes the fields, or names the refused numbers, restores them and stays open.
    void cmdClose_Click();

signals:
    void videoToolChosen(int tool);

private:
    struct EntryRow
    {
        QCheckBox* use = nullptr;
        QLineEdit* name = nullptr;
        QLineEdit* path = nullptr;
    };
    QWidget* buildFileTab();
    QWidget* buildEntryTab(const QString& frame, const char* group, std::array<EntryRow, 4>& rows,
                           const std::array<CustomEntry, 4>& entries);
    QWidget* buildMultimediaTab();
    void browseForProgram(QLineEdit* path);

    PreferenceValues m_values;
    std::function<QString()> m_chooseProgram;
    std::array<QLineEdit*, 4> m_keywords{};
    std::array<QRadioButton*, 4> m_fileOptions{};
    QCheckBox* m_gridlines = nullptr;
    QCheckBox* m_sorted = nullptr;
    QCheckBox* m_subDirectory = nullptr;
    QLineEdit* m_thumbX = nullptr;
    QLineEdit* m_thumbY = nullptr;
    QLineEdit* m_jpeg = nullptr;
    std::array<QRadioButton*, 2> m_videoTool{};
    std::array<EntryRow, 4> m_tools;
    std::array<EntryRow, 4> m_apps;
};

} // namespace browser::preferences
