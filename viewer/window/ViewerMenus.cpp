/*
 * Turns a flat table of depth, name and caption into the viewer's menu bar, and tells which names
 * belong to editing. One pass over the table keeps a stack of the menus open at the current line,
 * so nesting follows from the depths alone. The result maps names to actions, through which the
 * window later connects, checks and disables items. Names are therefore the link between this
 * table and its users, and a renamed item has to be renamed there too.
 */
#include "viewer/window/ViewerMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVector>

namespace viewer {

namespace {

// One line of the menu table: depth (0 a menu of the bar), name, caption. A name of "-"
// is a separator; an entry followed by deeper entries opens a submenu of them.
struct MenuLine
{
    // May rise by at most one from a line to the next, since the builder needs an open menu at
    // each lesser depth; it may fall by any amount.
    int depth;
    const char* name;
    const char* caption;
};

// clang-format off
const MenuLine kMenus[] = {
    {0, "mnuSingleFile", "&File"},
    {1, "mnuSingleFileOpen", "&Open"}, {1, "mnuSingleFileSave", "&Save"}, {1, "mnuSaveAs", "S&ave As..."},
    {1, "-", ""},
    {1, "mnuInport", "&Import..."}, {2, "mnuTwain", "TWAIN"},
    {3, "mnuTwainAcquire", "Acquire"}, {3, "mnuSelectTwainSource", "Select TWAIN Source"},
    {1, "-", ""},
    {1, "mnuSingleFilePrint", "&Print"}, {1, "mnuSingleFilePrintSetup", "Print Setup"},
    {1, "-", ""},
    {1, "mnuSingleFileExit", "&Exit"},
    {0, "mnuEdit", "&Edit"},
    {1, "mnuUndoLast", "&Undo Last"}, {1, "mnuCopyImage", "&Copy"}, {1, "mnuPaste", "&Paste"}, {1, "mnuCrop", "C&rop"},
    {1, "-", ""},
    {1, "mnuSelectRegion", "Select Region"},
    {2, "mnuSelectNone", "None"}, {2, "mnuSelectRectangle", "Rectangle"}, {2, "mnuSelectEllipse", "Ellipse"},
    {2, "mnuSelectRoundedRectangle", "Rounded Rectangle"}, {2, "mnuSelectFreeHand", "Free Hand"},
    {1, "mnuCancelSelectRegion", "Cancel Select Region"},
    {0, "mnu", "&View"},
    {1, "mnuZoomOut", "Zoom Fit to Window"}, {1, "mnuZoom25", "Zoom 25%"}, {1, "mnuZoom50", "Zoom 50%"},
    {1, "mnuZoom100", "Zoom 100%"}, {1, "mnuZoom150", "Zoom 150%"}, {1, "mnuZoom200", "Zoom 200%"},
    {1, "mnuZoom300", "Zoom 300%"},
    {1, "-", ""},
    {1, "mnuMag", "Magnifying Glass"},
    {0, "nmuImage", "&Image"},
    {1, "mnuRotate", "Rotate"},
    {2, "mnuRotate90", "Rotate 90    (90 deg. Right)"}, {2, "mnuRotate180", "Rotate 180  (Flip)"},
    {2, "mnuRotate270", "Rotate 270  (90 deg. Left)"}, {2, "mnuRotateAngle", "Rotate by Angle..."},
    {1, "mnuFlipImage", "Flip"}, {1, "mnuReverse", "Mirror"}, {1, "mnuShear", "Shear..."}, {1, "mnuResize", "Resize..."},
    {1, "-", ""},
    {1, "mnuEffects", "Effects"},
    {2, "mnuPosterize", "Posterize..."}, {2, "mnuMosaic", "Mosaic..."}, {2, "mnuAverage", "Average..."},
    {2, "mnuMedian", "Median..."}, {2, "mnuSharpen", "Sharpen..."}, {2, "mnuEmboss", "Emboss..."},
    {2, "mnuAddNoise", "Add Noise..."}, {2, "mnuEdgeEnhance", "Edge Enhance"},
    {1, "mnuSpatialFilters", "Spatial Filters"},
    {2, "mnuGradiant", "Gradiant..."}, {2, "mnuLaplacian", "Laplacian..."}, {2, "mnuSobel", "Sobel..."},
    {2, "mnuPrewitt", "Prewitt..."}, {2, "mnuShiftDifference", "Shift and Difference..."},
    {2, "mnuLineSegment", "Line Segment..."},
    {1, "mnuBinaryFilters", "Binary Filters"},
    {2, "mnuErosion", "Erosion..."}, {2, "mnuDialation", "Dilation..."},
    {1, "-", ""},
    {1, "mnuDateStamp", "Add Date/Time Stamp"},
    {0, "mnuColors", "&Colors"},
    {1, "mnuGrayscale", "Grayscale"}, {1, "mnuChangeColorDepth", "Change Color Depth"}, {1, "mnuHalftone", "Halftone"},
    {1, "-", ""},
    {1, "mnuInvert", "Invert"}, {1, "mnuBrightness", "Brightness..."}, {1, "mnuContrast", "Contrast..."},
    {1, "mnuHistogramContrast", "Histogram Contrast"}, {1, "mnuHue", "Hue..."}, {1, "mnuSaturation", "Saturation"},
    {1, "mnuViewHistogram", "View Histogram"}, {1, "mnuHistogramEqualize", "Histogram Equalize"},
    {1, "mnuStretchIntensity", "Stretch Intensity"}, {1, "mnuGammaCorrection", "Gamma Correction..."},
    {1, "mnuIntenistyDetect", "Intensity Detect"}, {1, "mnuContourFill", "Contour Fill"}, {1, "mnuFill", "Fill"},
    {1, "mnuCountUniqueColors", "Count Unique Colors"}, {1, "mnuNightEnhance", "Night Enhance"},
};
// clang-format on

const QStringList kEditingMenus = {QStringLiteral("nmuImage"), QStringLiteral("mnuColors")};
// The entries are matched by name, not by place: mnuMag stands in the View menu. mnuSelectRegion
// opens a submenu, so its action carries a menu, unlike those of the other entries.
const QStringList kEditingEditItems = {
    QStringLiteral("mnuUndoLast"),
    QStringLiteral("mnuCopyImage"),
    QStringLiteral("mnuPaste"),
    QStringLiteral("mnuCrop"),
    QStringLiteral("mnuSelectRegion"),
    QStringLiteral("mnuSelectNone"),
    QStringLiteral("mnuSelectRectangle"),
    QStringLiteral("mnuSelectEllipse"),
    QStringLiteral("mnuSelectRoundedRectangle"),
    QStringLiteral("mnuSelectFreeHand"),
    QStringLiteral("mnuCancelSelectRegion"),
    QStringLiteral("mnuMag"),
};

// Looks one line ahead: mnuInport at depth 1 is followed by mnuTwain at depth 2, so it opens a
// submenu. The bounds test comes first and makes the last line of the table a plain item without
// reading past the end.
bool opensSubmenu(size_t index)
{
    return index + 1 < std::size(kMenus) && kMenus[index + 1].depth > kMenus[index].depth;
}

} // namespace

// The returned pointers belong to the bar and its menus and are valid only as long as those live.
// Names other than "-" must be unique in the table, as a repeated one would replace the earlier
// entry in the hash.
QHash<QString, QAction*> BuildViewerMenus(QMenuBar* bar)
{
    QHash<QString, QAction*> actions;
    QVector<QMenu*> open; // the menu at each depth
    for (size_t i = 0; i < std::size(kMenus); ++i) {
        const MenuLine& line = kMenus[i];
        const QString name = QLatin1String(line.name);
        // Closes the menus that are as deep as this line or deeper. After mnuSelectTwainSource the
        // stack holds File, Import and TWAIN; the separator at depth 1 cuts it back to File, which
        // then receives it.
        open.resize(line.depth);
        // A line at depth 0 becomes a menu even if nothing deeper follows it.
        if (line.depth == 0 || opensSubmenu(i)) {
            QMenu* menu = line.depth == 0 ? bar->addMenu(QLatin1String(line.caption))
                                          : open.back()->addMenu(QLatin1String(line.caption));
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            // For a menu the hash holds its menuAction(), so callers reach the QMenu itself
            // through the action's menu().
            actions.insert(name, menu->menuAction());
            open.append(menu);
        } else if (name == QLatin1String("-")) {
            // Separators stay out of the hash, since they all share one name.
            open.back()->addSeparator();
        } else {
            QAction* action = open.back()->addAction(QLatin1String(line.caption));
            action->setObjectName(name);
            actions.insert(name, action);
        }
    }
    return actions;
}

// Answers for listed names only and does not look into submenus: "nmuImage" gives true, but
// "mnuRotate90" inside it gives false. Whoever disables the items of those menus has to walk them.
bool IsEditingCommand(const QString& name)
{
    return kEditingMenus.contains(name) || kEditingEditItems.contains(name);
}

} // namespace viewer
