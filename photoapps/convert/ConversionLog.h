#pragma once

#include <QObject>
#include <QString>

namespace photoapps::convert {

/// The text of the batch log: one line a photo read and one a photo written, each ended by
/// LF then CR, accumulated over every run of the program.
class ConversionLog : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void addLine(const QString& line);
    const QString& text() const { return m_text; }

signals:
    void lineAdded(const QString& line);

private:
    QString m_text;
};

} // namespace photoapps::convert
