/*
 * Scans pages through the SANE library, with a SaneSession spanning each piece of work. acquire()
 * lists the devices, opens one, and lets scanFrame() run up to three times on the same image,
 * because a colour page may come as one frame or as separate red, green and blue ones. SaneFrames
 * does the conversion to pixels. Between calls just the selected name survives, so it is checked
 * against the present devices again at each scan.
 */
#include "platform/scanner/SaneScanner.h"

#include <sane/sane.h>

#include "platform/scanner/SaneFrames.h"

namespace platform::scanner {

namespace {

// sane_init and sane_exit around one piece of work.
class SaneSession
{
public:
    // sane_exit is called just when this succeeded, so the two calls stay paired.
    SaneSession() { m_ok = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
    ~SaneSession()
    {
        if (m_ok)
            sane_exit();
    }
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

QStringList deviceNames()
{
    const SANE_Device** devices = nullptr;
    QStringList names;
    // SANE_FALSE asks for network devices too, not just local ones.
    if (sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices)
        return names;
    // The list ends with a null pointer and belongs to SANE, so the names are copied before the
    // session ends.
    for (int i = 0; devices[i]; ++i)
        names << QString::fromLocal8Bit(devices[i]->name);
    return names;
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

SaneFrame::Kind kindOf(SANE_Frame format)
{
    switch (format) {
    case SANE_FRAME_RGB:
        return SaneFrame::Rgb;
    case SANE_FRAME_RED:
        return SaneFrame::Red;
    case SANE_FRAME_GREEN:
        return SaneFrame::Green;
    case SANE_FRAME_BLUE:
        return SaneFrame::Blue;
    default:
        return SaneFrame::Gray;
    }
}

// All bytes of the current frame, at most limit of them.
bool readFrameData(SANE_Handle handle, qint64 limit, QByteArray& data, QString* error)
{
    // The frame's length may be unknown in advance, so reading goes on until SANE reports EOF, and
    // the limit is checked before each append to bound the memory used.
    SANE_Byte buffer[65536];
    for (;;) {
        SANE_Int length = 0;
        const SANE_Status status = sane_read(handle, buffer, sizeof buffer, &length);
        if (status == SANE_STATUS_EOF)
            return true;
        if (status != SANE_STATUS_GOOD)
            return fail(error, QString::fromLocal8Bit(sane_strstatus(status)));
        if (data.size() + length > limit)
            return fail(error, QStringLiteral("the scanned page is too large"));
        data.append(reinterpret_cast<const char*>(buffer), length);
    }
}

// One frame: started, described, read and put into the page. last tells whether more follow.
bool scanFrame(SANE_Handle handle, QImage& page, bool* last, QString* error)
{
    // The parameters are asked for after sane_start, because before it SANE gives them as an
    // estimate.
    SANE_Status status = sane_start(handle);
    SANE_Parameters p{};
    if (status == SANE_STATUS_GOOD)
        status = sane_get_parameters(handle, &p);
    if (status != SANE_STATUS_GOOD)
        return fail(error, QString::fromLocal8Bit(sane_strstatus(status)));
    // Both values are divisors below, so zero must be refused here.
    if (p.bytes_per_line <= 0 || p.pixels_per_line <= 0)
        return fail(error, QStringLiteral("the scanner described an empty page"));
    // The line count that reaches the pixel limit, plus one for the rounded-down division: at 3000
    // pixels per line, 268435456 / 3000 + 1 = 89479 lines.
    const qint64 maxLines = kMaxScanPixels / p.pixels_per_line + 1;
    QByteArray data;
    if (!readFrameData(handle, qint64(p.bytes_per_line) * maxLines, data, error))
        return false;
    // A backend that does not know the height reports -1 lines; it then follows from the data, so
    // 1000 bytes at 300 per line give 3 lines and the partial fourth is dropped.
    SaneFrame frame{kindOf(p.format), p.bytes_per_line, p.pixels_per_line,
                    p.lines > 0 ? p.lines : int(data.size() / p.bytes_per_line), p.depth};
    *last = p.last_frame;
    return AddSaneFrame(page, frame, data, error);
}

} // namespace

QStringList SaneScanner::sources()
{
    SaneSession session;
    return session.ok() ? deviceNames() : QStringList();
}

bool SaneScanner::selectSource(const QString& name)
{
    // sources() runs a session of its own, which has ended before the name is stored.
    if (!sources().contains(name))
        return false;
    m_source = name;
    return true;
}

std::optional<QImage> SaneScanner::acquire(QString* error)
{
    // Declared first, so it is destroyed last: sane_exit must come after the handle is closed.
    SaneSession session;
    if (!session.ok()) {
        fail(error, QStringLiteral("SANE could not start"));
        return std::nullopt;
    }
    const QStringList names = deviceNames();
    // A selected device that has gone gives way to the first one found; with none at all, value(0)
    // yields an empty name.
    const QString name = names.contains(m_source) ? m_source : names.value(0);
    SANE_Handle handle = nullptr;
    if (name.isEmpty() || sane_open(name.toLocal8Bit().constData(), &handle) != SANE_STATUS_GOOD) {
        fail(error, QStringLiteral("no scanner is available"));
        return std::nullopt;
    }
    QImage page;
    bool last = false, ok = true;
    // Three frames are enough for red, green and blue; the bound also stops a backend that never
    // marks its last frame.
    for (int frames = 0; ok && !last && frames < 3; ++frames)
        ok = scanFrame(handle, page, &last, error);
    // Runs after success and failure alike, as SANE wants a scan ended with sane_cancel before the
    // handle is closed.
    sane_cancel(handle);
    sane_close(handle);
    if (!ok || page.isNull())
        return std::nullopt;
    return page;
}

} // namespace platform::scanner
