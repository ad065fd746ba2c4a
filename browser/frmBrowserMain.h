#pragma once

#include <QMainWindow>

namespace browser {

/// The main program's main window: the folder tree, the thumbnail and detail views and
/// the file information panel, from which every other tool window is opened.
class frmBrowserMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmBrowserMain(QWidget* parent = nullptr);

    /// Runs the load handler's steps in order; the window is shown at its end.
    void Form_Load();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace browser
