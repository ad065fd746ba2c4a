#pragma once

#include <QColor>
#include <QString>
#include <array>

namespace photoapps::stamp {

/// The stamp window's three font lists, in the order the settings store their indexes.
inline constexpr std::array<const char*, 9> kFontTypes
    = {"Arial",   "Arial Narrow", "Brush Script MT", "Courier",        "Freestyle Script",
       "Georgia", "Lucida Sans",  "Rockwell",        "Times New Roman"};
inline constexpr std::array<const char*, 7> kFontPoints = {"8", "10", "12", "14", "18", "24", "36"};

struct FontColour
{
    const char* caption;
    int red, green, blue;
};
inline constexpr std::array<FontColour, 6> kFontColours = {{{"Red", 255, 0, 0},
                                                            {"White", 255, 255, 255},
                                                            {"Blue", 0, 0, 255},
                                                            {"Green", 0, 255, 0},
                                                            {"Yellow", 255, 255, 0},
                                                            {"Black", 0, 0, 0}}};

/// The colour of a `cboFontColor` index; yellow when the index selects no item.
QColor ColourOfIndex(int index);

/// The text height in pixels of a point size: points at 96 pixels per inch, the same for
/// every photo whatever resolution its file states.
int PixelSizeOfPoints(int points);

} // namespace photoapps::stamp
