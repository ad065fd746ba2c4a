#pragma once

#include <QString>
#include <QStringList>

namespace media::convert {

QString ConverterCaption();
QString ProgressCaption();
QString FileFilter();
/// The target format list; an entry's position is its format code.
QStringList TargetFormatNames();
QString NoRecompression();
QString AsfUnavailableMessage();
bool IsAsf(int formatCode);

/// Convert is offered when both paths hold at least one character; a blank counts.
bool ConvertEnabled(const QString& source, const QString& target);
/// A compressor list position as the control's selection: "No Recompression" is -1.
int SelectionOfPosition(int position);

QString DescriptionText(const QString& source, const QString& target);
QString ErrorText(int code);
QString ProgressText(int percent);

} // namespace media::convert
