#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace trailbook {

class ColourSwatch;
class OptionsLogic;

/// The options dialog: default marker shape, colour and census symbol, and whether all
/// visible markers are drawn. Its fields mirror the logic, which outlives the window.
class frmOptions : public QDialog
{
    Q_OBJECT

public:
    frmOptions(OptionsLogic& logic, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* markerTab();
    QWidget* symbolTab();
    void showLogic();
    void readFields();

    OptionsLogic& m_logic;
    QTabWidget* tbsOptions;
    QComboBox* ComboShape;
    ColourSwatch* ComboColor;
    QCheckBox* CheckShowAll;
    QComboBox* ComboSymbolStyle;
    QComboBox* ComboSymbolColor;
    QLabel* m_colourLabel;
    bool m_showing = false;
};

} // namespace trailbook
