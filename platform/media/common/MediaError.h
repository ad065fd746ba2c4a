#pragma once

#include <QString>
#include <exception>
#include <string>

namespace platform::media {

/// What a media control raises when it cannot do what it was asked. Windows catch it
/// (directly or through `Guarded`), so no control error ever ends the program.
class MediaError : public std::exception
{
public:
    MediaError(int number, QString description);

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    std::string m_what;
};

/// Error numbers the controls raise and report.
namespace errors {
inline constexpr int kNoSource = 1;       ///< no source file given
inline constexpr int kCannotOpen = 2;     ///< the source cannot be opened or is not media
inline constexpr int kNothingToWrite = 3; ///< the source has no stream the target format takes
inline constexpr int kCannotCreate = 4;   ///< the target cannot be created
inline constexpr int kUnsupported = 5;    ///< the target format does not take the chosen codec
inline constexpr int kCodecFailed = 6;    ///< decoding or encoding failed
inline constexpr int kWriteFailed = 7;    ///< writing or finishing the target failed
inline constexpr int kSameFile = 8;       ///< the target is the source itself
inline constexpr int kBusy = 9;           ///< a conversion is already running
inline constexpr int kNoTarget = 10;      ///< no target file given
inline constexpr int kNotAvailable = 11;  ///< the operation is not offered for this media
inline constexpr int kSourceDamaged = 12; ///< the source's data breaks off before its end
inline constexpr int kCancelled = 13;     ///< the work was stopped before its end
} // namespace errors

} // namespace platform::media
