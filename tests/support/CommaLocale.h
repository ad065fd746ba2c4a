#pragma once

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <memory>

/// Puts the process under a German locale (comma as decimal separator) for its lifetime,
/// for code that must write and read numbers with a period whatever the user's locale.
/// The locale is compiled into a private folder once per process, so it need not be
/// installed; active() is false where that cannot be done.
class CommaLocale
{
public:
    CommaLocale()
    {
        static const QString folder = compile();
        if (folder.isEmpty())
            return;
        qputenv("LOCPATH", QFile::encodeName(folder));
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, "C.UTF-8");
        QLocale::setDefault(QLocale::c());
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool active() const { return m_active; }

private:
    static QString compile()
    {
        static QTemporaryDir dir; // lives until the process ends
        if (!dir.isValid())
            return {};
        QProcess::execute(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                           dir.filePath(QStringLiteral("de_DE.UTF-8"))});
        return QDir(dir.filePath(QStringLiteral("de_DE.UTF-8"))).exists(QStringLiteral("LC_NUMERIC")) ? dir.path()
                                                                                                      : QString();
    }

    bool m_active = false;
};
