/*
 * Decides what a slide show does without touching a window. Free functions turn a key into an
 * action, choose the list of slides and find a slide's date, while the class holds the position
 * and the gamma and asks the album whether it has the shown slide. The album is kept by reference
 * and must outlive the object. Moving and adding do nothing in an empty show.
 */
#include "browser/slideshow/SlideShowLogic.h"

#include <QFileInfo>
#include <algorithm>

#include "browser/album/PhotoAlbum.h"
#include "browser/listing/ImagingBridge.h"
#include "files/FileTypes.h"
#include "metadata/text/ExifDate.h"
#include "platform/text/GeneralDate.h"

namespace browser::slideshow {

namespace {

struct KeyAction
{
    int key;
    SlideAction action;
};

// Up moves on like Right, and Down goes back like Left. Keys not listed here give None.
constexpr KeyAction kKeys[] = {
    {Qt::Key_Return, SlideAction::Add},
    {Qt::Key_Enter, SlideAction::Add},
    {Qt::Key_Escape, SlideAction::Close},
    {Qt::Key_Left, SlideAction::Previous},
    {Qt::Key_Up, SlideAction::Next},
    {Qt::Key_Right, SlideAction::Next},
    {Qt::Key_Down, SlideAction::Previous},
    {Qt::Key_Equal, SlideAction::GammaUp},
    {Qt::Key_Plus, SlideAction::GammaUp},
    {Qt::Key_Minus, SlideAction::GammaDown},
    {Qt::Key_Underscore, SlideAction::GammaDown},
};

} // namespace

SlideAction ActionForKey(int qtKey, bool onPicture)
{
    // Handled ahead of the table because it alone depends on where the key arrived.
    if (qtKey == Qt::Key_N)
        return onPicture ? SlideAction::Night : SlideAction::None;
    const auto* it
        = std::find_if(std::begin(kKeys), std::end(kKeys), [qtKey](const KeyAction& k) { return k.key == qtKey; });
    return it == std::end(kKeys) ? SlideAction::None : it->action;
}

QStringList SlidesForMode(int mode, const QStringList& listed, const QStringList& selected, const QStringList& album)
{
    if (mode == 0)
        return listed;
    return mode == 1 ? selected : album;
}

QString SlideDateText(const QString& path)
{
    if (files::IsTaggableImage(path)) {
        const QString taken = ReadDateTaken(path);
        if (!taken.isEmpty())
            return metadata::FormatExifDateTime(taken);
    }
    return platform::FormatGeneralDate(QFileInfo(path).lastModified());
}

SlideShowLogic::SlideShowLogic(QStringList slides, album::PhotoAlbum& album)
    : m_slides(std::move(slides))
    , m_album(album)
{
}

QString SlideShowLogic::currentPath() const
{
    return isEmpty() ? QString() : m_slides.at(m_current);
}

void SlideShowLogic::next()
{
    // With three slides the index runs 0, 1, 2 and then 0 again.
    if (!isEmpty())
        m_current = m_current + 1 > count() - 1 ? 0 : m_current + 1;
}

void SlideShowLogic::previous()
{
    if (!isEmpty())
        m_current = m_current - 1 < 0 ? count() - 1 : m_current - 1;
}

bool SlideShowLogic::addToAlbum()
{
    return !isEmpty() && m_album.appendIfAbsent(currentPath());
}

int SlideShowLogic::stepGamma(bool up)
{
    // The limits do not lie on the steps of 5: going down from 5 stops at 1, and the next step up
    // gives 6.
    m_gamma = std::clamp(m_gamma + (up ? kGammaStep : -kGammaStep), kMinGamma, kMaxGamma);
    return m_gamma;
}

QString SlideShowLogic::caption(const QString& dateText) const
{
    const QString path = currentPath();
    const QString note = m_album.listContains(path) ? QStringLiteral("  (Added to Photo Album)") : QString();
    // The path is joined on after the arg calls, so a "%1" in a file name stays as it is.
    return QStringLiteral("Slide Show  Image: %1 of %2  File: ").arg(m_current + 1).arg(count()) + path + note
        + QStringLiteral("  Date: ") + dateText;
}

} // namespace browser::slideshow
