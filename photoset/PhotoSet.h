#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QLineEdit;
class QRadioButton;
class QTreeWidget;

namespace photoset {

class PhotoSources;

/// How one hosting window shows the selector.
struct PhotoSetCaptions
{
    QString currentOption = QStringLiteral("Current Folder");
    QString secondOptionName = QStringLiteral("optPrintSelected"); ///< or "optSearchList"
    QString secondOption = QStringLiteral("Selected Images in Folder");
    QString albumOption = QStringLiteral("Photo Album");
    QString dateTitle = QStringLiteral("Modified"); ///< or "Date"
    /// Paths listed but kept out of the working list (the print setup leaves out album
    /// and print settings files); empty keeps every path.
    std::function<bool(const QString&)> keepOutOfWorkingList;
};

/// The photo-set selector: three sources (the current folder, the selection counted when the
/// window opened, the album), their counts, the listing of the chosen set and the working
/// list a run goes through. Sources 1 and 3 are read afresh at every showPhotoSet();
/// the counts and the selection stay as countPhotoSets() found them.
class PhotoSet : public QWidget
{
    Q_OBJECT

public:
    PhotoSet(const PhotoSources& sources, PhotoSetCaptions captions, QWidget* parent = nullptr);

    /// Fills the three count boxes and the selection snapshot.
    void CountPhotoSets();
    /// Lists the set of the first option that is on; nothing when none is.
    void ShowPhotoSet();

    /// Which option is on: 0 current folder, 1 selection, 2 album, -1 none.
    int chosenSource() const;
    /// Switches one option on (and the others off), which lists its set; -1 switches all off.
    void chooseSource(int source);
    /// Sets the three options as stored (any mix, all off included), then lists the set.
    void setOptions(bool current, bool selected, bool album);
    bool optionOn(int source) const;

    /// The set's paths in source order (`lbConvert`).
    const QStringList& workingList() const { return m_workingList; }
    /// `lbSelectedImages`: the selection snapshot.
    const QStringList& selectedImages() const { return m_selectedImages; }
    QString totalFilesText() const;
    QString countText(int source) const;
    QTreeWidget* dataSet() const { return m_lvDataSet; }

signals:
    /// After every listing.
    void photoSetShown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillPhotoSetList(const QStringList& list);
    void setUpColumns();

    const PhotoSources& m_sources;
    PhotoSetCaptions m_captions;
    QRadioButton* m_options[3] = {};
    QLineEdit* m_counts[3] = {};
    QTreeWidget* m_lvDataSet = nullptr;
    QLineEdit* m_txtTotalFiles = nullptr;
    QStringList m_selectedImages;
    QStringList m_workingList;
};

} // namespace photoset
