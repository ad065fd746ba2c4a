/*
 * Puts the two questions of saving a picture to the user: which file name, and whether to replace
 * an existing file. Callers get the object through the SaveFileQuestions interface from the
 * factory at the end.
 */
#include <QFileInfo>
#include <QPointer>

#include "mapcontrols/tessel/MapControl.h"
#include "mapcontrols/tessel/MapExport.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

namespace mapcontrols::tessel {
namespace {

class DialogSaveQuestions : public SaveFileQuestions
{
public:
    explicit DialogSaveQuestions(QWidget* owner)
        : m_owner(owner)
    {
    }

    QString askSaveFileName() override
    {
        // The overwrite question comes afterwards, about the name that will be written.
        return platform::fileDialogs().saveFileName(m_owner, QString(), QString(), QStringLiteral("Jpg Files (*.jpg)"),
                                                    platform::FileDialogs::Overwrite::CallerAsks);
    }

    bool confirmOverwrite(const QString& path) override
    {
        // Only the last part of the path is shown: "maps/trail.jpg" is asked about as "trail.jpg".
        const QString text
            = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName());
        // No is the default button, and any answer other than Yes keeps the existing file.
        return platform::messageBoxes().ask(m_owner, QStringLiteral("Confirm Save As"), text,
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }

private:
    // Becomes null when the window is destroyed, so a later question gets no owner instead of a
    // dangling pointer.
    QPointer<QWidget> m_owner;
};

} // namespace

std::shared_ptr<SaveFileQuestions> MakeDialogSaveQuestions(QWidget* owner)
{
    return std::make_shared<DialogSaveQuestions>(owner);
}

} // namespace mapcontrols::tessel
