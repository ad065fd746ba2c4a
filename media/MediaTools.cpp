#include "media/MediaTools.h"

#include <QPointer>

#include "media/convert/frmVideoConvert.h"
#include "media/player/frmVideoPlayer.h"
#include "platform/media/AvConvertControl.h"
#include "platform/media/GstPlayControl.h"

namespace media {

namespace {

template <class Window> bool raiseOpen(const QPointer<Window>& window)
{
    if (!window)
        return false;
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

} // namespace

void openVideoPlayer(QWidget* owner, const QString& currentFile)
{
    static QPointer<frmVideoPlayer> player;
    if (raiseOpen(player))
        return;
    player = new frmVideoPlayer(std::make_unique<platform::media::GstPlayControl>(), owner);
    player->Form_Load(currentFile);
    player->show();
}

void openVideoConverter(QWidget* owner)
{
    static QPointer<frmVideoConvert> converter;
    if (raiseOpen(converter))
        return;
    converter = new frmVideoConvert(std::make_unique<platform::media::AvConvertControl>(), owner);
    converter->Form_Load();
    converter->show();
}

} // namespace media
