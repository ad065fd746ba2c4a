#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::scanner {

/// Image acquisition from a scanner: the stand-in for a TWAIN source.
/// acquire() scans one page from the chosen source (the first one found when none was
/// chosen); std::nullopt with *error when there is no source or the scan fails.
class Scanner
{
public:
    virtual ~Scanner() = default;

    /// The names of the sources present now.
    virtual QStringList sources() = 0;
    /// Makes the named source the one acquire() uses; false when it is not present.
    virtual bool selectSource(const QString& name) = 0;
    virtual QString selectedSource() const = 0;

    virtual std::optional<QImage> acquire(QString* error) = 0;
};

} // namespace platform::scanner
