#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace trailbook {

/// The texts of FormDupNames for a number of clashes: the label and the two button
/// captions, their lines joined by LF CR.
struct DupNamesTexts
{
    QString label;
    QString overwrite;
    QString edit;
};
DupNamesTexts DupNamesTextsFor(int count);

/// Asks what to do about a name already in use: 1 overwrite, 2 edit, 3 Cancel, 0 when
/// closed with the close box.
class FormDupNames : public QDialog
{
    Q_OBJECT
public:
    FormDupNames(int count, QWidget* parent);
    int choice() const { return m_choice; }

private:
    QPushButton* button(const QString& caption, const QString& name, int choice);
    int m_choice = 0;
};

/// What FormMultiMarkers does with its buttons.
class MultiMarkersLogic
{
public:
    /// An entry clicked: it becomes the choice and Select is enabled.
    void clicked(const QString& name);
    /// Select: true when a marker is chosen (the dialog closes), else the message.
    bool select(QWidget* dialog);

    QString choice;
    bool selectEnabled = false;
};

/// Lets the user pick one of several markers near a clicked map point.
class FormMultiMarkers : public QDialog
{
    Q_OBJECT
public:
    FormMultiMarkers(const QStringList& names, QWidget* parent);
    /// The name picked, "" for New Marker; empty optional for Cancel.
    std::optional<QString> result() const { return m_result; }

private:
    MultiMarkersLogic m_logic;
    std::optional<QString> m_result;
};

/// Asks for a new map centre; OK closes only with a valid latitude and longitude.
class FormCenterMap : public QDialog
{
    Q_OBJECT
public:
    explicit FormCenterMap(QWidget* parent);
    QString latitude() const;
    QString longitude() const;

private:
    void onOk();
    QLineEdit* TextCenterLat;
    QLineEdit* TextCenterLon;
};

} // namespace trailbook
