#pragma once

#include <QLatin1String>

/// The names by which the main window's menus, toolbar and pop-up menu ask the dispatch
/// point (ToolDispatch::runCommand) for a window or command of another part, each the name
/// of the window or procedure it opens. The menus use them and browser/app/ registers
/// them: one spelling for both sides.
namespace browser::command {

inline constexpr QLatin1String kSlideShow{"frmSlideShow"}; ///< reads gSlideShowMode
inline constexpr QLatin1String kPhotoAlbum{"frmBrowserImageFileList"};
inline constexpr QLatin1String kFindFiles{"frmLocate"};
inline constexpr QLatin1String kAddToAlbum{"AddSelectionToAlbum"};
inline constexpr QLatin1String kSetWallpaper{"SetWallpaper"};
inline constexpr QLatin1String kPrintPhotos{"OpenMultiImagePrintSetup"};
inline constexpr QLatin1String kPrinterSetup{"PrinterSetup"};
inline constexpr QLatin1String kAcquireTwain{"AcquireTwain"}; ///< the viewer, then a scan
inline constexpr QLatin1String kBatchConversion{"frmApplicationBatchConversion"};
inline constexpr QLatin1String kPhotoMetadata{"frmApplicationTagEdit"};
inline constexpr QLatin1String kDateStamp{"frmApplicationAddDateStamp"};
inline constexpr QLatin1String kGpsWaypoints{"frmApplicationAddGPS"};
inline constexpr QLatin1String kMediaPlayer{"frmVideoPlayer"};
inline constexpr QLatin1String kCaptureVideo{"frmVideoCaptureII"};
inline constexpr QLatin1String kVideoConverter{"frmVideoConvert"};
inline constexpr QLatin1String kVideoCapturePlayer{"frmVideo"};

/// Every name above.
inline constexpr QLatin1String kAll[]
    = {kSlideShow,    kPhotoAlbum,   kFindFiles,       kAddToAlbum,        kSetWallpaper, kPrintPhotos,
       kPrinterSetup, kAcquireTwain, kBatchConversion, kPhotoMetadata,     kDateStamp,    kGpsWaypoints,
       kMediaPlayer,  kCaptureVideo, kVideoConverter,  kVideoCapturePlayer};

/// The property of a menu item or toolbar button that runs a command: the command's name.
inline constexpr char kProperty[] = "dispatchCommand";

} // namespace browser::command
