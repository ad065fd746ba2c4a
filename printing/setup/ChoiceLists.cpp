/*
 * Supplies the fixed entries of the setup's choice lists and turns a chosen position into a paper
 * or orientation code. The lists are statics built on first use and returned by reference, so
 * callers share one copy. Positions, not texts, link the parts: PaperCodeAt and OrientationCodeAt
 * depend on the order of their lists.
 */
#include "printing/setup/ChoiceLists.h"

#include <QComboBox>

namespace printing {

const QStringList& PaperEntries()
{
    // The settings file stores the position, so a new order would change both what saved files
    // select and what PaperCodeAt returns.
    static const QStringList entries{
        QStringLiteral("Letter, 8.5 X 11 in."),
        QStringLiteral("Letter Small, 8.5 X 11 in."),
        QStringLiteral("Tabloid, 11 X 17 in."),
        QStringLiteral("Ledger, 17 X 11 in."),
        QStringLiteral("Legal, 8.5 X 14 in."),
        QStringLiteral("Statement, 5.5 X 14 in."),
        QStringLiteral("Executive, 7.5 X 10.5 in."),
        QStringLiteral("A3, 297 X 420 mm"),
        QStringLiteral("A4, 210 X 297 mm"),
        QStringLiteral("A4 Small, 210 X 297 mm"),
        QStringLiteral("A5, 148 X 210 mm"),
        QStringLiteral("B4, 250 X 354 mm"),
        QStringLiteral("Folio, 8.5 X 13 in mm"),
        QStringLiteral("Quarto, 215 X 275 mm"),
        QStringLiteral("10 X 14"),
        QStringLiteral("11 X 17"),
    };
    return entries;
}

// Counts in two runs: position 11 (B4) gives 12, position 12 (Folio) gives 14 and the last, 15,
// gives 17. A position outside the list, such as -1, gives 0.
qint16 PaperCodeAt(int position)
{
    if (position < 0 || position >= PaperEntries().size())
        return 0;
    // The list has no entry for code 13 (B5).
    return qint16(position < 12 ? position + 1 : position + 2);
}

const QStringList& OrientationEntries()
{
    static const QStringList entries{QStringLiteral("Portrait"), QStringLiteral("Landscape")};
    return entries;
}

qint16 OrientationCodeAt(int position)
{
    // Portrait gives 1 and Landscape 2; anything else gives 0.
    return position == 0 || position == 1 ? qint16(position + 1) : qint16(0);
}

const QStringList& FontEntries()
{
    static const QStringList entries{
        QStringLiteral("Arial"),       QStringLiteral("Arial Narrow"),     QStringLiteral("Brush Script MT"),
        QStringLiteral("Courier"),     QStringLiteral("Freestyle Script"), QStringLiteral("Georgia"),
        QStringLiteral("Lucida Sans"), QStringLiteral("Rockwell"),         QStringLiteral("Times New Roman"),
    };
    return entries;
}

const QStringList& PointEntries()
{
    static const QStringList entries{QStringLiteral("8"),  QStringLiteral("10"), QStringLiteral("12"),
                                     QStringLiteral("14"), QStringLiteral("18"), QStringLiteral("24"),
                                     QStringLiteral("36")};
    return entries;
}

const QStringList& CaptionKindCaptions()
{
    static const QStringList captions{
        QStringLiteral("Print Caption as Text"),
        QStringLiteral("Print Caption as Keyword Value"),
        QStringLiteral("Print Caption as Keyword = Value"),
        QStringLiteral("Show Filename"),
        QStringLiteral("None"),
        QStringLiteral("Show Filename Date/Time"),
    };
    return captions;
}

const QList<int>& CaptionKindScreenOrder()
{
    // Holds indexes into CaptionKindCaptions: 5, the file's date and time, is shown before 4,
    // None, while the kind numbers stay as they are.
    static const QList<int> order{0, 1, 2, 3, 5, 4};
    return order;
}

const QList<ImageSize>& ImageSizes()
{
    // Custom carries 0 by 0, so it has no size of its own to apply.
    static const QList<ImageSize> sizes{
        {QStringLiteral("8 X 10"), 8, 10}, {QStringLiteral("5 X 7"), 5, 7}, {QStringLiteral("4 X 5"), 4, 5},
        {QStringLiteral("3 X 5"), 3, 5},   {QStringLiteral("3 X 4"), 3, 4}, {QStringLiteral("Custom"), 0, 0},
    };
    return sizes;
}

void FillChoiceLists(QComboBox* paper, QComboBox* orientation, QComboBox* headerFont, QComboBox* headerPoint,
                     QComboBox* captionFont, QComboBox* captionPoint)
{
    // addItems appends, so a box must be empty beforehand or its entries would appear twice; none
    // of the six pointers may be null.
    paper->addItems(PaperEntries());
    orientation->addItems(OrientationEntries());
    headerFont->addItems(FontEntries());
    headerPoint->addItems(PointEntries());
    captionFont->addItems(FontEntries());
    captionPoint->addItems(PointEntries());
}

} // namespace printing
