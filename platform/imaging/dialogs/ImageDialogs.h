#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

class QWidget;

namespace platform::imaging {

/// What the open dialog shows: title, start folder and name filter ("" lists every format
/// the imaging layer reads).
struct OpenImageRequest
{
    QString title;
    QString folder;
    QString filter;
};

/// What the save dialog shows before the user chooses.
struct SaveImageRequest
{
    QString title;
    QString folder;
    QString fileName; ///< the proposed name
    QString filter;
    int qualityFactor = 10; ///< the kit's quality factor proposed
};

/// What the save dialog returns on OK.
struct SaveImageChoice
{
    QString fileName;
    int formatCode = 0;
    int bitsPerPixel = 24;
    int qualityFactor = 10;
    bool multiPage = false;
    bool stamp = false; ///< save with a square thumbnail stamp
    int stampBitsPerPixel = 24;
    int stampSize = 128;
};

/// The amounts the adjustment dialog offers.
enum class Adjustment
{
    Brightness,
    Contrast
};

/// The imaging kit's dialog control: the open, save and adjustment dialogs every image
/// window uses. Cancel is an empty optional. A window receives one of these; the program
/// passes WidgetImageDialogs, tests ScriptedImageDialogs.
class ImageDialogs
{
public:
    virtual ~ImageDialogs() = default;
    /// The chosen file of a readable format.
    virtual std::optional<QString> openImage(QWidget* parent, const OpenImageRequest& request) = 0;
    virtual std::optional<SaveImageChoice> saveImage(QWidget* parent, const SaveImageRequest& request) = 0;
    /// The chosen amount (-1000 to 1000); preview is the picture the dialog shows it on.
    virtual std::optional<int> adjust(QWidget* parent, Adjustment kind, const QImage& preview) = 0;
    /// The scanner source chosen among the ones present; the list opens on `selected`
    /// (on the first source when `selected` is not among them).
    virtual std::optional<QString> chooseSource(QWidget* parent, const QStringList& sources, const QString& selected)
        = 0;
};

/// The real dialogs.
class WidgetImageDialogs : public ImageDialogs
{
public:
    std::optional<QString> openImage(QWidget* parent, const OpenImageRequest& request) override;
    std::optional<SaveImageChoice> saveImage(QWidget* parent, const SaveImageRequest& request) override;
    std::optional<int> adjust(QWidget* parent, Adjustment kind, const QImage& preview) override;
    std::optional<QString> chooseSource(QWidget* parent, const QStringList& sources, const QString& selected) override;
};

/// Dialogs for tests: every request is recorded and answered at once from the scripts, in
/// order; an empty script answers Cancel.
class ScriptedImageDialogs : public ImageDialogs
{
public:
    std::optional<QString> openImage(QWidget* parent, const OpenImageRequest& request) override;
    std::optional<SaveImageChoice> saveImage(QWidget* parent, const SaveImageRequest& request) override;
    std::optional<int> adjust(QWidget* parent, Adjustment kind, const QImage& preview) override;
    std::optional<QString> chooseSource(QWidget* parent, const QStringList& sources, const QString& selected) override;

    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<SaveImageChoice>> saveAnswers;
    std::deque<std::optional<int>> adjustAnswers;
    std::deque<std::optional<QString>> sourceAnswers;

    std::optional<OpenImageRequest> lastOpen;
    std::optional<SaveImageRequest> lastSave;
    int adjustCalls = 0;
};

} // namespace platform::imaging
