/*
 * Checks two text functions: a search for a version among the cells of an exported sheet, and the
 * building of a CSV export address from a sheet's sharing link. The first and last tests run a
 * table of inputs through one loop, so a new rule mostly means a new row. The middle test joins
 * the search to the downloader, whose error text can reach the search in place of a sheet.
 */
#include "toolkit/net/VersionSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/net/SheetDownloader.h"

namespace {

using toolkit::sheetExportAddress;
using toolkit::sheetListsVersion;

// Commas, \r and \n each end a cell, even a comma inside quotes: "1.0.0, 1.0.1" in one pair of
// quotes still lists 1.0.1. Blanks, tabs and quotes around a cell don't count, nor do blanks
// around the version asked for. An empty version is never listed, even where the sheet has empty
// cells.
TEST(VersionSheet, ListsTheVersionOnlyAsAWholeCell) {
    struct Case {
        const char* sheet;
        const char* version;
        bool listed;
    };
    const std::vector<Case> cases = {
        {"1.0.0,1.0.1", "1.0.1", true},
        {"1.0.10", "1.0.1", false},  // not a part of a longer version
        {"1.0.1", "1.0.10", false},
        {"11.0.1", "1.0.1", false},
        {"\"1.0.1\"", "1.0.1", true},
        {"version\r\n1.0.0\r\n 1.0.1 \r\n", "1.0.1", true},
        {"1.0.0\r1.0.1", "1.0.1", true},
        {"\"1.0.0, 1.0.1\",\"2.0.0\"", "1.0.1", true},
        {"1.0.0\t,\t1.0.1\t", "1.0.1", true},
        {"v1.0.1,1.0.1a", "1.0.1", false},
        {"", "1.0.1", false},
        {"\n,\n", "", false},
        {"1.0.1", "", false},
        {"1.0.1,", " 1.0.1 ", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheetListsVersion(c.sheet, c.version), c.listed)
            << "sheet '" << c.sheet << "', version '" << c.version << "'";
}

// A failed download hands over an error text ending in the link, which may hold anything.
TEST(VersionSheet, DownloadErrorListsNoVersion) {
    // The link's part after the comma is exactly 1.0.1, so a search that merely split this text at
    // commas would find it.
    const std::string text = toolkit::SheetDownloader::errorText(
        "The requested URL returned error: 404", "https://example.org/1.0.1,1.0.1");
    EXPECT_FALSE(sheetListsVersion(text, "1.0.1"));
    EXPECT_FALSE(sheetListsVersion(text, "https://example.org/1.0.1"));
}

TEST(VersionSheet, ExportAddressComesFromTheSharingLink) {
    const std::string host = "https://export.example.org";
    // The trailing underscore is needed because export is a C++ keyword.
    const std::string export_ = host + "/feeds/download/spreadsheets/Export?key=";
    struct Case {
        const char* host;
        const char* link;
        std::string address;  // empty: refused
    };
    // The key is the path part after /spreadsheets/d/ and the gid is the digits after #gid=, so
    // 1234#x gives 1234. A key such as K&gid=9 is refused; pasted into the query it would add a
    // second gid.
    const std::vector<Case> cases = {
        {"https://export.example.org",
         "https://sheets.example.org/spreadsheets/d/AbC-1_x/edit#gid=0",
         export_ + "AbC-1_x&gid=0&exportFormat=csv"},
        {"https://export.example.org/",
         "https://sheets.example.org/spreadsheets/d/K9/edit#gid=1234#x",
         export_ + "K9&gid=1234&exportFormat=csv"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/spreadsheets/d/K/edit?usp=sharing#gid=7",
         "http://127.0.0.1:8080/feeds/download/spreadsheets/Export?key=K&gid=7&exportFormat=csv"},
        {"https://export.example.org", "https://h/spreadsheets/d/K#gid=5",
         export_ + "K&gid=5&exportFormat=csv"},
        {"https://export.example.org", "", ""},
        {"https://export.example.org", "https://h/spreadsheets/d/K/edit", ""},
        {"https://export.example.org", "https://h/spreadsheets/d/K/edit#gid=", ""},
        {"https://export.example.org", "https://h/spreadsheets/d/K/edit#gid=abc", ""},
        {"https://export.example.org", "https://h/spreadsheets/d/K/edit#sheet=1", ""},
        {"https://export.example.org", "https://h/spreadsheet/d/K/edit#gid=0", ""},
        {"https://export.example.org", "https://h/spreadsheets/d//edit#gid=0", ""},
        {"https://export.example.org", "https://h/spreadsheets/d/K&gid=9/edit#gid=0", ""},
        {"https://export.example.org", "https://h/spreadsheets/d/K?x/edit#gid=0", ""},
        {"https://export.example.org", "ftp://h/spreadsheets/d/K/edit#gid=0", ""},
        {"https://export.example.org", "https:/h/spreadsheets/d/K/edit#gid=0", ""},
        {"export.example.org", "https://h/spreadsheets/d/K/edit#gid=0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const toolkit::SheetExport e = sheetExportAddress(c.host, c.link);
        EXPECT_EQ(e.address, c.address);
        // Exactly one of address and error is filled: a refusal must give a reason, and a success
        // must leave the error empty.
        EXPECT_EQ(e.error.empty(), !c.address.empty()) << e.error;
    }
    const toolkit::SheetExport parts =
        sheetExportAddress(host, "https://h/spreadsheets/d/Key_1/edit#gid=42");
    EXPECT_EQ(parts.key, "Key_1");
    EXPECT_EQ(parts.gid, "42");
}

}  // namespace
