#pragma once

#include <QDialog>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace trailbook {

class ColourSwatch;
class MarkerFormLogic;
struct MarkerFields;

/// The marker dialog: name, position, altitude, comment, shape and colour of a marker
/// being added or edited. Its logic decides what OK does; the dialog stays open and
/// modal until the logic lets it close.
class FormMarker : public QDialog
{
    Q_OBJECT

public:
    FormMarker(MarkerFormLogic& logic, const QString& caption, QWidget* parent);

    MarkerFields fields() const;
    void setFields(const MarkerFields& fields);

private:
    void onOk();
    void addRow(QFormLayout* form, const QString& label, QWidget* field, const QString& name);

    MarkerFormLogic& m_logic;
    QLineEdit* TextMarkerName;
    QLineEdit* TextLatValue;
    QLineEdit* TextLonValue;
    QLineEdit* TextAltitude;
    QLineEdit* TextComment;
    QComboBox* ComboMarkerShape;
    ColourSwatch* TextColorValue;
};

} // namespace trailbook
