#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace browser::album {
class PhotoAlbum;
}

namespace browser::slideshow {

/// What a key does in the slide show.
enum class SlideAction
{
    None,
    Previous,
    Next,
    Add,
    Close,
    GammaUp,
    GammaDown,
    Night,
};

/// The action of a key; "N" acts only when the picture itself has the key.
SlideAction ActionForKey(int qtKey, bool onPicture);

/// The slides of a show: gSlideShowMode 0 the listed folder, 1 the selected items (their
/// own paths, in view order), any other value the album list.
QStringList SlidesForMode(int mode, const QStringList& listed, const QStringList& selected, const QStringList& album);

/// The date the caption shows: for a taggable image the EXIF date taken when it holds one,
/// otherwise the file's last change in the general date form.
QString SlideDateText(const QString& path);

/// The slide show's state without its window: the slides, the shown one and its gamma.
class SlideShowLogic
{
public:
    static constexpr int kNeutralGamma = 100;
    static constexpr int kGammaStep = 5;
    static constexpr int kMinGamma = 1;
    static constexpr int kMaxGamma = 499;

    SlideShowLogic(QStringList slides, album::PhotoAlbum& album);

    bool isEmpty() const { return m_slides.isEmpty(); }
    int count() const { return static_cast<int>(m_slides.size()); }
    int current() const { return m_current; }
    /// The shown slide's path; empty for an empty show.
    QString currentPath() const;
    int gamma() const { return m_gamma; }

    /// Moves on, wrapping from the last slide to the first and back.
    void next();
    void previous();
    /// Adds the shown slide to the album unless the album list holds it already.
    bool addToAlbum();
    /// Raises or lowers the gamma by one step within its range; gives the new gamma.
    int stepGamma(bool up);
    /// A newly shown picture starts from neutral gamma.
    void pictureShown() { m_gamma = kNeutralGamma; }

    /// "Slide Show  Image: n of m  File: path[  (Added to Photo Album)]  Date: date".
    QString caption(const QString& dateText) const;

private:
    QStringList m_slides;
    album::PhotoAlbum& m_album;
    int m_current = 0;
    int m_gamma = kNeutralGamma;
};

} // namespace browser::slideshow
