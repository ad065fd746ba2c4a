/*
 * Puts together the About window's texts without touching any widget. Three addresses come from
 * the settings store with built-in defaults, and the support link is built from the stored mail
 * address, so a changed setting alters both the shown text and the link.
 */
#include "browser/about/AboutText.h"

#include <QUrl>
#include <QUrlQuery>

#include "browser/common/WebPages.h"
#include "platform/settings/SettingsStore.h"

namespace browser::about {

AboutText MakeAboutText(const QString& productName, const QString& versionText, const platform::SettingsStore& store)
{
    const QString section = QStringLiteral("Settings");
    AboutText text;
    text.caption = QStringLiteral("About ") + productName;
    // The leading blanks are part of the text and indent it in the label.
    text.title = QString(33, QLatin1Char(' ')) + QStringLiteral("Lumora Explorer");
    text.version = QString(47, QLatin1Char(' ')) + QStringLiteral("Version ") + versionText;
    text.webAddress = store.get(section, QLatin1String(kHomePageKey), QLatin1String(kHomePage));
    text.supportMail
        = store.get(section, QStringLiteral("SupportMail"), QStringLiteral("support@kestrane-software.example"));
    text.webSiteName = store.get(section, QStringLiteral("WebSiteName"), QStringLiteral("kestrane-software.example"));
    // Encoded as a URL, so that the blanks of the subject do not make the desktop read the
    // link as a file name.
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(text.supportMail);
    QUrlQuery subject;
    subject.addQueryItem(QStringLiteral("Subject"), QStringLiteral("Lumora Explorer Help Request"));
    mail.setQuery(subject);
    // Fully encoded, the blanks turn into %20 and the query ends in
    // Subject=Lumora%20Explorer%20Help%20Request.
    text.supportLink = mail.toString(QUrl::FullyEncoded);
    return text;
}

} // namespace browser::about
