/*
 * Shows the modal dialogs for picture format, input line and number settings, all built from one
 * form class. A caller adds its rows and calls run() once, which appends the buttons below them
 * and blocks. After OK the caller reads the values from the widgets while the dialog still exists.
 */
#include "platform/media/capture/CaptureDialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSize>
#include <QSpinBox>

namespace platform::media {

namespace {

// Row order in the pick lists is array order, because the chosen row is used directly as an index
// into these arrays.
constexpr QSize kSizes[] = {{160, 120}, {320, 240}, {640, 480}, {800, 600}, {1280, 720}};
constexpr int kRates[] = {10, 15, 25, 30};

// A dialog of labelled pick lists with OK and Cancel.
class ChoiceDialog : public QDialog
{
public:
    ChoiceDialog(QWidget* parent, const QString& title)
        : QDialog(parent)
        , m_form(new QFormLayout(this))
    {
        setWindowTitle(title);
    }

    QComboBox* addList(const QString& label, const QStringList& items, int selected)
    {
        auto* list = new QComboBox(this);
        list->addItems(items);
        // An index outside the items, such as -1, leaves nothing selected, and currentIndex() then
        // reads -1.
        list->setCurrentIndex(selected);
        m_form->addRow(label, list);
        return list;
    }

    QSpinBox* addNumber(const QString& label, int minimum, int maximum, int value)
    {
        auto* box = new QSpinBox(this);
        // The range goes first because setValue clamps to it: with the default 0 to 99, a value of
        // 2000 would become 99.
        box->setRange(minimum, maximum);
        box->setValue(value);
        m_form->addRow(label, box);
        return box;
    }

    bool run()
    {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        m_form->addRow(buttons);
        return exec() == QDialog::Accepted;
    }

private:
    QFormLayout* m_form;
};

} // namespace

bool ChooseCaptureFormat(QWidget* parent, int& width, int& height, int& fps)
{
    QStringList sizes;
    // A size not in the table preselects row 0, so 720 x 576 opens as 160 x 120 and OK returns
    // that; 640 x 480 gives row 2, the count of rows added before it.
    int sizeAt = 0;
    for (const QSize& s : kSizes) {
        if (s == QSize(width, height))
            sizeAt = int(sizes.size());
        sizes << QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
    }
    QStringList rates;
    int rateAt = 0;
    for (int r : kRates) {
        if (r == fps)
            rateAt = int(rates.size());
        rates << QString::number(r);
    }
    ChoiceDialog dialog(parent, QStringLiteral("Video Format"));
    QComboBox* size = dialog.addList(QStringLiteral("&Size:"), sizes, sizeAt);
    QComboBox* rate = dialog.addList(QStringLiteral("&Frames per second:"), rates, rateAt);
    if (!dialog.run())
        return false;
    width = kSizes[size->currentIndex()].width();
    height = kSizes[size->currentIndex()].height();
    fps = kRates[rate->currentIndex()];
    return true;
}

bool ChooseInputLine(QWidget* parent, const QStringList& lines, int& line)
{
    ChoiceDialog dialog(parent, QStringLiteral("Video Source"));
    QComboBox* list = dialog.addList(QStringLiteral("&Input:"), lines, line);
    if (!dialog.run())
        return false;
    line = list->currentIndex();
    return true;
}

bool ChooseNumbers(QWidget* parent, const QString& title, const std::vector<NumberSetting>& settings)
{
    ChoiceDialog dialog(parent, title);
    // Box i belongs to setting i, so both loops must run in the same order. Each value pointer
    // must be valid, as it is read here and written after OK.
    std::vector<QSpinBox*> boxes;
    for (const NumberSetting& s : settings)
        boxes.push_back(dialog.addNumber(QLatin1String(s.label), s.minimum, s.maximum, *s.value));
    if (!dialog.run())
        return false;
    for (size_t i = 0; i < settings.size(); ++i)
        *settings[i].value = boxes[i]->value();
    return true;
}

} // namespace platform::media
