#include "browser/views/FolderHistoryBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QWheelEvent>

namespace browser {

FolderHistoryBox::FolderHistoryBox(QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(QStringLiteral("cboDirPath"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The editable box would finish a typed path from its history (/x/trips becoming
    // /x/trips/2004 under the cursor), and Enter would then list a folder the user never
    // typed; a history entry is taken only from the list.
    setCompleter(nullptr);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_losingFocus)
            emit folderRequested(itemText(index));
    });
    // The text field has the keyboard: its own Enter handling would report a text of the
    // list as a pick too, so Enter is taken before the field sees it.
    lineEdit()->installEventFilter(this);
}

bool FolderHistoryBox::takeEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    event->accept();
    emit folderRequested(currentText());
    return true;
}

bool FolderHistoryBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && takeEnter(event))
        return true;
    return QComboBox::eventFilter(watched, event);
}

// Losing the focus ends the text's editing, and the plain box then takes a text that
// matches an entry of its list other than the current one for a pick of that entry: after
// an Enter has put the folder typed into the list, the first click elsewhere in the window
// would list the folder again and leave its first file current, not the one clicked.
void FolderHistoryBox::focusOutEvent(QFocusEvent* event)
{
    const QScopedValueRollback<bool> losingFocus(m_losingFocus, true);
    QComboBox::focusOutEvent(event);
}

// The plain box steps through its list under a wheel turned over it, focused or not, and
// reports each step as a pick: the pointer passing over the box on its way through the
// window would list a folder of the history. Only a box the user has clicked into takes the
// wheel; otherwise it goes to the window under it.
void FolderHistoryBox::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void FolderHistoryBox::keyPressEvent(QKeyEvent* event)
{
    if (!takeEnter(event))
        QComboBox::keyPressEvent(event);
}

} // namespace browser
