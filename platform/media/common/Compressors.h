#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace platform::media {

/// One compressor the convert control offers: the name users see and the encoder that
/// does the work.
struct Compressor
{
    QString displayName;
    const char* encoder;
};

/// The compressors of each kind whose encoders this system's libraries provide, in the
/// order the lists show them.
const std::vector<Compressor>& AudioCompressorTable();
const std::vector<Compressor>& VideoCompressorTable();

QStringList DisplayNames(const std::vector<Compressor>& table);
/// The encoder at `selection` of the table, or nullptr for none (-1 or out of range).
const char* EncoderAt(const std::vector<Compressor>& table, int selection);

/// The container each target format code writes ("avi", "asf", "wav", "mp3"); nullptr
/// for an unknown code.
const char* MuxerOf(int targetFormat);

} // namespace platform::media
