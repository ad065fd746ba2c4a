#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

/// Numbers as the marker list file and the receiver uploads write them: a period
/// whatever the user's locale, no grouping, decimal notation.
namespace markers::numbers {

/// The shortest decimal text that reads back to the same double ("40.44162",
/// "-80.01096", "0.000001"), never with an exponent; minus zero and non-finite values
/// write as "0".
QByteArray FileDouble(double value);

/// A whole decimal number text in the file's form: optional sign, digits, optional
/// period and digits, optional exponent ("E" or "D"); blanks around it are allowed.
/// Nothing for anything else, and for values that overflow a double.
std::optional<double> ParseFileNumber(QStringView text);

/// The value rounded to five decimal places, halves to even.
double RoundFiveDecimals(double value);

} // namespace markers::numbers
