/*
 * Supplies the converter windows' fixed texts and the small rules that tie list positions to the
 * control's codes; nothing here holds state, so a result depends on the arguments alone.
 */
#include "media/convert/ConvertLogic.h"

namespace media::convert {

QString ConverterCaption()
{
    return QStringLiteral("Kestrane Software             Audio/Video Converter");
}

QString ProgressCaption()
{
    return QStringLiteral("Convert");
}

QString FileFilter()
{
    // Pairs of label and patterns, parted by '|'; the open dialog gets them through
    // DialogFilter().
    return QStringLiteral(
        "Video Files (*.avi; *.qt; *.mov; *.mpg; *.mpeg; *.m1v)|*.avi; *.qt; *.mov; *.mpg; *.mpeg; *.m1v|"
        "Audio files (*.wav; *.mpa; *.mp2; *.mp3; *.au; *.aif; *.aiff; *.snd)|*.wav; *.mpa; *.mp2; *.mp3; *.au; "
        "*.aif; *.aiff; *.snd|WMT Files (*.asf; *.wma; *.wmv)|*.asf; *.wma; *.wmv|All Files (*.*)|*.*;");
}

QStringList TargetFormatNames()
{
    return {QStringLiteral("AVI"), QStringLiteral("ASF"), QStringLiteral("WAVE"), QStringLiteral("MPEG1Audio")};
}

QString NoRecompression()
{
    return QStringLiteral("No Recompression");
}

QString AsfUnavailableMessage()
{
    return QStringLiteral("ASF format unavailable. Please see the documentation for instructions on enabling "
                          "Windows Media formats");
}

bool IsAsf(int formatCode)
{
    // ASF is entry 1 of TargetFormatNames(), so the two must change together; -1, the caller's
    // start value for a format not read, gives false.
    return formatCode == 1;
}

bool ConvertEnabled(const QString& source, const QString& target)
{
    return !source.isEmpty() && !target.isEmpty();
}

int SelectionOfPosition(int position)
{
    // Position 3 is the control's entry 2, since "No Recompression" takes position 0.
    return position - 1;
}

QString DescriptionText(const QString& source, const QString& target)
{
    return QStringLiteral("Converting '") + source + QStringLiteral("' to '") + target
        + QStringLiteral("'. Press 'Cancel' to abort conversion.");
}

QString ErrorText(int code)
{
    return QStringLiteral("Error ") + QString::number(code) + QStringLiteral(". Conversion Aborted.");
}

QString ProgressText(int percent)
{
    return QString::number(percent) + QStringLiteral("% complete");
}

} // namespace media::convert
