#pragma once

#include <QString>

namespace browser {

/// Process-wide state of the main program that start-up gives its first values.
/// One instance per process, reached through globals(); later windows add their fields.
struct BrowserGlobals
{
    QString gsProductName;      ///< first part of every caption and of the software tag
    QString gsCompanyName;      ///< the maker, at the end of the main window's caption
    QString gsImageFilePattern; ///< the ";"-separated patterns the folder views list
};

BrowserGlobals& globals();

/// Gives the product text, the company text and the image file pattern their values.
void InitGlobals(BrowserGlobals& g = globals());

/// The program's version as major.minor.revision ("5.2.0").
QString ProgramVersionText();

/// The main window's caption: product text, one blank, the version, 15 blanks, company text.
QString MainWindowCaption(const BrowserGlobals& g = globals());

} // namespace browser
