#pragma once

#include <QMainWindow>
#include <array>

#include "photoapps/batch/BatchLoop.h"
#include "photoapps/keywords/TagEditKeys.h"

class QLineEdit;

namespace platform {
class SettingsStore;
}

namespace photoset {
class PhotoSources;
}

namespace photoapps::metapanel {
class PhotoPanel;
}

namespace photoapps::keywords {

/// The values the window takes from the main window when it opens.
struct TagEditContext
{
    QString productName; ///< `gsProductName`
    QString currentFile; ///< `gsCurrentFile`: the first previewed photo
    FreePairs pairs;     ///< `gTagKeyword`/`gTagValue` 0 to 3
};

/// "Photo Metadata Application": 23 keyword boxes on three tabs and four free pairs, written
/// into every photo of the set by "&Add Metadata...".
class frmApplicationTagEdit : public QMainWindow
{
    Q_OBJECT

public:
    frmApplicationTagEdit(const photoset::PhotoSources& sources, const TagEditContext& context,
                          platform::SettingsStore& store, QWidget* parent = nullptr);

    /// "&Add Metadata...": the write; failed photos are named at its end.
    void cmdAddTags_Click();
    const BatchReport& lastReport() const { return m_report; }

    FixedTexts fixedTexts() const;
    void setFixedTexts(const FixedTexts& texts);
    FreePairs pairs() const;
    void setPairs(const FreePairs& pairs);
    metapanel::PhotoPanel* panel() const { return m_panel; }

signals:
    /// While closing, after the settings are stored: the pairs for the main window to keep.
    void pairsKept(const photoapps::keywords::FreePairs& pairs);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildTabs();

    platform::SettingsStore& m_store;
    metapanel::PhotoPanel* m_panel = nullptr;
    std::array<QLineEdit*, 23> m_fixed = {};
    std::array<QLineEdit*, 4> m_keywords = {};
    std::array<QLineEdit*, 4> m_values = {};
    BatchReport m_report;
};

} // namespace photoapps::keywords
