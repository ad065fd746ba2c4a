/*
 * Puts the page and slot range checks in front of MetadataBlock, which does the file work. The two
 * typed functions carry the single-slot read and the write, and the text versions convert and call
 * them. Nothing is cached, so a read asks for the file's metadata afresh.
 */
#include "platform/imaging/metadata/CommentSlots.h"

#include "platform/imaging/metadata/MetadataBlock.h"

namespace platform::imaging {

QMap<int, SlotValue> ReadAllComments(const QString& path, int page)
{
    if (page != 0)
        return {}; // the slots live with the first page
    QMap<int, SlotValue> values = MetadataBlock::readFrom(path)->slotValues();
    // erase() hands back the following entry, so the iterator is stepped just once whether the
    // entry stays or goes.
    for (auto it = values.begin(); it != values.end();)
        it = (it.key() < 0 || it.key() > kLastCarriedSlot) ? values.erase(it) : std::next(it);
    return values;
}

SlotValue ReadCommentValue(const QString& path, int page, int slot)
{
    if (page != 0 || slot < 0 || slot > kLastCarriedSlot)
        return {};
    return MetadataBlock::readFrom(path)->slot(slot);
}

QString ReadComment(const QString& path, int page, int slot)
{
    return ReadCommentValue(path, page, slot).toText();
}

bool WriteCommentValuesInPlace(const QString& path, const QMap<int, SlotValue>& values, QString* error)
{
    // The whole map is checked before the file is touched: one bad slot number refuses the good
    // ones with it.
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key() < 0 || it.key() > kLastCarriedSlot) {
            if (error)
                *error = QStringLiteral("there is no comment slot %1").arg(it.key());
            return false;
        }
    }
    return MetadataBlock::updateInPlace(path, values, error);
}

bool WriteCommentsInPlace(const QString& path, const QMap<int, QString>& values, QString* error)
{
    QMap<int, SlotValue> typed;
    for (auto it = values.begin(); it != values.end(); ++it)
        typed.insert(it.key(), SlotValue::fromText(it.value()));
    return WriteCommentValuesInPlace(path, typed, error);
}

} // namespace platform::imaging
