#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

/// Points SANE at a private configuration folder whose dll.conf lists the given backends
/// ("test\n": SANE's own test scanner; "": none at all) while the object lives.
class SaneConfig
{
public:
    explicit SaneConfig(const QByteArray& backends)
    {
        QFile conf(QDir(m_dir.path()).filePath(QStringLiteral("dll.conf")));
        EXPECT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(backends);
        conf.close();
        m_old = qgetenv("SANE_CONFIG_DIR");
        qputenv("SANE_CONFIG_DIR", m_dir.path().toLocal8Bit());
    }
    ~SaneConfig() { qputenv("SANE_CONFIG_DIR", m_old); }
    SaneConfig(const SaneConfig&) = delete;
    SaneConfig& operator=(const SaneConfig&) = delete;

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};
