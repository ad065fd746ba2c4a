/*
 * Builds the window in which keywords are typed and written into the listed photos. The
 * constructor creates the photo panel and the tabs, then fills the boxes from the context and the
 * settings and loads the panel. A click on the add button gathers the box texts into an edit list,
 * hands it to the panel's runWrite and keeps the returned report. Closing hands the free pairs out
 * through a signal and stores the fixed texts, so the two kinds of text survive the window by
 * different routes.
 */
#include "photoapps/keywords/frmApplicationTagEdit.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "photoapps/WidgetNames.h"
#include "photoapps/batch/FailedPhotos.h"
#include "photoapps/metapanel/PhotoPanel.h"
#include "platform/ui/MessageBoxes.h"

namespace photoapps::keywords {

namespace {

QLineEdit* box(QWidget* parent, const QString& name)
{
    return Named(new QLineEdit(parent), name);
}

} // namespace

frmApplicationTagEdit::frmApplicationTagEdit(const photoset::PhotoSources& sources, const TagEditContext& context,
                                             platform::SettingsStore& store, QWidget* parent)
    : QMainWindow(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("frmApplicationTagEdit"));
    // Closing also destroys the window, so whatever must outlive it has to leave in closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(context.productName + QStringLiteral("  Photo Metadata Application "));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    // previewOption stays false, so the panel makes no "Preview Photo" button and a run covers the
    // listed rows, the same rows that photoCount() counts.
    metapanel::PanelCaptions captions;
    captions.setFrame = QStringLiteral("Select Photos to add Metadata");
    captions.fileBoxName = QStringLiteral("txtImageFile");
    m_panel = new metapanel::PhotoPanel(sources, captions, central);
    layout->addWidget(m_panel, 1);
    layout->addWidget(buildTabs());
    auto* fraTagEdit = new QGroupBox(QStringLiteral("Add Photo Metadata"), central);
    fraTagEdit->setObjectName(QStringLiteral("fraTagEdit"));
    auto* buttons = new QHBoxLayout(fraTagEdit);
    auto* cmdAddTags = new QPushButton(QStringLiteral("&Add Metadata..."), fraTagEdit);
    cmdAddTags->setObjectName(QStringLiteral("cmdAddTags"));
    auto* cmdDone = new QPushButton(QStringLiteral("&Done"), fraTagEdit);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    buttons->addWidget(cmdAddTags);
    buttons->addStretch();
    buttons->addWidget(cmdDone);
    layout->addWidget(fraTagEdit);
    setCentralWidget(central);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // Exit and Done both go through close(), so closeEvent keeps the texts whichever is used.
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close)->setObjectName(QStringLiteral("mnuExit"));
    connect(cmdAddTags, &QPushButton::clicked, this, &frmApplicationTagEdit::cmdAddTags_Click);
    connect(cmdDone, &QPushButton::clicked, this, &QWidget::close);
    resize(900, 760);

    // The setters write straight through the line edit pointers, so buildTabs() must have run
    // before them.
    setPairs(context.pairs);
    setFixedTexts(LoadAddTagsSettings(m_store));
    m_panel->load(context.currentFile);
}

QWidget* frmApplicationTagEdit::buildTabs()
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    std::array<QFormLayout*, kTabs.size()> forms{};
    for (size_t t = 0; t < kTabs.size(); ++t) {
        auto* page = new QWidget(tabs);
        forms[t] = new QFormLayout(page);
        tabs->addTab(page, QString::fromLatin1(kTabs[t]));
    }
    // The table's tab number picks the form: "txtWind" has tab 1 and lands under "Weather
    // Conditions". The boxes start as children of the tab widget, and addRow moves them to the
    // page that holds the form.
    for (size_t i = 0; i < kFixedKeywords.size(); ++i) {
        const FixedKeyword& fixed = kFixedKeywords[i];
        m_fixed[i] = box(tabs, QString::fromLatin1(fixed.box));
        forms[size_t(fixed.tab)]->addRow(QString::fromLatin1(fixed.label), m_fixed[i]);
    }
    // Names and labels count from 1 and indexes from 0, so pair 0 is "txtKeyword1" and
    // "txtValue1". Form 3 is the "Custom Keywords" page, which no entry of kFixedKeywords uses.
    for (size_t k = 0; k < m_keywords.size(); ++k) {
        m_keywords[k] = box(tabs, QStringLiteral("txtKeyword%1").arg(k + 1));
        m_values[k] = box(tabs, QStringLiteral("txtValue%1").arg(k + 1));
        forms[3]->addRow(QStringLiteral("Keyword %1:").arg(k + 1), m_keywords[k]);
        forms[3]->addRow(QStringLiteral("Value:"), m_values[k]);
    }
    return tabs;
}

FixedTexts frmApplicationTagEdit::fixedTexts() const
{
    FixedTexts texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = m_fixed[i]->text();
    return texts;
}

void frmApplicationTagEdit::setFixedTexts(const FixedTexts& texts)
{
    for (size_t i = 0; i < texts.size(); ++i)
        m_fixed[i]->setText(texts[i]);
}

FreePairs frmApplicationTagEdit::pairs() const
{
    FreePairs pairs;
    for (size_t k = 0; k < pairs.size(); ++k)
        pairs[k] = {m_keywords[k]->text(), m_values[k]->text()};
    return pairs;
}

void frmApplicationTagEdit::setPairs(const FreePairs& pairs)
{
    for (size_t k = 0; k < pairs.size(); ++k) {
        m_keywords[k]->setText(pairs[k].keyword);
        m_values[k]->setText(pairs[k].value);
    }
}

void frmApplicationTagEdit::cmdAddTags_Click()
{
    if (m_panel->photoCount() < 1) {
        platform::messageBoxes().inform(this, QStringLiteral("Photo Metadata Write Error"),
                                        QStringLiteral("No Photos Selected"));
        return;
    }
    // The texts are read from the boxes at the click, so what is typed is written without being
    // stored in the settings first.
    m_report = m_panel->runWrite(TagEditList(fixedTexts(), pairs()));
    const QString failed = FailedPhotosText(m_report);
    if (!failed.isEmpty())
        platform::messageBoxes().inform(this, windowTitle(), failed);
}

void frmApplicationTagEdit::closeEvent(QCloseEvent* event)
{
    // The pairs are emitted first and the fixed texts stored second. Both are read from the line
    // edits, which still exist at this point. The signal is the one way out for the pairs, since
    // SaveAddTagsSettings takes the fixed texts alone.
    emit pairsKept(pairs());
    SaveAddTagsSettings(m_store, fixedTexts());
    event->accept();
}

} // namespace photoapps::keywords
