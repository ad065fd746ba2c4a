#pragma once

#include <QString>
#include <QStringList>

#include "platform/component/ControlInterface.h"
#include "platform/component/ControlLoader.h"

namespace trailbook {

/// The controls Trailbook hosts, created by program identifier through the user's
/// component registry, as any host creates them. The controls ship as libraries in the
/// program folder; a control the registry lacks, or whose registered library is gone,
/// is registered from there first, so a first start on a fresh machine needs no
/// separate registration step.
class HostedControls
{
public:
    struct Control
    {
        QString progId;
        QString library; ///< file name in the program folder
    };
    static const Control kTessel;
    static const Control kMarkwell;
    static const Control kPlacefind;

    explicit HostedControls(QString programFolder,
                            QString registryFile = platform::component::ComponentRegistry::defaultFilePath());

    /// Registers every bundled control the registry cannot create; the problems met.
    QStringList ensureRegistered();
    /// A new control with the host's stored property values set; null with lastError().
    platform::component::ControlPtr create(const Control& control, const platform::component::PropertyBag& stored = {});
    QString lastError() const { return m_lastError; }

private:
    bool usable(const Control& control) const;

    QString m_programFolder;
    QString m_registryFile;
    QString m_lastError;
};

} // namespace trailbook
