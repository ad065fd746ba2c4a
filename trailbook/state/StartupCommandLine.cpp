/*
 * Turns the program's arguments into the start-up part of the shared state. The arguments are
 * first joined into one line that is always kept, then picked out by position. The centre, the
 * folder and the image name change together, and only when both coordinates read as non-zero;
 * otherwise the values already in the state stand.
 */
#include "trailbook/state/StartupCommandLine.h"

#include <cmath>

#include "files/PathHelpers.h"
#include "metadata/text/LeadingNumber.h"
#include "metadata/text/NthField.h"

namespace trailbook {

QString FolderOfPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString CommandLineField(const QStringList& arguments, int n)
{
    if (arguments.size() == 1)
        return metadata::NthField(arguments.front(), n, QStringLiteral(" "));
    return n < arguments.size() ? arguments[n] : metadata::kFieldNotFound;
}

double CommandLineNumber(const QString& field)
{
    const double value = metadata::LeadingNumber(field);
    return std::isfinite(value) ? value : 0.0;
}

QStringList ProgramArguments(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void ReadTrailbookCommandLine(TrailbookState& state, const QStringList& arguments)
{
    state.gsCommandLine = arguments.join(QLatin1Char(' '));
    // Set before the early returns, so a start without a usable position proposes no name; only
    // the full run to the end makes it false.
    state.gCentreNameUsed = true;
    if (state.gsCommandLine.isEmpty())
        return;
    const double latitude = CommandLineNumber(CommandLineField(arguments, 1));
    const double longitude = CommandLineNumber(CommandLineField(arguments, 2));
    // An infinite or NaN coordinate has become 0 in CommandLineNumber, so this test refuses it
    // too.
    if (latitude == 0 || longitude == 0)
        return;
    const QString path = CommandLineField(arguments, 0);
    state.gCentreLat = latitude;
    state.gCentreLon = longitude;
    state.gsCentreName = files::FileNameOfPath(path);
    state.gsImageName = state.gsCentreName;
    state.gsDefaultFolder = FolderOfPath(path);
    state.gCentreNameUsed = false;
}

} // namespace trailbook
