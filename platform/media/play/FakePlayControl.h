#pragma once

#include <QStringList>

#include "platform/media/common/MediaError.h"
#include "platform/media/common/VideoSurface.h"
#include "platform/media/play/PlayControl.h"

namespace platform::media {

/// A play control for window tests: it keeps the values it is given, records every
/// call in `calls`, raises `failWith` (when set) from the operation named in `failing`,
/// and lets the test raise its events.
class FakePlayControl : public PlayControl
{
    Q_OBJECT

public:
    explicit FakePlayControl(QObject* parent = nullptr);
    ~FakePlayControl() override;

    QWidget* videoWidget() override { return m_surface; }
    VideoSurface* surface() const { return m_surface; }

    void setSourceFile(const QString& path) override;
    QString sourceFile() const override { return source; }
    void run() override;
    void pause() override;
    void stop() override;
    int volume() const override { return volumeValue; }
    void setVolume(int value) override;
    int balance() const override { return balanceValue; }
    void setBalance(int value) override;
    bool mute() const override { return muted; }
    void setMute(bool value) override;
    int playState() const override { return state; }
    double playPosition() const override { return position; }
    double length() const override { return lengthSeconds; }
    void setTrackingPosition(int tracking) override;
    int repeat() const override { return repeatSetting; }
    void setRepeat(int setting) override;
    void setAutoStart(int setting) override;
    double videoWidth() const override;
    double videoHeight() const override;
    void nextFrame() override;
    void previousFrame() override;
    int seekingCapabilities(int mask) const override { return capabilities & mask; }
    void markSelectionStart() override;
    void markSelectionEnd() override;
    void seekStart() override;
    void seekEnd() override;
    bool fullScreen() const override { return fullScreenShown; }
    void toggleFullScreen() override;
    void showDialog(int kind, QWidget* parent) override;

    /// Changes the state and raises the state event, as the real control does.
    void enterState(int newState);

    QStringList calls;
    QString failing; ///< operation name that raises
    QString failText = QStringLiteral("The file is not a playable media file.");
    int failNumber = errors::kCannotOpen; ///< the error it raises
    QString source;
    int state = kStateNone;
    int volumeValue = 0;
    int balanceValue = 0;
    bool muted = false;
    int repeatSetting = 1;
    int autoStart = -1;
    double position = 0;
    double lengthSeconds = 0;
    int tracking = 0;
    QSize video;
    bool videoReadFails = false;
    int capabilities = 15;
    bool fullScreenShown = false;

private:
    void record(const QString& call);

    VideoSurface* m_surface;
};

} // namespace platform::media
