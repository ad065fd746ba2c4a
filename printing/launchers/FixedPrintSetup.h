#pragma once

#include <QWidget>

#include "printing/engine/PrintJobArgs.h"

class QLabel;

namespace printing {

class PrintList;

/// A print setup with fixed values: how many photos the print list holds and the Print
/// Preview, Print and Close commands. It stands where the full setup dialogs go and runs
/// the same commands (PrintCommands.h).
class FixedPrintSetup : public QWidget
{
    Q_OBJECT
public:
    FixedPrintSetup(const QString& title, const PrintValues& values, PrintList& list, QWidget* parent = nullptr);

    const PrintValues& values() const { return m_values; }
    void setValues(const PrintValues& values) { m_values = values; }

    void printPreview();
    void print();

private:
    void showCount();

    PrintValues m_values;
    PrintList& m_list;
    QLabel* m_count;
};

} // namespace printing
