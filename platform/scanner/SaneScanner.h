#pragma once

#include "platform/scanner/Scanner.h"

namespace platform::scanner {

/// Scanners through SANE. The library is opened for each call and closed after it, so that
/// no device stays claimed between scans; the backends are the ones SANE's own configuration
/// (SANE_CONFIG_DIR honoured) lists.
class SaneScanner : public Scanner
{
public:
    QStringList sources() override;
    bool selectSource(const QString& name) override;
    QString selectedSource() const override { return m_source; }
    std::optional<QImage> acquire(QString* error) override;

private:
    QString m_source;
};

} // namespace platform::scanner
