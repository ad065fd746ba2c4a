#pragma once

#include <QDialog>

class QLineEdit;

namespace browser::commands {

/// The rename dialog "Rename File": the current name to edit, "&Okay" and "&Cancel". Only
/// "&Okay" gives an answer; Cancel, Esc and the close box leave newName() empty.
class frmRename : public QDialog
{
    Q_OBJECT

public:
    explicit frmRename(const QString& currentName, QWidget* parent = nullptr);

    QString newName() const { return m_answer; }

private:
    QLineEdit* m_txtFilename = nullptr;
    QString m_answer;
};

} // namespace browser::commands
