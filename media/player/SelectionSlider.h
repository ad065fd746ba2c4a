#pragma once

#include <QSlider>

namespace media {

/// A horizontal slider that also shows a selected range along its groove.
class SelectionSlider : public QSlider
{
    Q_OBJECT

public:
    explicit SelectionSlider(QWidget* parent = nullptr);

    void setSelection(int start, int length);
    int selectionStart() const { return m_start; }
    int selectionLength() const { return m_length; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_start = 0;
    int m_length = 0;
};

} // namespace media
