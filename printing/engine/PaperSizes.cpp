/*
 * Looks up a paper code in a fixed table and builds the page size from the row's own measures and
 * unit.
 */
#include "printing/engine/PaperSizes.h"

#include <QSizeF>
#include <array>

namespace printing {

namespace {

// Width and height are in the row's unit, inches or millimetres, and in the sheet's own
// orientation: codes 3 and 4 are the same sheet turned.
struct Paper
{
    int code;
    double width;
    double height;
    QPageSize::Unit unit;
    const char* name;
};

// Codes 2 and 10 (the "small" variants) are the same sheets as 1 and 9.
constexpr std::array kPapers{
    Paper{1, 8.5, 11, QPageSize::Inch, "Letter"},         Paper{2, 8.5, 11, QPageSize::Inch, "Letter Small"},
    Paper{3, 11, 17, QPageSize::Inch, "Tabloid"},         Paper{4, 17, 11, QPageSize::Inch, "Ledger"},
    Paper{5, 8.5, 14, QPageSize::Inch, "Legal"},          Paper{6, 5.5, 8.5, QPageSize::Inch, "Statement"},
    Paper{7, 7.25, 10.5, QPageSize::Inch, "Executive"},   Paper{8, 297, 420, QPageSize::Millimeter, "A3"},
    Paper{9, 210, 297, QPageSize::Millimeter, "A4"},      Paper{10, 210, 297, QPageSize::Millimeter, "A4 Small"},
    Paper{11, 148, 210, QPageSize::Millimeter, "A5"},     Paper{12, 250, 354, QPageSize::Millimeter, "B4"},
    Paper{13, 182, 257, QPageSize::Millimeter, "B5"},     Paper{14, 8.5, 13, QPageSize::Inch, "Folio"},
    Paper{15, 215, 275, QPageSize::Millimeter, "Quarto"}, Paper{16, 10, 14, QPageSize::Inch, "10 X 14"},
    Paper{17, 11, 17, QPageSize::Inch, "11 X 17"},
};

} // namespace

std::optional<QPageSize> PageSizeForPaperCode(int code)
{
    // Code 9 gives 210 x 297 mm; 0 or 18 matches no row. ExactMatch keeps Qt from snapping a near
    // size to a standard one, as it could with B4, here 250 x 354 mm against ISO's 250 x 353.
    for (const Paper& paper : kPapers)
        if (paper.code == code)
            return QPageSize(QSizeF(paper.width, paper.height), paper.unit, QString::fromLatin1(paper.name),
                             QPageSize::ExactMatch);
    return std::nullopt;
}

} // namespace printing
