#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

// Collects the messages of the suite's logging categories ("lumora.*"), debug level
// included, while it lives, so a test can see that a swallowed failure left a trace.
class LogCapture
{
public:
    LogCapture()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("lumora.*.debug=true"));
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Each message as "<category>: <text>".
    QStringList messages;

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        if (s_current && context.category && QString::fromLatin1(context.category).startsWith("lumora."))
            s_current->messages << QString::fromLatin1(context.category) + QStringLiteral(": ") + text;
    }

    static inline LogCapture* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};
