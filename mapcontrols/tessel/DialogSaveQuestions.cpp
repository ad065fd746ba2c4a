#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include "mapcontrols/tessel/MapControl.h"
#include "mapcontrols/tessel/MapExport.h"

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
        return QFileDialog::getSaveFileName(m_owner, QString(), QString(), QStringLiteral("Jpg Files (*.jpg)"), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }

    bool confirmOverwrite(const QString& path) override
    {
        const QString text
            = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName());
        return QMessageBox::question(m_owner, QStringLiteral("Confirm Save As"), text,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }

private:
    QPointer<QWidget> m_owner;
};

} // namespace

std::shared_ptr<SaveFileQuestions> MakeDialogSaveQuestions(QWidget* owner)
{
    return std::make_shared<DialogSaveQuestions>(owner);
}

} // namespace mapcontrols::tessel
