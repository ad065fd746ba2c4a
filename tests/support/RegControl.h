#pragma once

#include <QStringList>

/// Runs the control registration tool of the program folder with arguments
/// ("<library>" registers, "-u <library>" unregisters); its exit code, or -1 when it did
/// not end normally within 30 s.
int runRegControl(const QStringList& arguments);
