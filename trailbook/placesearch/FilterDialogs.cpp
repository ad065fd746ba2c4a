// The filter dialogs as windows: FormStates, FormFeatureType, FormFeatureName,
// FormLatLonSearch, and their scripted stand-ins.
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "platform/Seam.h"
#include "trailbook/placesearch/FilterTables.h"
#include "trailbook/placesearch/PlaceFilterDialogs.h"
#include "trailbook/placesearch/PlaceSearchLogic.h"

namespace trailbook {

namespace {

using placesearch::FeatureTypes;
using placesearch::States;

// Makes a button owned by the dialog and appends it to the row, so the caller need not delete or
// place it.
QPushButton* addButton(QDialog* dialog, QHBoxLayout* row, const QString& caption, std::function<void()> action)
{
    auto* button = new QPushButton(caption, dialog);
    // The dialog is the connection's context object, so the action, which often captures the
    // dialog, is disconnected when the dialog is destroyed.
    QObject::connect(button, &QPushButton::clicked, dialog, action);
    row->addWidget(button);
    return button;
}

/// A grid of check boxes, all ticked at load, with OK handed to the logic.
class CheckDialog : public QDialog
{
public:
    using Ok = std::function<bool(const QStringList& ticked, QWidget* dialog)>;

    // Captions and keys run in parallel: box i shows captions[i] and reports keys[i], so both
    // lists need the same length and order.
    CheckDialog(const QString& caption, const QString& label, const QStringList& captions, const QStringList& keys,
                const QStringList& tips, int rows)
        : m_keys(keys)
    {
        setWindowTitle(caption);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(label, this));
        auto* grid = new QGridLayout;
        for (int i = 0; i < captions.size(); ++i) {
            auto* box = new QCheckBox(captions[i], this);
            box->setChecked(true);
            // value(i) gives an empty text past the end, so a dialog without tips can pass an
            // empty list.
            box->setToolTip(tips.value(i));
            // Boxes fill column by column. With 13 rows, box 12 ends the first column and box 13
            // goes to row 0 of column 1.
            grid->addWidget(box, i % rows, i / rows);
            m_boxes << box;
        }
        layout->addLayout(grid);
        // This row is kept in a member so that makeFeatureTypes can append its own two buttons
        // after construction.
        m_buttons = new QHBoxLayout;
        addButton(this, m_buttons, QStringLiteral("Select All"), [this] { tickWhere([](int) { return true; }); });
        addButton(this, m_buttons, QStringLiteral("Clear All"), [this] { tickWhere([](int) { return false; }); });
        layout->addLayout(m_buttons);
        auto* end = new QHBoxLayout;
        addButton(this, end, QStringLiteral("OK"), [this] {
            // The handler decides whether the dialog closes; when it returns false the ticks stay
            // as they are for another try. run must have set m_ok first, because calling an empty
            // std::function throws.
            if (m_ok(ticked(), this))
                accept();
        });
        addButton(this, end, QStringLiteral("Cancel"), [this] { reject(); });
        layout->addLayout(end);
    }

    // Sets every box to the predicate's answer for its index, so boxes that do not match are
    // unticked rather than left alone.
    void tickWhere(const std::function<bool(int)>& on)
    {
        for (int i = 0; i < m_boxes.size(); ++i)
            m_boxes[i]->setChecked(on(i));
    }
    QHBoxLayout* buttonRow() { return m_buttons; }
    // Shows the dialog modally and reports whether OK was accepted. The handler is replaced at
    // every showing because it refers to the logic object of that call, while the ticks carry
    // over.
    bool run(QWidget* owner, Ok ok)
    {
        m_ok = std::move(ok);
        // The window flag has to be passed along, since setParent without flags would turn the
        // dialog into an ordinary child widget inside the owner.
        setParent(owner, Qt::Dialog);
        return exec() == QDialog::Accepted;
    }

private:
    // Collects the keys in box order, whatever order the user ticked them in.
    QStringList ticked() const
    {
        QStringList keys;
        for (int i = 0; i < m_boxes.size(); ++i)
            if (m_boxes[i]->isChecked())
                keys << m_keys[i];
        return keys;
    }

