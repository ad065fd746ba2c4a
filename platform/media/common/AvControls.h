#pragma once

#include <QString>
#include <memory>

#include "platform/media/convert/ConvertControl.h"
#include "platform/media/movie/MovieControl.h"

namespace platform::media {

/// The convert and movie controls on FFmpeg, made by the module LumoraMediaAv in the
/// program folder, which is loaded at the first call (FFmpeg's libraries with it) rather
/// than at the program's start. Null, with the reason in *error, when the module cannot be
/// loaded.
std::unique_ptr<ConvertControl> CreateAvConvertControl(QString* error);
std::unique_ptr<MovieControl> CreateAvMovieControl(QString* error);

/// The names the module exports its makers under.
inline constexpr char kCreateConvertControl[] = "lumora_create_av_convert_control";
inline constexpr char kCreateMovieControl[] = "lumora_create_av_movie_control";

} // namespace platform::media
