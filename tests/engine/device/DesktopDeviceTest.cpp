/*
 * Checks how the desktop device reports the network, model, system and links, using files written
 * under a temporary folder in place of the real root. Each test writes the files it needs through
 * FakeMachine, builds a DesktopDevice whose root option points there, then compares the answers.
 * Links are only logged, except in the one test that puts its own opener first on the PATH. The
 * last test goes through the engine's Device service instead.
 */
#include "engine/device/DesktopDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/device/Device.h"

namespace {

using engine::DesktopDevice;
using engine::DesktopDeviceOptions;

// A made-up machine: the files of /proc, /sys and /etc that the desktop device reads.
class FakeMachine {
  public:
    // Clears what an earlier run may have left, so a test starts with an empty root.
    explicit FakeMachine(const std::filesystem::path& root) : root_(root) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~FakeMachine() {
        // The error_code overload keeps a failed removal from throwing out of a destructor, which
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void write(const std::string& path, const std::string& text) {
        // The path must be relative: joining "/etc/x" to root_ would give "/etc/x" itself and
        // reach the real machine. Hence "etc/os-release" in the tests.
        const auto file = root_ / path;
        // An ofstream makes no folders. This also brings the root back after a test has removed
        // it.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a device reads it.
        std::ofstream(file) << text;
    }
    // flags: the interface's hexadecimal flags (0x1003 is up); state: its operstate.
    void iface(const std::string& name, const std::string& flags, const std::string& state) {
        write("sys/class/net/" + name + "/flags", flags + "\n");
        write("sys/class/net/" + name + "/operstate", state + "\n");
    }
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};

// The heading line of /proc/net/route. Used alone it is a readable table with no IPv4 routes.
const std::string kRouteHead =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
const std::string kDefaultOnEth0 =
    "eth0\t00000000\t0100000A\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
    "eth0\t0000000A\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
const std::string kLocalOnly = "eth0\t0000000A\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
// A row of /proc/net/ipv6_route: an all-zero destination with prefix length 00 is the default
// route, here through fe80::1 on wlan0.
const std::string kV6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n";
// Also an all-zero destination with prefix 00, but its flags hold the reject bit (0x200) and there
// is no next hop, so a match on the destination alone would wrongly count it.
const std::string kV6Unreachable =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n";

class DesktopDeviceTest : public enginetest::EngineTest {
  protected:
    // A sibling of the save folder, not a child, so wiping the machine between cases leaves the
    // saves alone.
    FakeMachine machine{saveDir.string() + "-root"};

