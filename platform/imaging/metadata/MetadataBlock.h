#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>
#include <exiv2/exiv2.hpp>
#include <memory>

#include "platform/imaging/headers/FileSniffer.h"
#include "platform/imaging/metadata/SlotValue.h"

namespace platform::imaging {

/// Once per process: exiv2's XMP toolkit set up for threads, its log silenced.
void InitExiv2();

/// The whole metadata of one file as it was read, plus the slot changes meant for the next
/// write. Writing it to a file of another kind keeps what that kind can hold.
class MetadataBlock
{
public:
    /// Everything the file holds; an empty block when it holds nothing or cannot be read.
    static std::shared_ptr<MetadataBlock> readFrom(const QString& path);
    /// The same from the file's bytes, its container known (path serves DICOM, which DCMTK
    /// reads itself).
    static std::shared_ptr<MetadataBlock> parse(Container container, const QByteArray& bytes, const QString& path);

    /// Slot values of the file as read, with the changes applied.
    QMap<int, SlotValue> slotValues() const;
    SlotValue slot(int slot) const;
    /// The slot as the file held it when read, before any change.
    SlotValue loadedSlot(int slot) const { return sourceSlot(slot); }
    void setSlot(int slot, const SlotValue& value);
    const QMap<int, SlotValue>& changes() const { return m_changes; }

    struct Stamp
    {
        QImage image;  ///< null: no stamp written; an old EXIF thumbnail is renewed from pixels
        QImage pixels; ///< the saved pixels, for renewing an existing EXIF thumbnail
    };
    /// Writes the block into a freshly encoded file (not yet in its final place).
    bool writeInto(const QString& path, Container target, const Stamp& stamp, QString* error) const;

    /// Metadata-only update of a file of the same kind as the block: only the changed slots
    /// are written; image data stays byte for byte.
    static bool updateInPlace(const QString& path, const QMap<int, SlotValue>& changes, QString* error);

private:
    QMap<int, SlotValue> sourceSlots() const;
    Exiv2::ExifData exifFor(Container target, const QImage& pixels) const;
    bool writePngTexts(const QString& path, const QMap<int, SlotValue>& current, QString* error) const;
    SlotValue sourceSlot(int slot) const;

    Container m_source = Container::Unknown;
    Exiv2::ExifData m_exif;
    Exiv2::IptcData m_iptc;
    Exiv2::XmpData m_xmp;
    QByteArray m_icc;
    QMap<QString, QString> m_pngTexts;
    QString m_gifComment;
    QMap<int, SlotValue> m_dicomSlots;
    QMap<int, SlotValue> m_changes;
};

/// Whether the file at path decodes and holds the expected slot values (texts compared as
/// text, other kinds exactly); false with a message otherwise.
bool VerifyWritten(const QString& path, const QMap<int, SlotValue>& expected, QString* error);

} // namespace platform::imaging
