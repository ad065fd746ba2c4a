/*
 * Looks up the bundled controls in the component registry, registers the unusable ones from the
 * program folder and creates instances on request. Creating only looks up and never registers, so
 * ensureRegistered has to come first on a machine where the controls are not yet known.
 */
#include "trailbook/window/HostedControls.h"

#include <QDir>
#include <QFileInfo>

namespace trailbook {

using platform::component::ControlLoader;
using platform::component::ControlPtr;

const HostedControls::Control HostedControls::kTessel{QStringLiteral("TesselCtl.MapControl"),
                                                      QStringLiteral("Tessel.so")};
const HostedControls::Control HostedControls::kMarkwell{QStringLiteral("Quorvel.Waypoint"),
                                                        QStringLiteral("Markwell.so")};
const HostedControls::Control HostedControls::kPlacefind{QStringLiteral("PlacefindCtl.GnisControl"),
                                                         QStringLiteral("Placefind.so")};

HostedControls::HostedControls(QString programFolder, QString registryFile)
    : m_programFolder(std::move(programFolder))
    , m_registryFile(std::move(registryFile))
{
}

bool HostedControls::usable(const Control& control) const
{
    ControlLoader loader(m_registryFile);
    const QString classId = loader.classIdOf(control.progId);
    // The library path is looked up only once a class id is found. The test is that the file
    // exists, not that it loads.
    return !classId.isEmpty() && QFileInfo::exists(loader.libraryOf(classId));
}

QStringList HostedControls::ensureRegistered()
{
    QStringList problems;
    // One failure does not stop the rest; an empty result means that no registration failed.
    for (const Control* control : {&kTessel, &kMarkwell, &kPlacefind}) {
        if (usable(*control))
            continue;
        QString error;
        const QString library = QDir(m_programFolder).filePath(control->library);
        if (platform::component::Failed(ControlLoader::registerLibrary(library, &error)))
            problems << QStringLiteral("%1: %2").arg(library, error);
    }
    return problems;
}

ControlPtr HostedControls::create(const Control& control, const platform::component::PropertyBag& stored)
{
    ControlLoader loader(m_registryFile);
    ControlPtr made = loader.create(control.progId);
    if (!made) {
        // Copied out because the loader ends with this call. A later success does not clear it, so
        // it tells something only right after a null result.
        m_lastError = loader.lastError();
        return nullptr;
    }
    // The control gets exactly one of the two initialisations, and an empty bag counts as nothing
    // stored.
    if (stored.isEmpty())
        made->InitNew();
    else
        made->LoadFromBag(stored);
    return made;
}

} // namespace trailbook
