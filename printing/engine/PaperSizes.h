#pragma once

#include <QPageSize>
#include <optional>

namespace printing {

/// The page size of a paper-size code as printer drivers number them (1 Letter ...
/// 17 11 x 17 in); nothing for a code outside the table. Sizes are set explicitly rather
/// than through Qt's own code lookup, which maps some of these codes to other papers.
std::optional<QPageSize> PageSizeForPaperCode(int code);

} // namespace printing