    QStringList m_keys;
    QList<QCheckBox*> m_boxes;
    QHBoxLayout* m_buttons;
    Ok m_ok;
};

// Shows the full captions but reports the state codes, which are what the query compares with
// fstate. The 51 entries in rows of 13 take four columns, the last holding 12.
std::unique_ptr<CheckDialog> makeStates()
{
    QStringList captions, codes;
    for (const auto& s : States()) {
        captions << s.caption();
        codes << s.code;
    }
    return std::make_unique<CheckDialog>(QStringLiteral("States"), QStringLiteral("Select States to Search"), captions,
                                         codes, QStringList(), 13);
}

// The captions double as keys, so the type filter holds the same texts that BuildTypeClause later
// looks up in the table.
std::unique_ptr<CheckDialog> makeFeatureTypes()
{
    QStringList captions, tips;
    for (const auto& t : FeatureTypes()) {
        captions << t.caption;
        tips << t.toolTip;
    }
    auto dialog = std::make_unique<CheckDialog>(
        QStringLiteral("Feature Type"), QStringLiteral("Select Feature Types to Search"), captions, captions, tips, 16);
    // The button actions need a pointer that stays valid after the unique_ptr is returned; moving
    // that pointer does not move the dialog itself.
    CheckDialog* d = dialog.get();
    for (const char wanted : {'N', 'M'}) {
        addButton(d, d->buttonRow(),
                  wanted == 'N' ? QStringLiteral("Select Natural") : QStringLiteral("Select Manmade"), [d, wanted] {
                      // Box i is entry i of the table, so the tag can be looked up by index.
                      // Entries tagged 'B' are ticked by both buttons: "Select Natural" ticks 'N'
                      // and 'B' and unticks 'M'.
                      d->tickWhere([wanted](int i) {
                          const char tag = FeatureTypes()[size_t(i)].tag;
                          return tag == wanted || tag == 'B';
                      });
                  });
    }
    return dialog;
}

// Accepts whatever was typed, an empty text included; giving an empty text its meaning is left to
// PlaceSearchLogic.
class NameDialog : public QDialog
{
public:
    NameDialog()
    {
        setWindowTitle(QStringLiteral("Feature Name"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Search for:"), this));
        TextSrchString = new QLineEdit(this);
        layout->addWidget(TextSrchString);
        layout->addWidget(new QLabel(QStringLiteral("(Use '%' as wildcard )"), this));
        auto* row = new QHBoxLayout;
        addButton(this, row, QStringLiteral("Okay"), [this] { accept(); });
        addButton(this, row, QStringLiteral("Cancel"), [this] { reject(); });
        layout->addLayout(row);
    }
    QLineEdit* TextSrchString;
};

// Asks for two opposite corners and hands the four texts to the logic unparsed, so number format
// and range are judged there and not in the dialog.
class LatLonDialog : public QDialog
{
public:
    explicit LatLonDialog(PlaceSearchLogic& logic)
    {
        setWindowTitle(QStringLiteral("Lat/Long Search"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Please enter the latitudes and longitudes search values:"), this));
        for (int point = 0; point < 2; ++point) {
            auto* frame = new QGroupBox(QStringLiteral("Point %1").arg(point + 1), this);
            auto* grid = new QGridLayout(frame);
            for (int i = 0; i < 2; ++i) {
                grid->addWidget(new QLabel(i == 0 ? QStringLiteral("Latitude") : QStringLiteral("Longitude"), frame), i,
                                0);
                // The fields are stored as latitude 1, longitude 1, latitude 2, longitude 2.
                // latLonOk reads the texts and numbers the bad field in this order, so the second
                // longitude is index 3.
                m_fields << new QLineEdit(frame);
                grid->addWidget(m_fields.back(), i, 1);
            }
            layout->addWidget(frame);
        }
        auto* row = new QHBoxLayout;
        addButton(this, row, QStringLiteral("OK"), [this, &logic] {
            QStringList texts;
            for (QLineEdit* f : m_fields)
                texts << f->text();
            // latLonOk fills this in when it refuses, and the focus then goes to the field to
            // correct.
            int bad = 0;
            if (logic.latLonOk(texts, this, &bad))
                accept();
            else
                m_fields[bad]->setFocus();
        });
        addButton(this, row, QStringLiteral("Clear"), [this] {
            for (QLineEdit* f : m_fields)
                f->clear();
        });
        addButton(this, row, QStringLiteral("Cancel"), [this] { reject(); });
        layout->addLayout(row);
    }

private:
    QList<QLineEdit*> m_fields;
};

} // namespace

// An empty pointer means the dialog is built anew at its next showing, with every box ticked or
// the text blank.
struct WidgetPlaceFilterDialogs::Kept
{
    std::unique_ptr<CheckDialog> states;
    std::unique_ptr<CheckDialog> types;
    std::unique_ptr<NameDialog> name;
};

WidgetPlaceFilterDialogs::WidgetPlaceFilterDialogs()
    : m_kept(std::make_unique<Kept>())
{
}

// Defined here rather than in the header because destroying the unique_ptr needs the complete Kept
// type.
WidgetPlaceFilterDialogs::~WidgetPlaceFilterDialogs() = default;

// OK hides a dialog with its ticks kept for the next showing; Cancel unloads it.
bool WidgetPlaceFilterDialogs::states(QWidget* owner, PlaceSearchLogic& logic)
{
    if (!m_kept->states)
        m_kept->states = makeStates();
    // The dialog passes itself as the parent for messages, so a refusal appears over the dialog
    // that is still open.
    const bool ok = m_kept->states->run(
        owner, [&logic](const QStringList& ticked, QWidget* d) { return logic.statesOk(ticked, d); });
    if (!ok)
        m_kept->states.reset();
    return ok;
}

// Follows the same keep-or-discard pattern as states, with typesOk judging the ticks.
bool WidgetPlaceFilterDialogs::featureTypes(QWidget* owner, PlaceSearchLogic& logic)
{
    if (!m_kept->types)
        m_kept->types = makeFeatureTypes();
    const bool ok = m_kept->types->run(
        owner, [&logic](const QStringList& ticked, QWidget* d) { return logic.typesOk(ticked, d); });
    if (!ok)
        m_kept->types.reset();
    return ok;
}

// Separates an empty text after OK from no text after Cancel; callers rely on this to tell "all
// names" from giving up.
std::optional<QString> WidgetPlaceFilterDialogs::featureName(QWidget* owner, PlaceSearchLogic& logic)
{
    if (!m_kept->name)
        m_kept->name = std::make_unique<NameDialog>();
    m_kept->name->setParent(owner, Qt::Dialog);
    if (m_kept->name->exec() != QDialog::Accepted) {
        m_kept->name.reset();
        return std::nullopt;
    }
    const QString text = m_kept->name->TextSrchString->text();
    // The name filter and the query are updated before the caller sees the text, so a caller that
    // then stops leaves them changed.
    logic.nameOk(text);
    return text;
}

void WidgetPlaceFilterDialogs::latLon(PlaceSearchLogic& logic)
{
    // Built on the stack for one showing, so its fields start blank every time. No result is
    // returned because latLonOk applies an accepted area itself.
    LatLonDialog dialog(logic);
    dialog.exec();
}

bool ScriptedPlaceFilterDialogs::states(QWidget*, PlaceSearchLogic& logic)
{
    shown << QStringLiteral("States");
    // Stops at the first accepted answer and leaves later entries for the next showing; running
    // out or meeting a Cancel entry ends the loop with false.
    while (const std::optional<QStringList> ticked = platform::NextAnswer(stateAnswers))
        if (logic.statesOk(*ticked, nullptr))
            return true;
    return false;
}

// Runs typesOk on scripted captions, so a test passes through the same checks and state changes as
// a real OK.
bool ScriptedPlaceFilterDialogs::featureTypes(QWidget*, PlaceSearchLogic& logic)
{
    shown << QStringLiteral("Feature Type");
    while (const std::optional<QStringList> ticked = platform::NextAnswer(typeAnswers))
        if (logic.typesOk(*ticked, nullptr))
            return true;
    return false;
}

std::optional<QString> ScriptedPlaceFilterDialogs::featureName(QWidget*, PlaceSearchLogic& logic)
{
    shown << QStringLiteral("Feature Name");
    // One answer is enough here, as nameOk has no way to refuse a text.
    const std::optional<QString> text = platform::NextAnswer(nameAnswers);
    if (text)
        logic.nameOk(*text);
    return text;
}

void ScriptedPlaceFilterDialogs::latLon(PlaceSearchLogic& logic)
{
    shown << QStringLiteral("Lat/Long Search");
    // No field index is requested, since there is no field to put the focus on.
    while (const std::optional<QStringList> texts = platform::NextAnswer(latLonAnswers))
        if (logic.latLonOk(*texts, nullptr))
            return;
}

} // namespace trailbook
