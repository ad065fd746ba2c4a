#pragma once

#include <QComboBox>

namespace browser {

/// The folder box `cboDirPath`: an editable history of folders. Enter in its text and a
/// pick from its list each ask for one navigation; the plain combo box would report an
/// Enter on a text of its list twice (as an Enter and as a pick), and would report a text
/// of its list as a pick when the box loses the focus. Typing never completes the text from
/// the history: Enter takes the text as typed.
class FolderHistoryBox : public QComboBox
{
    Q_OBJECT

public:
    explicit FolderHistoryBox(QWidget* parent = nullptr);

signals:
    /// The user asked for this folder, by Enter or from the list.
    void folderRequested(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool takeEnter(QEvent* event);
    bool m_losingFocus = false; ///< the box is handing the focus on: nothing it reports is a pick
};

} // namespace browser
