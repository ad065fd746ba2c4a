#pragma once

#include <QFile>
#include <QString>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testkit {

/// A named pipe that no writer ever opens: whatever opens it for reading waits for good.
/// release() lets such a reader go (a writer opens it and leaves at once, so the reader
/// sees an empty file); the destructor does it too, so that a test that fails does not
/// leave a thread waiting on the pipe and the test program hanging at its exit.
class SilentPipe
{
public:
    explicit SilentPipe(const QString& path)
        : m_path(QFile::encodeName(path))
        , m_made(::mkfifo(m_path.constData(), 0600) == 0)
    {
    }
    ~SilentPipe() { release(); }
    SilentPipe(const SilentPipe&) = delete;
    SilentPipe& operator=(const SilentPipe&) = delete;

    bool made() const { return m_made; }

    /// True when a reader was waiting on the pipe and has been let go. A writer that opens
    /// without waiting succeeds only while a reader has the pipe open.
    bool release()
    {
        const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        ::close(fd);
        m_released = true;
        return true;
    }
    bool released() const { return m_released; }

private:
    QByteArray m_path;
    bool m_made;
    std::atomic<bool> m_released{false};
};

} // namespace testkit
