/*
 * Starts GStreamer on demand and turns the samples and messages of a pipeline into Qt values that
 * own their data. No reference to the sample or message is kept, so the caller goes on owning what
 * it passed in.
 */
#include "platform/media/common/GstHelpers.h"

#include <gst/gst.h>
#include <gst/video/video.h>

#include "platform/media/common/Guarded.h"

namespace platform::media {

void EnsureGstreamer()
{
    // The outcome is kept for the life of the process: after a failed start, later calls raise
    // again without a new try.
    static const bool ready = gst_init_check(nullptr, nullptr, nullptr);
    if (!ready)
        throw MediaError(errors::kNotAvailable, QStringLiteral("GStreamer could not be started."));
}

QImage ImageOf(GstSample* sample)
{
    GstVideoInfo info;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)))
        return {};
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_READ))
        return {};
    // This image only wraps the mapped memory, with the buffer's own stride because rows may be
    // padded. The deep copy has to come before the unmap, after which map.data is no longer valid.
    QImage image(map.data, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                 GST_VIDEO_INFO_PLANE_STRIDE(&info, 0), QImage::Format_RGB32);
    QImage copy = image.copy();
    gst_buffer_unmap(buffer, &map);
    return copy;
}

QString ErrorText(GstMessage* message)
{
    GError* error = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    QString text = error ? QString::fromUtf8(error->message) : QStringLiteral("The media could not be played.");
    qCDebug(lcMedia) << "GStreamer error:" << text << (debug ? debug : "");
    // g_error_free needs a non-null error; g_free takes null.
    if (error)
        g_error_free(error);
    g_free(debug);
    return text;
}

QVector<double> LevelsOf(GstMessage* message)
{
    QVector<double> levels;
    const GstStructure* s = gst_message_get_structure(message);
    if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_ELEMENT || !s || !gst_structure_has_name(s, "level"))
        return levels;
    const GValue* rms = gst_structure_get_value(s, "rms");
    // g_value_get_boxed may only be called on a boxed value, so any other type ends here with an
    // empty list.
    if (!rms || !G_VALUE_HOLDS_BOXED(rms))
        return levels;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    auto* array = static_cast<GValueArray*>(g_value_get_boxed(rms));
    for (guint i = 0; array && i < array->n_values; ++i)
        levels << g_value_get_double(g_value_array_get_nth(array, i));
    G_GNUC_END_IGNORE_DEPRECATIONS
    return levels;
}

} // namespace platform::media
