#pragma once

#include <QString>
#include <QTemporaryDir>

#include "MediaClips.h"

/// The clips every media test shares, made once per test program.
struct ClipFolder
{
    static ClipFolder& instance();

    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QString avi;     ///< 2 s MJPEG 320x240 15 fps + PCM stereo
    QString mp3;     ///< 2 s 1 kHz stereo tone
    QString wav;     ///< 3 s 1 kHz stereo tone
    QString textAvi; ///< a text file named .avi
    QString truncatedAvi;
    bool ready = false;

private:
    ClipFolder();
};
