#pragma once

#include <QString>

namespace viewer {

/// The description between the file and the viewer's text box. The box shows it with every
/// line ended by CR LF, and a box splits and rejoins line ends its own way; so Save writes
/// the text exactly as the file held it unless the user changed it in the box.
class DescriptionText
{
public:
    /// The description as read from the file, before any change.
    void setStored(const QString& stored);
    /// What the box shows: the stored text with CR LF line ends, and an empty box (no lone
    /// empty line to type behind) for a file without a description.
    QString boxText() const;
    /// What the box gave back right after it was handed boxText().
    void setShown(const QString& boxPlainText) { m_shown = boxPlainText; }
    /// The description Save writes for what the box holds now: the stored text when the
    /// box is as it was shown, else the box's text with CR LF line ends.
    QString toWrite(const QString& boxPlainText) const;

private:
    QString m_stored;
    QString m_shown;
};

} // namespace viewer
