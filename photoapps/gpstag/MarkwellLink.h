#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "markers/MarkerRecord.h"
#include "platform/component/ControlInterface.h"

namespace photoapps::gpstag {

/// The waypoint control Markwell as this host holds it: created by program identifier
/// through the user's component registry (registered from the program folder first when
/// the registry lacks it, so the window works for a user who never started Trailbook),
/// driven by dispatch identifiers, its events turned into signals.
class MarkwellLink : public QObject
{
    Q_OBJECT

public:
    /// Null with *error set when the control cannot be made.
    static std::unique_ptr<MarkwellLink> create(const QString& programFolder, const QString& registryFile,
                                                QString* error);
    ~MarkwellLink() override;

    /// A download from every serial port (ComMask 255, Mode 0, Go); returns at once.
    void download();
    /// The index-th downloaded waypoint as its record.
    markers::MarkerRecord waypoint(int index);

signals:
    void WaypointStatus(const QString& text);
    void WaypointsDownloaded(int count);

private:
    explicit MarkwellLink(platform::component::ControlPtr control);
    platform::component::DispId id(const char* name) const;
    QVariant get(const char* name);

    platform::component::ControlPtr m_control;
    unsigned long m_cookie = 0;
};

} // namespace photoapps::gpstag
