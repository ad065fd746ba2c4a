#pragma once

#include <QSize>
#include <QWidget>

class QFrame;
class QScrollBar;

namespace printing {

class PreviewCanvas;

/// The print preview window: one sheet on a canvas inside a viewport, moved by two scroll
/// bars whose values (in twips) are how far the page is shifted left and up. A new window
/// opens for every preview run and stays until the user closes it.
class frmPreview : public QWidget
{
    Q_OBJECT
public:
    /// pageTwips: one sheet of the current printer.
    explicit frmPreview(QSize pageTwips, QWidget* parent = nullptr);

    PreviewCanvas* picPreview() const { return m_canvas; }
    QFrame* picFrame() const { return m_frame; }
    QScrollBar* HScroll1() const { return m_horizontal; }
    QScrollBar* VScroll1() const { return m_vertical; }

    /// Centres the window on its screen and shows it modeless.
    void showCentred();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadStep();
    void layoutStep();
    void scrollStep();
    QSize innerTwips() const;

    QSize m_pageTwips;
    QFrame* m_frame;
    PreviewCanvas* m_canvas;
    QScrollBar* m_horizontal;
    QScrollBar* m_vertical;
};

/// The initial caption: "Print Preview" and seven blanks.
QString PreviewCaption();
/// The caption while page p of m shows.
QString PreviewPageCaption(int page, int pageCount);

} // namespace printing
