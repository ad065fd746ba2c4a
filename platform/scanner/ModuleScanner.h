#pragma once

#include <memory>

#include "platform/scanner/Scanner.h"

namespace platform::scanner {

/// The SANE scanner (SaneScanner) of the module LumoraSane in the program folder, loaded at
/// the first call rather than at the program's start, so that starting a program does not
/// load SANE. A module that cannot be loaded acts as SANE that does not start: no sources,
/// and acquire() fails with the reason.
class ModuleScanner : public Scanner
{
public:
    ModuleScanner();
    ~ModuleScanner() override;
    QStringList sources() override;
    bool selectSource(const QString& name) override;
    QString selectedSource() const override;
    std::optional<QImage> acquire(QString* error) override;

    /// The name the module exports `Scanner* ()` under.
    static constexpr char kCreateScanner[] = "lumora_create_sane_scanner";

private:
    Scanner* sane(QString* reason = nullptr);

    std::unique_ptr<Scanner> m_sane;
};

} // namespace platform::scanner
