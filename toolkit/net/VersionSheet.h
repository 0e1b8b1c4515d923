#pragma once
// The remote version check's two pure steps: where the version sheet is downloaded from, and
// whether the downloaded sheet lists the running version.
#include <string>
#include <string_view>

namespace toolkit {

// The sheet's CSV export address, built from its sharing link
// "scheme://host/spreadsheets/d/KEY/edit#gid=GID" as
// "<exportHost>/feeds/download/spreadsheets/Export?key=KEY&gid=GID&exportFormat=csv".
// `error` says why when the link is not of that form (then `address` is empty).
struct SheetExport {
    std::string address;
    std::string error;
    std::string key, gid;
};
SheetExport sheetExportAddress(std::string_view exportHost, std::string_view sheetLink);

// Whether the sheet lists the version as one of its cells. Cells are separated by commas and
// line breaks, trimmed of blanks and stripped of quotes, and compared whole: a sheet listing
// 1.0.10 does not pass for 1.0.1. A download's error text ("Error downloading : ...") lists
// nothing, and an empty version is never listed.
bool sheetListsVersion(std::string_view sheet, std::string_view version);

}  // namespace toolkit
