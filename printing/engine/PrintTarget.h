#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include "printing/layout/GridLayout.h"

namespace printing {

/// The font members the engine sets before it measures or prints.
struct TargetFont
{
    QString name;
    double size = 0; ///< points
    bool bold = false;
    bool italic = false;

    bool operator==(const TargetFont&) const = default;
};

/// What the engine draws on: the printer (at 600 dpi), a preview window's page canvas or,
/// in tests, a recorder. All positions are the target's pixels.
class PrintTarget
{
public:
    virtual ~PrintTarget() = default;

    virtual TargetMetrics metrics() const = 0;

    /// The font every job starts from: the layout measures its fixed texts in it.
    virtual TargetFont initialFont() const = 0;
    virtual void setFont(const TargetFont& font) = 0;
    /// The line height of the current font, whatever the text (empty text included).
    virtual double textHeight(const QString& text) const = 0;
    virtual double textWidth(const QString& text) const = 0;

    /// One line whose text cell has its top-left corner at (x, y).
    virtual void print(double x, double y, const QString& text) = 0;
    virtual void paintPicture(const QImage& picture, const QRectF& where) = 0;

    /// Ends a page: a printer starts a new sheet, a canvas is cleared.
    virtual void newPage() = 0;
    /// Ends the document (a printer sends it); nothing more is drawn afterwards.
    virtual void endDoc() = 0;
};

} // namespace printing
