#pragma once

#include <QDialog>
#include <QImage>
#include <QList>

#include "viewer/commands/EditingDialogs.h"
#include "viewer/commands/EffectFields.h"

class QComboBox;
class QCheckBox;
class QLabel;
class QSpinBox;

namespace viewer {

/// A parameter dialog: the fields of its form, the angle dialog's option and fill colour,
/// and a preview of the effect on a small copy of the picture.
class EffectDialog : public QDialog
{
    Q_OBJECT
public:
    EffectDialog(const EffectRequest& request, const QImage& picture, QWidget* owner = nullptr);

    EffectChoice choice() const;

private:
    void addField(const EffectField& field);
    void showPreview();

    EffectRequest m_request;
    EffectForm m_form;
    QImage m_small;
    QImage m_shown;
    QLabel* m_picture = nullptr;
    QList<QSpinBox*> m_numbers;
    QList<QComboBox*> m_lists;
    QCheckBox* m_option = nullptr;
    QRgb m_fill;
};

} // namespace viewer
