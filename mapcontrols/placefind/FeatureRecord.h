#pragma once

#include <QByteArray>

namespace mapcontrols::placefind {

/// One place found: texts in the ANSI code page, each within its slot's length.
struct FeatureRecord
{
    static constexpr qsizetype kStateLength = 2;
    static constexpr qsizetype kNameLength = 79;
    static constexpr qsizetype kTypeLength = 79;
    static constexpr qsizetype kCountyLength = 79;
    static constexpr qsizetype kTopoLength = 80;

    QByteArray state;
    QByteArray name;
    QByteArray type;
    QByteArray county;
    QByteArray topo;      // quadrangle name, without the line's end
    qint32 elevation = 0; // as the service gives it
    double latitude = 0;  // [deg]
    double longitude = 0; // [deg]
};

} // namespace mapcontrols::placefind