    DesktopDevice deviceOn(bool offline = false) {
        DesktopDeviceOptions o;
        o.root = machine.root();
        o.offline = offline;
        // Keeps the tests from starting a real browser or mail program.
        o.openLinks = false;
        return DesktopDevice(o);
    }
};

TEST_F(DesktopDeviceTest, NetworkIsReachableThroughAnUpInterfaceWithADefaultRoute) {
    struct Case {
        const char* what;
        std::string route, ipv6Route;
        std::map<std::string, std::pair<std::string, std::string>> ifaces;  // flags, operstate
        bool offline;
        bool reachable;
    };
    // Bit 0 of the flags means up: 0x1003 has it, 0x1002 does not. The loopback case has it too
    // (0x9) and a state accepted elsewhere, so its refusal has to come from the route or from
    // being loopback.
    const std::vector<Case> cases = {
        {"default route on an up interface",
         kRouteHead + kDefaultOnEth0,
         "",
         {{"eth0", {"0x1003", "up"}}},
         false,
         true},
        {"virtual interface in state unknown",
         kRouteHead + kDefaultOnEth0,
         "",
         {{"eth0", {"0x1003", "unknown"}}},
         false,
         true},
        {"--offline", kRouteHead + kDefaultOnEth0, "", {{"eth0", {"0x1003", "up"}}}, true, false},
        {"no default route",
         kRouteHead + kLocalOnly,
         "",
         {{"eth0", {"0x1003", "up"}}},
         false,
         false},
        {"interface switched off",
         kRouteHead + kDefaultOnEth0,
         "",
         {{"eth0", {"0x1002", "down"}}},
         false,
         false},
        {"cable out",
         kRouteHead + kDefaultOnEth0,
         "",
         {{"eth0", {"0x1003", "down"}}},
         false,
         false},
        {"IPv6 default route", kRouteHead, kV6Default, {{"wlan0", {"0x1003", "up"}}}, false, true},
        {"IPv6 unreachable default on loopback",
         kRouteHead,
         kV6Unreachable,
         {{"lo", {"0x9", "unknown"}}},
         false,
         false},
        {"nothing readable", "", "", {}, false, false},
        {"route table of garbage", "garbage\nmore garbage zz yy\n", "x y", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Wipes the previous case's files; a leftover route table or interface could make the next
        // case pass or fail by accident.
        std::filesystem::remove_all(machine.root());
        // An empty text means the file is absent, not present and empty.
        if (!c.route.empty()) machine.write("proc/net/route", c.route);
        if (!c.ipv6Route.empty()) machine.write("proc/net/ipv6_route", c.ipv6Route);
        for (const auto& [name, flagsAndState] : c.ifaces)
            machine.iface(name, flagsAndState.first, flagsAndState.second);
        EXPECT_EQ(deviceOn(c.offline).networkReachable(), c.reachable);
    }
}

TEST_F(DesktopDeviceTest, ModelAndSystemComeFromTheMachine) {
    machine.write("sys/class/dmi/id/product_name", "Standard PC (Q35 + ICH9, 2009)\n");
    machine.write("sys/class/dmi/id/sys_vendor", "QEMU\n");
    machine.write("etc/os-release",
                  "NAME=\"Debian GNU/Linux\"\n"
                  "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    const DesktopDevice d = deviceOn();
    // Vendor first, then product, with the newline that ends each file dropped.
    EXPECT_EQ(d.deviceModel(), "QEMU Standard PC (Q35 + ICH9, 2009)");
    // rfind with position 0 tests for a prefix. What follows "(Linux " depends on the machine
    // running the test, so it is left open.
    EXPECT_EQ(d.operatingSystem().rfind("Debian GNU/Linux 12 (bookworm) (Linux ", 0), 0u)
        << d.operatingSystem();

    // With no files at all, the model must still be some text and the system falls back to a name
    // starting with "Linux ".
    std::filesystem::remove_all(machine.root());
    const DesktopDevice bare = deviceOn();
    EXPECT_NE(bare.deviceModel(), "");
    EXPECT_EQ(bare.operatingSystem().rfind("Linux ", 0), 0u) << bare.operatingSystem();
}

TEST_F(DesktopDeviceTest, LinksOffOnlyLogAndOnlyWebAndMailLinksAreTaken) {
    DesktopDevice d = deviceOn();
    const std::string mail = "mailto:help@example.org?subject=a b&body=Device Model : x%2By";
    d.openLink("https://example.org/store/apps/details?id=app");
    d.openLink(mail);
    // The https entry has an accepted scheme but contains a newline, so the scheme alone is not
    // enough to be taken.
    for (const char* bad : {"file:///etc/passwd", "--help", "javascript:alert(1)",
                            "https://example.org/\nrm -rf /", ""})
        d.openLink(bad);
    EXPECT_EQ(d.openedLinks(),
              (std::vector<std::string>{"https://example.org/store/apps/details?id=app", mail}));
    EXPECT_EQ(engine->log().count("open link: " + mail + " (links are off: not opened)"), 1);
    EXPECT_TRUE(engine->log().contains("open link: refused 'file:///etc/passwd'"));
}

// With links on, the opener is started without a shell: a program named xdg-open on the PATH
// receives the link, spaces and shell characters included, as its one argument.
TEST_F(DesktopDeviceTest, OpenerGetsTheLinkAsItsOneArgument) {
    const std::filesystem::path bin = machine.root() / "bin";
    const std::filesystem::path out = machine.root() / "args.txt";
    // Written aside and renamed, so the file the test waits for is never seen half written.
    machine.write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out.string() +
                                      ".part' && mv '" + out.string() + ".part' '" + out.string() +
                                      "'\n");
    // A file written through a stream has no execute permission, and the opener could not be
    // started without it.
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string savedPath = oldPath ? oldPath : "";
    // The test's folder goes first so its xdg-open wins over an installed one; the old PATH stays
    // behind it because the script needs mv.
    setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);

    DesktopDeviceOptions o;
    o.root = machine.root();
    DesktopDevice d(o);
    // Were a shell to parse this, $(touch nope) would run and leave a file named nope in the
    // working folder, which the last check looks for.
    const std::string link = "mailto:a@example.org?subject=x y&body=$(touch nope);|`id`";
    d.openLink(link);
    setenv("PATH", savedPath.c_str(), 1);
    // The opener runs on its own: up to a minute on a busy machine.
    for (int i = 0; i < 6000 && !std::filesystem::exists(out); ++i) {
        d.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // If the wait ran out, the stream fails to open, both strings stay empty and the comparisons
    // below fail.
    std::ifstream in(out);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, link);
    EXPECT_FALSE(std::filesystem::exists("nope"));
}

TEST_F(DesktopDeviceTest, EngineServiceHoldsTheDesktopUntilReplaced) {
    engine::Device& dev = engine::Device::get();
    ASSERT_NE(dev.desktop(), nullptr);
    // options() gives access to the live options, so the change shows through engine::device() at
    // once.
    dev.desktop()->options().appVersion = "1.0.1";
    EXPECT_EQ(engine::device().appVersion(), "1.0.1");
    dev.setServices(nullptr);
    EXPECT_EQ(engine::device().appVersion(), "");
}

}  // namespace
