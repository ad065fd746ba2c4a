/*
 * GoogleTest picks up these overloads when it prints Qt texts in failure messages, a list with one
 * entry per line.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable Qt texts in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << "{\n";
    for (const QString& s : list)
        *os << "  \"" << s.toStdString() << "\"\n";
    *os << "}";
}
