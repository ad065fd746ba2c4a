#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace printing {

/// The print list: the ordered full paths a print or preview run prints. Both print
/// setups fill the one process-wide list (writers clear it before they refill it); a job
/// takes a copy when it starts, so a refill while it runs changes only the next job.
class PrintList : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void clear();
    void addItem(const QString& path);
    /// Clears the list and adds the paths in order.
    void setItems(const QStringList& paths);
    int listCount() const { return int(m_paths.size()); }
    /// Item i counted from 0; the empty text outside the list.
    QString item(int index) const { return m_paths.value(index); }
    const QStringList& items() const { return m_paths; }

signals:
    void changed();

private:
    QStringList m_paths;
};

namespace frmPrint {
/// The one print list of the process; it lives until the program ends.
PrintList& lstTiffs();
} // namespace frmPrint

} // namespace printing
