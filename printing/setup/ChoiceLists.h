#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace printing {

/// The entries of the print setups' choice lists and option groups. A position means the
/// same entry in both setups, in the settings and in a Print Settings File.

/// The papers, position 0 first.
const QStringList& PaperEntries();
/// The paper-size code of a paper position; 0 for no entry (-1) or a position outside the list.
qint16 PaperCodeAt(int position);

const QStringList& OrientationEntries(); ///< "Portrait", "Landscape"
/// 1 portrait, 2 landscape; 0 for no entry.
qint16 OrientationCodeAt(int position);

const QStringList& FontEntries();  ///< the nine font names
const QStringList& PointEntries(); ///< "8" to "36"

/// The captions of the six caption kinds, by kind (index) order.
const QStringList& CaptionKindCaptions();
/// The kinds in their order on screen: 0, 1, 2, 3, 5, 4 ("None" last).
const QList<int>& CaptionKindScreenOrder();

/// One output image size of the single-image setup.
struct ImageSize
{
    QString caption;
    float width; ///< inches; 0 for "Custom", whose size the user types
    float height;
};
const QList<ImageSize>& ImageSizes();
inline constexpr int kCustomImageSize = 5;

/// Appends the entries of the six lists, list after list: paper, orientation, header and
/// footer font, its size, caption font, its size. Empties nothing and chooses nothing.
void FillChoiceLists(QComboBox* paper, QComboBox* orientation, QComboBox* headerFont, QComboBox* headerPoint,
                     QComboBox* captionFont, QComboBox* captionPoint);

} // namespace printing
