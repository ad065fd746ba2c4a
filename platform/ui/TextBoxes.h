#pragma once

#include <QPlainTextEdit>

namespace platform {

/// The suite's multi-line text box. A paste from a clipboard (or, by the middle button, a
/// selection) that holds nothing at all is ignored: Qt 6.4's text box reads the first
/// format of what it pastes without asking whether there is one, and ends the program
/// when the clipboard has no owner, for example while the program that copied is still
/// taking it over.
class PlainTextBox : public QPlainTextEdit
{
public:
    explicit PlainTextBox(QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace platform
