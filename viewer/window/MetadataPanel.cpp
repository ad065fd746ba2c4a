/*
 * Shows a file's metadata in a strip of tabs above a description editor and hands the edited texts
 * back for saving. The constructor creates all widgets once; loading a file then only clears,
 * fills, and shows or hides them. For a new file clearForLoad comes first and showFile second,
 * because showFile writes just the parts its plan names and leaves the rest as it finds them.
 * m_description keeps the stored text and the text first shown, from which heldTexts gets the
 * description to write.
 */
#include "viewer/window/MetadataPanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "files/FileTypes.h"
#include "metadata/editor/TagEditor.h"
#include "metadata/keywords/KeywordTextFile.h"
#include "platform/ui/TextBoxes.h"

namespace viewer {

using Field = metadata::GeneralTagFields::Field;

namespace {

// The general tags tab: label, its caption, the field it names, column and row.
struct TagFieldPlace
{
    const char* label;
    const char* caption;
    Field field;
    int column;
    int row;
};
// A row's index here is also its label's index in m_labels, and kRelabelled holds such indexes: 3,
// 4, 6 and 7 are Label13, Label18, Label16 and Label17. Moving a row means adjusting kRelabelled
// as well.
constexpr std::array<TagFieldPlace, 9> kTagFieldPlaces = {{
    {"Label10", "Aritst:", Field::Artist, 0, 0},
    {"Label11", "Copyright:", Field::Copyright, 0, 1},
    {"Label12", "Make:", Field::Make, 0, 2},
    {"Label13", "Model:", Field::Model, 0, 3},
    {"Label18", "Page:", Field::Page, 0, 4},
    {"Label15", "Software:", Field::Software, 1, 0},
    {"Label16", "Computer:", Field::Computer, 1, 1},
    {"Label17", "Document:", Field::Document, 1, 2},
    {"Label14", "Date Created:", Field::DateCreated, 1, 3},
}};
// The labels the PNG texts relabel, in the order of TabPlan::captions.
constexpr std::array<int, 4> kRelabelled = {3, 4, 6, 7};

const std::array<const char*, MetadataTabCount> kTabCaptions
    = {"Image Information", "General Comment Tags", "Camera (Exif)", "GPS (Exif)", "DICOM Information"};
// The null entry belongs to GeneralTagsTab, which is a page of line edits and has no table.
const std::array<const char*, MetadataTabCount> kListNames = {"lvImageInfo", nullptr, "lvCamera", "lvGPS", "lvDICOM"};

} // namespace

MetadataPanel::MetadataPanel(QWidget* parent)
    : QWidget(parent)
    , m_tabs(new QTabWidget(this))
    , m_frame(new QGroupBox(QStringLiteral("Photo Description/Metadata Text Editor"), this))
    , m_txtTags(new platform::PlainTextBox(m_frame))
{
    m_tabs->setObjectName(QStringLiteral("SSTab2"));
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_txtTags->setObjectName(QStringLiteral("txtTags"));
    m_txtTags->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Pages are added in enum order, so a tab's index in m_tabs equals its MetadataTab value;
    // setAvailable relies on that.
    for (int tab = 0; tab < MetadataTabCount; ++tab) {
        QWidget* page = nullptr;
        if (tab == GeneralTagsTab) {
            page = buildGeneralTagsTab();
        } else {
            m_lists[tab] = new QTableWidget(m_tabs);
            m_lists[tab]->setObjectName(QLatin1String(kListNames[tab]));
            page = m_lists[tab];
        }
        m_tabs->addTab(page, QLatin1String(kTabCaptions[tab]));
    }
    (new QVBoxLayout(m_frame))->addWidget(m_txtTags);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 2);
    layout->addWidget(m_frame, 5);
}

