/*
 * Shows a marker's fields as widgets and leaves the decisions to a logic object held by reference,
 * which must outlive the dialog. The constructor builds the rows and fills them from the logic. OK
 * hands the current field values to the logic, whose outcome either closes the dialog or sets a
 * new name and the focus; Cancel closes it without asking the logic.
 */
#include "trailbook/dialogs/FormMarker.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "trailbook/dialogs/ColourSwatch.h"
#include "trailbook/dialogs/MarkerFormLogic.h"

namespace trailbook {

FormMarker::FormMarker(MarkerFormLogic& logic, const QString& caption, QWidget* parent)
    : QDialog(parent)
    , m_logic(logic)
    , TextMarkerName(new QLineEdit(this))
    , TextLatValue(new QLineEdit(this))
    , TextLonValue(new QLineEdit(this))
    , TextAltitude(new QLineEdit(this))
    , TextComment(new QLineEdit(this))
    , ComboMarkerShape(new QComboBox(this))
    , TextColorValue(new ColourSwatch(this))
{
    setObjectName(QStringLiteral("FormMarker"));
    setWindowTitle(caption);
    setModal(true);
    // The items must be in the list before setFields runs, as an empty combo box cannot select a
    // position.
    ComboMarkerShape->addItems(MarkerShapeItems());
    auto* form = new QFormLayout;
    addRow(form, QStringLiteral("Marker Name : "), TextMarkerName, QStringLiteral("TextMarkerName"));
    addRow(form, QStringLiteral("Latitude : "), TextLatValue, QStringLiteral("TextLatValue"));
    addRow(form, QStringLiteral("Longitude : "), TextLonValue, QStringLiteral("TextLonValue"));
    addRow(form, QStringLiteral("Altitude : "), TextAltitude, QStringLiteral("TextAltitude"));
    addRow(form, QStringLiteral("Comment : "), TextComment, QStringLiteral("TextComment"));
    addRow(form, QStringLiteral("Shape : "), ComboMarkerShape, QStringLiteral("ComboMarkerShape"));
    addRow(form, QStringLiteral("Color : "), TextColorValue, QStringLiteral("TextColorValue"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("CmdOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &FormMarker::onOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The focus moves on to the comment once a colour is chosen; qOverload picks the setFocus that
    // takes no reason.
    connect(TextColorValue, &ColourSwatch::colourChosen, TextComment, qOverload<>(&QWidget::setFocus));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Comes last, when all widgets exist. FillMarkerForm can use up the proposed photo name, so
    // call it once per opening.
    setFields(m_logic.FillMarkerForm());
}

void FormMarker::addRow(QFormLayout* form, const QString& label, QWidget* field, const QString& name)
{
    field->setObjectName(name);
    form->addRow(label, field);
}

MarkerFields FormMarker::fields() const
{
    // The values must follow the member order of MarkerFields. The first five are all strings, so
    // a swapped pair would still compile.
    return {TextMarkerName->text(),  TextLatValue->text(), TextLonValue->text(),
            TextAltitude->text(),    TextComment->text(),  ComboMarkerShape->currentIndex(),
            TextColorValue->colour()};
}

void FormMarker::setFields(const MarkerFields& f)
{
    TextMarkerName->setText(f.name);
    TextLatValue->setText(f.latitude);
    TextLonValue->setText(f.longitude);
    TextAltitude->setText(f.altitude);
    TextComment->setText(f.comment);
    ComboMarkerShape->setCurrentIndex(f.shape);
    TextColorValue->setColour(f.colour);
}

void FormMarker::onOk()
{
    const MarkerFormLogic::Outcome outcome = m_logic.ok(fields(), this);
    if (outcome.close) {
        accept();
        return;
    }
    // The new name goes in before the focus step, so that selectAll marks the new text and typing
    // replaces it.
    if (outcome.newName)
        TextMarkerName->setText(*outcome.newName);
    // Indexed by the value of MarkerFormLogic::Field, so both orders must match: Longitude is 3
    // and picks TextLonValue. None picks the null entry and leaves the focus where it is.
    QLineEdit* focus[] = {nullptr, TextMarkerName, TextLatValue, TextLonValue, TextAltitude};
    if (QLineEdit* field = focus[int(outcome.focus)]) {
        field->setFocus();
        field->selectAll();
    }
}

} // namespace trailbook
