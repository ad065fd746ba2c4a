#pragma once

#include "platform/scanner/Scanner.h"

namespace platform::scanner {

/// A scanner for tests: lists the given sources and hands out the given image (none when
/// it is null).
class FakeScanner : public Scanner
{
public:
    QStringList sources() override { return names; }
    bool selectSource(const QString& name) override;
    QString selectedSource() const override { return m_source; }
    std::optional<QImage> acquire(QString* error) override;

    QStringList names;
    QImage page;
    int acquireCalls = 0;

private:
    QString m_source;
};

} // namespace platform::scanner
