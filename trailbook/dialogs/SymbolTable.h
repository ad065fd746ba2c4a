#pragma once

#include <QString>
#include <QStringList>
#include <vector>

/// The census map symbols: the styles of the options dialog, the colours each offers
/// and the words a symbol is made of.
namespace trailbook::symbols {

struct Colour
{
    QString item;
    QString word; ///< the colour word in symbols of this style
};

struct Style
{
    QString item;
    QString word;                ///< the whole symbol when colours is empty, else the style word
    std::vector<Colour> colours; ///< in list order; empty for styles without a colour
};

/// The eleven styles, by position.
const std::vector<Style>& Styles();

/// The symbol of a style and colour position (the colour ignored for styles without one).
QString SymbolOf(int style, int colour);

} // namespace trailbook::symbols
