#pragma once

#include <QString>

namespace platform {
class SettingsStore;
}

namespace browser::about {

/// The About window's texts, from the product text, the version and the stored addresses.
struct AboutText
{
    QString caption;     ///< "About " + product
    QString title;       ///< 33 blanks + "Lumora Explorer"
    QString version;     ///< 47 blanks + "Version " + major.minor.revision
    QString webAddress;  ///< the maker's home page (the Help menu's too)
    QString supportMail; ///< the support mail address
    QString webSiteName; ///< the short web-site name
    QString supportLink; ///< mailto URL of the address, subject "Lumora Explorer Help Request", encoded
};

AboutText MakeAboutText(const QString& productName, const QString& versionText, const platform::SettingsStore& store);

} // namespace browser::about
