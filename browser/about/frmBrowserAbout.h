#pragma once

#include <QDialog>
#include <QLabel>

#include "browser/about/AboutText.h"

namespace browser::about {

/// A label that acts as a link: red while pressed, blue again on release, and a click
/// hands its target to the desktop once.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    LinkLabel(const QString& text, QString target, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setColour(const QColor& colour);
    QString m_target;
};

/// The About window: product, version, the maker's site and support address as links, OK.
class frmBrowserAbout : public QDialog
{
    Q_OBJECT

public:
    frmBrowserAbout(const platform::SettingsStore& store, const QString& productName, QWidget* parent);
};

} // namespace browser::about
