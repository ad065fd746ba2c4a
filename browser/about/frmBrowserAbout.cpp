/*
 * Builds the About dialog from the texts of MakeAboutText and gives its two addresses a link
 * label. A link keeps its target apart from the text it shows, changes colour while the button is
 * down, and opens the target through the desktop shell on release.
 */
#include "browser/about/frmBrowserAbout.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>

#include "browser/common/BrowserGlobals.h"
#include "platform/shell/Shell.h"

namespace browser::about {

LinkLabel::LinkLabel(const QString& text, QString target, QWidget* parent)
    : QLabel(text, parent)
    , m_target(std::move(target))
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setColour(Qt::blue);
    setCursor(Qt::PointingHandCursor);
}

// Changes a copy of the palette and sets it on this label alone, so other labels keep their
// colour.
void LinkLabel::setColour(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    setColour(Qt::red);
    // Accepting the press keeps it from passing on to the dialog behind the label.
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    setColour(Qt::blue);
    event->accept();
    // Qt sends the release to the label that got the press, even when the pointer has left it.
    // Releasing outside therefore cancels the click: the colour returns but nothing opens.
    if (rect().contains(event->position().toPoint()))
        platform::shell().open(m_target);
}

frmBrowserAbout::frmBrowserAbout(const platform::SettingsStore& store, const QString& productName, QWidget* parent)
    : QDialog(parent)
{
    const AboutText text = MakeAboutText(productName, ProgramVersionText(), store);
    setObjectName(QStringLiteral("frmBrowserAbout"));
    setWindowTitle(text.caption);
    // Sets the object name and returns the label, so that each can be created, named and placed in
    // one expression.
    auto named = [this](QLabel* label, const char* name) {
        label->setObjectName(QLatin1String(name));
        return label;
    };
    auto* layout = new QGridLayout(this);
    layout->addWidget(named(new QLabel(text.title, this), "lblTitle"), 0, 0, 1, 2);
    layout->addWidget(named(new QLabel(text.version, this), "lblVersion"), 1, 0, 1, 2);
    layout->addWidget(named(new QLabel(QStringLiteral("Web Site:"), this), "Label8"), 2, 0);
    layout->addWidget(named(new LinkLabel(text.webAddress, text.webAddress, this), "Label1"), 2, 1);
    layout->addWidget(named(new QLabel(QStringLiteral("Support Questions:"), this), "Label7"), 3, 0);
    // Shows the plain address but opens the mailto link, unlike the web link above, whose text is
    // also its target.
    layout->addWidget(named(new LinkLabel(text.supportMail, text.supportLink, this), "Label2"), 3, 1);
    layout->addWidget(named(new QLabel(text.webSiteName, this), "Label3"), 4, 0, 1, 2);
    layout->addWidget(named(new QLabel(QStringLiteral("Photo and GPS tools for your desktop."), this), "Label1a"), 5, 0,
                      1, 2);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 6, 1, Qt::AlignRight);
}

} // namespace browser::about
