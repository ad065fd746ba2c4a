#pragma once

#include <QList>

#include "printing/engine/PrintTarget.h"

namespace printing {

/// A target for tests: fixed metrics, a text height of size x 2 pixels and a width of
/// size pixels per character, and every call recorded in order.
class RecordingTarget : public PrintTarget
{
public:
    explicit RecordingTarget(TargetMetrics metrics = {4800, 6300, 0, 0, 600, 600});

    struct Line
    {
        int page;
        double x;
        double y;
        QString text;
        TargetFont font;
    };
    struct Picture
    {
        int page;
        QRectF where;
        QSize pictureSize;
    };

    TargetMetrics metrics() const override { return m_metrics; }
    TargetFont initialFont() const override;
    void setFont(const TargetFont& font) override { m_font = font; }
    double textHeight(const QString& text) const override;
    double textWidth(const QString& text) const override;
    void print(double x, double y, const QString& text) override;
    void paintPicture(const QImage& picture, const QRectF& where) override;
    void newPage() override { ++pageIndex; }
    void endDoc() override { ended = true; }

    QList<Line> lines;
    QList<Picture> pictures;
    int pageIndex = 0;
    bool ended = false;

private:
    TargetMetrics m_metrics;
    TargetFont m_font;
};

} // namespace printing
