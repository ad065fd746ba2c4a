#include "printing/list/PrintList.h"

namespace printing {

void PrintList::clear()
{
    m_paths.clear();
    emit changed();
}

void PrintList::addItem(const QString& path)
{
    m_paths.append(path);
    emit changed();
}

void PrintList::setItems(const QStringList& paths)
{
    m_paths = paths;
    emit changed();
}

PrintList& frmPrint::lstTiffs()
{
    static PrintList* list = new PrintList; // never destroyed: setups may still fill it at exit
    return *list;
}

} // namespace printing
