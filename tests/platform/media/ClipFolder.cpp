/*
 * Makes the shared clips on first use of the single instance and deletes them with its temporary
 * folder when the program ends.
 */
#include "ClipFolder.h"

#include <QFile>

ClipFolder& ClipFolder::instance()
{
    static ClipFolder folder;
    return folder;
}

ClipFolder::ClipFolder()
    : avi(dir.filePath("clip.avi"))
    , mp3(dir.filePath("clip.mp3"))
    , wav(dir.filePath("tone.wav"))
    , textAvi(dir.filePath("notes.avi"))
    , truncatedAvi(dir.filePath("truncated.avi"))
{
    using mediaclips::makeClip;
    // The chain stops at the first clip that fails and leaves `ready` false, which fixtures assert
    // before using any path.
    ready = makeClip(avi, 2, {"-c:v", "mjpeg", "-q:v", "5", "-c:a", "pcm_s16le"})
        && makeClip(mp3, 2, {"-c:a", "libmp3lame", "-b:a", "128k"}, false)
        && makeClip(wav, 3, {"-c:a", "pcm_s16le"}, false);
    QFile text(textAvi);
    ready = ready && text.open(QIODevice::WriteOnly) && text.write("These are notes, not a film.\n") > 0;
    text.close();
    QFile whole(avi);
    QFile cut(truncatedAvi);
    if (ready && whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly))
        cut.write(whole.read(whole.size() / 3));
}
