#pragma once

#include <QString>
#include <QStringList>

#include "trailbook/state/TrailbookState.h"

namespace trailbook {

/// The folder part of a path up to and including its last "/"; empty without one.
QString FolderOfPath(const QString& path);

/// Field n (0 the photo's path, 1 latitude, 2 longitude, 3 elevation) of the arguments
/// Trailbook was started with. LumoraExplorer passes each value as an argument of its
/// own, so a path with blanks stays whole; a single argument is split at blanks.
QString CommandLineField(const QStringList& arguments, int n);

/// The leading number of a command-line field, period always; 0 when the field does not
/// start with a number or the number is not finite.
double CommandLineNumber(const QString& field);

/// The arguments after the program's name, decoded as Qt decodes its own; every one is
/// data, none an option.
QStringList ProgramArguments(int argc, const char* const* argv);

/// Reads the start-up arguments (without the program's own name) into the state: with a
/// non-zero latitude and longitude the centre moves to the photo, its folder becomes the
/// default folder and its name is proposed for the next new marker.
void ReadTrailbookCommandLine(TrailbookState& state, const QStringList& arguments);

} // namespace trailbook
