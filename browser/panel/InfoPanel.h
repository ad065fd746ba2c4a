#pragma once

#include <QFont>
#include <QPoint>
#include <QWidget>

#include "browser/panel/FileInformation.h"

class QLabel;
class QPlainTextEdit;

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

    /// Shows content, with picture (read off the window's thread) where it shows one.
    void show(const PanelContent& content, const QImage& picture = QImage());
    const PanelContent& content() const { return m_content; }
    /// How many times show() has run: whether the panel still shows what it was last given.
    int shownCount() const { return m_shownCount; }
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

    PanelContent m_content;
    int m_shownCount = 0;
    QLabel* m_title;
    QLabel* m_picture;
    QPlainTextEdit* m_description;
    QPlainTextEdit* m_comment;
};

} // namespace browser
