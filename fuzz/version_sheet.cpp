// The version sheet: the sharing link from the settings or the command line, and the body of
// the download, which can be anything a network hands back.
// Input: the export host, the link, the version and the sheet, separated by the first three
// newlines.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "toolkit/net/VersionSheet.h"

namespace {

std::string_view nextField(std::string_view& rest) {
    const std::size_t nl = rest.find('\n');
    const std::string_view field = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
    return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view host = nextField(rest);
    const std::string_view link = nextField(rest);
    const std::string_view version = nextField(rest);
    const std::string_view sheet = rest;

    const toolkit::SheetExport ex = toolkit::sheetExportAddress(host, link);
    FUZZ_CHECK(ex.address.empty() != ex.error.empty(), "an address or a reason, never both");
    if (!ex.address.empty()) {
        FUZZ_CHECK(ex.address.find(ex.key) != std::string::npos, "the address names the key");
    }
    if (toolkit::sheetListsVersion(sheet, version)) {
        // Cells are trimmed and lose their quotes: a version of only those is empty.
        FUZZ_CHECK(version.find_first_not_of(" \t\r\v\f\"") != std::string_view::npos,
                   "an empty version is never listed");
    }
    return 0;
}
