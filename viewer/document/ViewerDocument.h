#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "metadata/tags/TagDecoders.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/dialogs/ImageDialogs.h"

namespace viewer {

/// What the user holds in the viewer's text boxes when saving: the keyword text as the
/// description keeps it (CR LF line ends) and the nine general tag fields.
struct HeldTexts
{
    QString description;
    metadata::GeneralTagFields fields;
};

/// The outcome of a load or save: ok, or the message that says what went wrong.
struct Outcome
{
    bool ok = false;
    QString message;
    bool mustTell = false; ///< a failure the user hears of even where failures pass quietly
    static Outcome success() { return {true, {}, false}; }
    static Outcome failure(const QString& text) { return {false, text, false}; }
};

/// A file read for the viewer, not yet held: what load() makes of it, read anywhere (off
/// the window's thread too) and taken in by ViewerDocument::take().
struct ReadFile
{
    Outcome outcome;
    platform::imaging::Image image;
};

/// A save's encoding and writing of the picture, made ready on the window's thread and run
/// anywhere (a job): the picture with its texts and the file's metadata set, and where and
/// how it goes. Touches no document.
struct PictureWrite
{
    platform::imaging::Image image;
    QString file;
    int formatCode = 0;
    int bitsPerPixel = 0;
    int quality = 0;
    qint64 pixelsKey = 0; ///< the held picture written, for ViewerDocument::pictureWritten

    Outcome run();
};

/// A save made ready: done already (a refusal, or the texts written in place, which leave
/// the picture data as they are) or, for a picture to encode, the write still to run.
struct SaveStep
{
    Outcome outcome;
    std::optional<PictureWrite> write;
};

/// The viewer's held image and the file it belongs to, with the rules of loading, saving
/// and the print hand-off; no window.
///
/// A save writes only a picture that came from imageFile() (or was put in its place after
/// it loaded): after a failed load the old picture is never written over the new name,
/// neither by Save nor by Save As.
/// Saves carry the file's metadata over from disk, then set the held description and tag
/// fields; the print hand-off carries the metadata as stored, without the held texts.
class ViewerDocument
{
public:
    /// softwareText goes into the software slot of every taggable save.
    ViewerDocument(QString softwareText, int saveQuality);

    /// Makes path the document's file and loads it. On failure the file name still changes
    /// but the format, depth and picture stay; the picture then belongs to no file.
    /// A damaged file (its data end early or are corrupt) loads what could be decoded, to
    /// be shown: ok, with a message the user must hear, and damaged() set. A file that
    /// starts as a picture but does not decode at all fails with a message to hear as well.
    Outcome load(const QString& path);
    /// The reading half of load(): touches no document, so it may run on any thread.
    static ReadFile read(const QString& path);
    /// The other half: makes path the document's file with what read(path) gave.
    Outcome take(const QString& path, ReadFile file);
    /// The file loaded is damaged: the picture held is partly made up, so writing it over
    /// the file would lose what the file still holds; the window asks before it does.
    bool damaged() const { return m_damaged; }
    /// The held picture differs from the one loaded from the file (an edit, a scan).
    bool pictureEdited() const;
    /// Replaces the picture (a scan, an edit) keeping the file, format and depth.
    void replacePixels(const QImage& pixels);

    /// Save would write only the texts into the file, leaving its image data as they are.
    bool saveWritesTextsOnly() const;
    /// Writes the held texts into imageFile(): in place, image data untouched, while the
    /// picture is the one loaded; otherwise the picture is encoded again in the file's format.
    Outcome save(const HeldTexts& texts, const QDateTime& now = QDateTime::currentDateTime());
    /// save() in two halves, for a window that encodes beside its thread: this one, then the
    /// step's write run anywhere, then pictureWritten() with what it gave.
    SaveStep prepareSave(const HeldTexts& texts, const QDateTime& now = QDateTime::currentDateTime());
    /// A write prepareSave() gave has been run: once it succeeded, the file holds that
    /// picture (while the document still holds that file).
    Outcome pictureWritten(const PictureWrite& write, Outcome outcome);
    /// True when saving choice would drop pages of an existing multi-page file.
    bool saveAsDropsPages(const platform::imaging::SaveImageChoice& choice) const;
    Outcome saveAs(const platform::imaging::SaveImageChoice& choice, const HeldTexts& texts,
                   const QDateTime& now = QDateTime::currentDateTime());
    Outcome writePrintHandOff(const QString& handOffPath);

    // The undo copy: one level, replaced by every new copy. The undo commands themselves
    // build on these.
    void takeUndoCopy() { m_undo = m_image; }
    const platform::imaging::Image& undoCopy() const { return m_undo; }

    const platform::imaging::Image& image() const { return m_image; }
    platform::imaging::Image& image() { return m_image; }
    QString imageFile() const { return m_imageFile; }
    int imageFormat() const { return m_imageFormat; }
    int saveQuality() const { return m_saveQuality; }
    bool belongsToFile() const { return m_belongsToFile; }

private:
    Outcome refusalToSave() const;
    void carryOverFromDisk(platform::imaging::Image& image) const;
    void setHeldTexts(platform::imaging::Image& image, const HeldTexts& texts, const QDateTime& now) const;
    Outcome saveTextsInPlace(const HeldTexts& texts, const QDateTime& now) const;
    void fileNowHoldsThePicture(qint64 pixelsKey);

    QString m_software;
    int m_saveQuality;
    QString m_imageFile;
    int m_imageFormat = 0;
    int m_imageBits = 0;
    bool m_belongsToFile = false;
    bool m_damaged = false;
    /// The loaded picture's key: every change of the pixels gives a new one, and keys are
    /// never reused, so an edit shows without keeping the loaded picture alive.
    qint64 m_loadedPixelsKey = 0;
    platform::imaging::Image m_image;
    platform::imaging::Image m_undo;
};

} // namespace viewer
