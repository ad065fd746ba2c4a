#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace viewer {

/// The parameter dialogs of the editing commands, by the values they ask for.
enum class EffectDialogKind
{
    Change,      ///< one value; the command's flags say which
    Gamma,       ///< one value, gamma in hundredths
    Filter,      ///< a filter code of the family the flags name
    Noise,       ///< range, channel
    Emboss,      ///< direction, depth
    Intensity,   ///< low, high
    ColourDepth, ///< bits, palette, dither
    Contour,     ///< threshold, delta, error, option
    Angle,       ///< angle (hundredths of a degree), option, fill colour
};

/// What a command asks its dialog: the kind, the command's dialog flags and initial values.
struct EffectRequest
{
    EffectDialogKind kind = EffectDialogKind::Change;
    quint32 flags = 0;
    std::array<int, 4> initial{};
    QRgb fill = qRgb(255, 255, 255);
    /// What the dialog's preview shows: the command's operation with the values chosen.
    QImage (*effectOf)(const QImage& picture, const struct EffectChoice& choice) = nullptr;
    bool operator==(const EffectRequest&) const = default;
};

/// What the dialog answers on OK: its values in the order it reports them; the angle dialog
/// adds its option and fill colour.
struct EffectChoice
{
    std::array<int, 4> values{};
    bool option = false;
    QRgb fill = qRgb(255, 255, 255);
};

/// What the Resize window proposes: the bitmap's size, the size it starts from and keeps
/// the ratio of, and whether the picture has only two colours (resize type 1).
struct ResizeProposal
{
    int width = 0, height = 0;
    int startWidth = 0, startHeight = 0;
    bool twoColours = false;
};

/// The Resize window's answer on "&Okay": size in pixels and the kit's resize type.
struct ResizeChoice
{
    int width = 0, height = 0;
    int type = 0;
    bool operator==(const ResizeChoice&) const = default;
};

/// The windows the editing commands open. Cancel is an empty optional. The viewer receives
/// one (ViewerServices); the program passes WidgetEditingDialogs, tests ScriptedEditingDialogs.
class EditingDialogs
{
public:
    virtual ~EditingDialogs() = default;
    /// preview is the picture the dialog shows its effect on.
    virtual std::optional<EffectChoice> effect(QWidget* owner, const EffectRequest& request, const QImage& preview) = 0;
    /// The colour dialog (without custom colours) under title.
    virtual std::optional<QRgb> colour(QWidget* owner, const QString& title) = 0;
    /// The Resize window, modal.
    virtual std::optional<ResizeChoice> resize(QWidget* owner, const ResizeProposal& proposal) = 0;
    /// The Image Histogram window, modal, over picture.
    virtual void histogram(QWidget* owner, const QImage& picture) = 0;
};

/// The real windows; messageTitle heads their message boxes ("Input Error!").
class WidgetEditingDialogs : public EditingDialogs
{
public:
    explicit WidgetEditingDialogs(QString messageTitle);
    std::optional<EffectChoice> effect(QWidget* owner, const EffectRequest& request, const QImage& preview) override;
    std::optional<QRgb> colour(QWidget* owner, const QString& title) override;
    std::optional<ResizeChoice> resize(QWidget* owner, const ResizeProposal& proposal) override;
    void histogram(QWidget* owner, const QImage& picture) override;

private:
    QString m_title;
};

/// For tests: records every request and answers from the scripts in order; an empty script
/// answers Cancel.
class ScriptedEditingDialogs : public EditingDialogs
{
public:
    std::optional<EffectChoice> effect(QWidget* owner, const EffectRequest& request, const QImage& preview) override;
    std::optional<QRgb> colour(QWidget* owner, const QString& title) override;
    std::optional<ResizeChoice> resize(QWidget* owner, const ResizeProposal& proposal) override;
    void histogram(QWidget* owner, const QImage& picture) override;

    std::deque<std::optional<EffectChoice>> effectAnswers;
    std::deque<std::optional<QRgb>> colourAnswers;
    std::deque<std::optional<ResizeChoice>> resizeAnswers;

    std::vector<EffectRequest> effectRequests;
    QStringList colourTitles;
    std::vector<ResizeProposal> resizeProposals;
    std::vector<QImage> histogramPictures;
};

} // namespace viewer
