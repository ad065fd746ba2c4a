#pragma once

#include <QMainWindow>

class QMdiArea;

namespace trailbook {

/// Trailbook's MDI main window: the marker list, the place-name search and GPS panels,
/// with the map windows as its MDI children.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdiArea; }

private:
    QMdiArea* m_mdiArea;
};

} // namespace trailbook
