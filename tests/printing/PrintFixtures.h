#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QList>
#include <QString>

#include "support/PhotoTools.h"

// Solid photos of distinct colours, so that a rendered page shows where each one landed.
inline const QList<QColor>& fixtureColours()
{
    static const QList<QColor> colours{
        QColor(220, 20, 20),   QColor(20, 170, 20), QColor(20, 20, 220),   QColor(230, 230, 20),  QColor(220, 20, 220),
        QColor(20, 200, 200),  QColor(240, 140, 0), QColor(120, 60, 20),   QColor(120, 120, 255), QColor(0, 90, 60),
        QColor(255, 150, 200), QColor(90, 0, 120),  QColor(160, 220, 120),
    };
    return colours;
}

// Writes photo i (a 400 x 300 JPEG of colour i) into the folder and returns its path.
inline QString writeSolidPhoto(const QDir& folder, int i, const QString& name = {})
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(fixtureColours().at(i % fixtureColours().size()));
    const QString path = folder.filePath(name.isEmpty() ? QStringLiteral("photo%1.jpg").arg(i) : name);
    image.save(path, "JPG", 95);
    return path;
}