QWidget* MetadataPanel::buildGeneralTagsTab()
{
    auto* page = new QWidget(m_tabs);
    auto* grid = new QGridLayout(page);
    for (size_t i = 0; i < kTagFieldPlaces.size(); ++i) {
        const TagFieldPlace& place = kTagFieldPlaces[i];
        m_labels[i] = new QLabel(QLatin1String(place.caption), page);
        m_labels[i]->setObjectName(QLatin1String(place.label));
        // Fields are stored by their Field value, labels by table row. The two differ: Label18 is
        // row 4 whatever value Field::Page has.
        m_fields[place.field] = new QLineEdit(page);
        // Each table column takes two grid columns, label then edit: column 1 puts the label in
        // grid column 2 and the edit in 3.
        grid->addWidget(m_labels[i], place.row, place.column * 2);
        grid->addWidget(m_fields[place.field], place.row, place.column * 2 + 1);
    }
    // The fields use rows 0 to 4; the empty row 5 takes the spare height and keeps them together
    // at the top.
    grid->setRowStretch(5, 1);
    return page;
}

// Returns nullptr when no label bears the name, so callers must check before use.
QLabel* MetadataPanel::label(const QString& name) const
{
    for (QLabel* l : m_labels)
        if (l->objectName() == name)
            return l;
    return nullptr;
}

// Null for GeneralTagsTab, whose slot the constructor leaves unset.
QTableWidget* MetadataPanel::list(MetadataTab tab) const
{
    return m_lists[tab];
}

void MetadataPanel::setAvailable(const std::array<bool, MetadataTabCount>& available)
{
    for (int tab = 0; tab < MetadataTabCount; ++tab)
        m_tabs->setTabVisible(tab, available[tab]);
}

void MetadataPanel::clearForLoad()
{
    setAvailable({true, false, false, false, false});
    m_txtTags->setVisible(true);
    m_txtTags->clear();
    m_txtTags->setReadOnly(true);
    m_description.setStored({});
    m_description.setShown(m_txtTags->toPlainText());
    for (QLineEdit* field : m_fields)
        field->clear();
    // The slot of GeneralTagsTab is null and has to be skipped.
    for (QTableWidget* list : m_lists)
        if (list) {
            list->clearContents();
            list->setRowCount(0);
        }
}

void MetadataPanel::showFile(const QString& path, const TabPlan& plan)
{
    metadata::FillImageInfoList(m_lists[ImageInformationTab], path);
    if (plan.showKeywordText) {
        m_description.setStored(metadata::ReadKeywordText(path));
        m_txtTags->setPlainText(m_description.boxText());
        // Read back from the box instead of reusing boxText(), because QPlainTextEdit gives line
        // ends back as LF. heldTexts passes text read the same way to toWrite, so an untouched
        // description can be told from an edited one.
        m_description.setShown(m_txtTags->toPlainText());
    }
    m_txtTags->setReadOnly(false);
    if (plan.readTagFields) {
        const auto fields = metadata::ReadGeneralTagFields(metadata::FileSlotSource(path), files::IsPngFile(path));
        // The index is a Field value on both sides, so texts must follow the order of that enum.
        for (int f = 0; f < int(m_fields.size()); ++f)
            m_fields[f]->setText(fields.texts[f]);
    }
    if (plan.relabel)
        for (size_t i = 0; i < kRelabelled.size(); ++i)
            m_labels[kRelabelled[i]]->setText(plan.captions[i]);
    if (plan.fillCameraAndGps) {
        metadata::FillCameraList(m_lists[CameraTab], path);
        metadata::FillGpsList(m_lists[GpsTab], path);
    }
    if (plan.fillDicom)
        metadata::FillDicomList(m_lists[DicomTab], path);
    // Done last, so that a newly offered tab appears with its content already in.
    setAvailable(plan.available);
}

HeldTexts MetadataPanel::heldTexts() const
{
    HeldTexts held;
    held.description = m_description.toWrite(m_txtTags->toPlainText());
    for (int f = 0; f < int(m_fields.size()); ++f)
        held.fields.texts[f] = m_fields[f]->text();
    return held;
}

} // namespace viewer
