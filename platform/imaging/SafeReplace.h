#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform::imaging {

/// A temporary file beside the target, removed unless commit() renames it over the target.
/// The target keeps its permissions; a failure leaves it as it was.
class SafeReplace
{
public:
    explicit SafeReplace(const QString& target);
    ~SafeReplace();
    SafeReplace(const SafeReplace&) = delete;
    SafeReplace& operator=(const SafeReplace&) = delete;

    bool isValid() const { return !m_temp.isEmpty(); }
    const QString& tempPath() const { return m_temp; }
    const QString& error() const { return m_error; }
    bool commit();

private:
    QString m_target;
    QString m_temp;
    QString m_error;
    bool m_committed = false;
};

/// Writes bytes to the target through a temporary file and a rename.
bool ReplaceFileContents(const QString& target, const QByteArray& bytes, QString* error);

} // namespace platform::imaging
