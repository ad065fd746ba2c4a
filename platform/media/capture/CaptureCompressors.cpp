/*
 * Builds the lists of video and audio compressors by asking GStreamer's registry which of a fixed
 * set of encoder elements exist. Each list is filtered on its first request and kept in a static,
 * so later calls return the same vector.
 */
#include "platform/media/capture/CaptureCompressors.h"

#include <gst/gst.h>

namespace platform::media {

namespace {

std::vector<Compressor> present(std::initializer_list<Compressor> wanted)
{
    std::vector<Compressor> offered;
    // Without GStreamer the list is empty, and the static tables below keep that result for the
    // whole run.
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return offered;
    for (const Compressor& c : wanted) {
        GstElementFactory* factory = gst_element_factory_find(c.encoder);
        if (factory) {
            offered.push_back(c);
            gst_object_unref(factory);
        }
    }
    return offered;
}

} // namespace

const std::vector<Compressor>& CaptureVideoCompressorTable()
{
    static const std::vector<Compressor> table = present({
        {QStringLiteral("Motion JPEG"), "jpegenc"},
        {QStringLiteral("MPEG-4 Part 2"), "avenc_mpeg4"},
        {QStringLiteral("Huffyuv"), "avenc_huffyuv"},
    });
    return table;
}

const std::vector<Compressor>& CaptureAudioCompressorTable()
{
    static const std::vector<Compressor> table = present({
        {QStringLiteral("MPEG Layer-3"), "lamemp3enc"},
        {QStringLiteral("CCITT A-Law"), "alawenc"},
        {QStringLiteral("CCITT u-Law"), "mulawenc"},
    });
    return table;
}

} // namespace platform::media
