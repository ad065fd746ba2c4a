// The makers the module LumoraMediaAv exports; see AvControls.h.
#include "platform/media/common/AvControls.h"
#include "platform/media/convert/AvConvertControl.h"
#include "platform/media/movie/AvMovieControl.h"

// C linkage keeps the name unmangled, so it must equal kCreateConvertControl letter for letter.
extern "C" Q_DECL_EXPORT platform::media::ConvertControl* lumora_create_av_convert_control()
{
    return new platform::media::AvConvertControl();
}

// Must equal kCreateMovieControl in the same way; the caller owns the new object.
extern "C" Q_DECL_EXPORT platform::media::MovieControl* lumora_create_av_movie_control()
{
    return new platform::media::AvMovieControl();
}
