#pragma once

#include <QWidget>
#include <array>

#include "viewer/document/DescriptionText.h"
#include "viewer/document/ViewerDocument.h"
#include "viewer/window/MetadataTabs.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

namespace viewer {

/// The viewer's "Photo Information/Metadata" page: the metadata tab strip above the
/// description editor.
class MetadataPanel : public QWidget
{
    Q_OBJECT
public:
    explicit MetadataPanel(QWidget* parent = nullptr);

    /// Before a file loads: every tab but "Image Information" away, every field and list
    /// empty, so nothing of the previous file stays on show. The description box takes no
    /// typing until the file's text is in (showFile): the text read would replace it.
    void clearForLoad();
    /// Fills and offers what the plan gives for the loaded file; the description box is
    /// open for typing again.
    void showFile(const QString& path, const TabPlan& plan);

    /// The description to save (as loaded when untouched, else as typed with CR LF) and the
    /// nine tag fields.
    HeldTexts heldTexts() const;

    QTabWidget* tabs() const { return m_tabs; }
    QPlainTextEdit* txtTags() const { return m_txtTags; }
    QLineEdit* tagField(metadata::GeneralTagFields::Field field) const { return m_fields[field]; }
    QLabel* label(const QString& name) const;
    QTableWidget* list(MetadataTab tab) const;

private:
    QWidget* buildGeneralTagsTab();
    void setAvailable(const std::array<bool, MetadataTabCount>& available);

    QTabWidget* m_tabs;
    QGroupBox* m_frame;
    QPlainTextEdit* m_txtTags;
    DescriptionText m_description;
    std::array<QTableWidget*, MetadataTabCount> m_lists{};
    std::array<QLineEdit*, 9> m_fields{};
    std::array<QLabel*, 9> m_labels{};
};

} // namespace viewer
