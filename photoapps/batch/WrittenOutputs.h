#pragma once

#include <QSet>
#include <QString>

namespace photoapps {

/// The files a batch run has written so far. Outputs are named after the photo's file name
/// only, so two photos of one name in different folders meet at one output: the later one
/// is refused rather than replace what the run wrote for the earlier one.
class WrittenOutputs
{
public:
    /// False with the reason when the run has already written target.
    bool isFree(const QString& target, QString* error) const;
    void add(const QString& target);

private:
    QSet<QString> m_written; ///< by the real path of their folder
};

} // namespace photoapps
