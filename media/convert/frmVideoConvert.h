/*
 * Declares the converter window, which owns its ConvertControl and reaches its widgets through
 * plain pointers. Create it, call Form_Load() once, then show it.
 */
#pragma once

#include <QWidget>
#include <memory>

#include "platform/media/convert/ConvertControl.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace media {

/// The audio/video converter: source and target files, target format and compressors;
/// each conversion runs in the modal progress window.
class frmVideoConvert : public QWidget
{
    Q_OBJECT

public:
    explicit frmVideoConvert(std::unique_ptr<platform::media::ConvertControl> control, QWidget* parent = nullptr);
    ~frmVideoConvert() override;

    // Fills the lists and sets the control's first choices; before it the three lists are empty.
    void Form_Load();

    // The reference is good only while the window lives, and closing the window ends that.
    platform::media::ConvertControl& ltmmConvert() { return *m_control; }
    QLineEdit* txtSource() const { return m_source; }
    QLineEdit* txtTarget() const { return m_target; }
    QComboBox* cmbTargetFormat() const { return m_format; }
    QComboBox* cmbAudioCompressor() const { return m_audio; }
    QComboBox* cmbVideoCompressor() const { return m_video; }
    // Gives nullptr when no button has that object name.
    QPushButton* buttonNamed(const QString& objectName) const;

    void cmdConvert_Click();
    void cmdBrowseSource_Click();
    void cmdBrowseTarget_Click();

private:
    void buildControls();
    void fillCompressors(QComboBox* box, platform::media::CompressorList& list);
    void UpdateConvertButtons();
    void ApplySourceFile();
    void ApplyTargetFile();
    void ClearTargetFile();
    void cmbTargetFormat_Click();
    void showDialog(int kind);

    // Never null after construction, as the destructor calls it unchecked.
    std::unique_ptr<platform::media::ConvertControl> m_control;
    // The widgets are set by buildControls() and owned by their Qt parents, so none is deleted
    // here.
    QLineEdit* m_source = nullptr;
    QLineEdit* m_target = nullptr;
    QComboBox* m_format = nullptr;
    QComboBox* m_audio = nullptr;
    QComboBox* m_video = nullptr;
    QPushButton* m_formatProps = nullptr;
    QPushButton* m_audioProps = nullptr;
    QPushButton* m_videoProps = nullptr;
    QPushButton* m_convert = nullptr;
};

} // namespace media
