#pragma once

#include <QFont>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>

#include "browser/panel/FileInformation.h"

class QLabel;
class QPlainTextEdit;

namespace platform::jobs {
template <typename Result> class Job;
}

namespace browser {

/// The information panel `picPreview`: draws a PanelContent (backgrounds, type icon,
/// printed lines) and shows the preview picture `LEAD1`, the description box
/// `txtImageDescriptionTags`, the album comment `txtComment` and the title.
/// A panel line as drawn: moved left and then set smaller until it fits the panel, and
/// shortened only when even the smallest size does not fit.
struct FittedLine
{
    QString text;
    QFont font;
    QPoint topLeft;
};

class InfoPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPreferredWidth = 210;
    static constexpr int kTagsBoxTop = 415;

    explicit InfoPanel(QWidget* parent = nullptr);
    ~InfoPanel() override;

    /// Shows the content at once; its picture is made off the window's thread and shows when
    /// it is in. The last content shown wins: a picture of a photo shown before never does.
    void show(const PanelContent& content);
    /// The picture of the content shown is still being made.
    bool previewLoading() const;
    /// Called on the job's thread as it takes a photo for the picture, before reading it
    /// (checks of where and in which order pictures are made); none unless set.
    void setPreviewHook(std::function<void(const QString& path)> hook) { m_previewHook = std::move(hook); }
    const PanelContent& content() const { return m_content; }
    /// The content's lines as they are drawn at the panel's present width.
    QList<FittedLine> fittedLines() const;

    QLabel* title() const { return m_title; }
    QLabel* picture() const { return m_picture; }
    QPlainTextEdit* descriptionBox() const { return m_description; }
    QPlainTextEdit* commentBox() const { return m_comment; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeChildren();
    void fitTitle();
    void showPreview(const QString& path);

    PanelContent m_content;
    QLabel* m_title;
    QLabel* m_picture;
    QPlainTextEdit* m_description;
    QPlainTextEdit* m_comment;
    std::unique_ptr<platform::jobs::Job<QImage>> m_preview;
    QString m_previewPath; ///< the photo whose picture LEAD1 shows or is to show
    std::function<void(const QString& path)> m_previewHook;
};

} // namespace browser
