#pragma once

namespace browser {

/// The program's web pages, which the Help menu opens and the About window shows: settings of
/// section "Settings" with these defaults.
inline constexpr const char* kSupportPageKey = "TechSupportPage";
inline constexpr const char* kSupportPage = "https://kestrane-software.example/support";
inline constexpr const char* kTutorialsPageKey = "OnlineTutorialsPage";
inline constexpr const char* kTutorialsPage = "https://kestrane-software.example/tutorials";
inline constexpr const char* kHomePageKey = "HomePage";
inline constexpr const char* kHomePage = "https://kestrane-software.example/";

} // namespace browser
