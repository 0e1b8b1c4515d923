// Kills a process in the middle of a storm of save writes, again and again, and checks that every
// write the store had acknowledged is still there afterwards, and that a transaction of several
// writes across several files landed whole or not at all.
//
// The writer is this same program started with `--writer DIR SEED FD`: it writes values of every
// type to a few files, one by one or in transactions (some nested, some rolled back on purpose),
// and reports on the pipe FD what it is about to do and what the store acknowledged. The parent
// kills it with SIGKILL after a seeded random time, then opens the folder with a new SaveStore:
// what it finds must be exactly the acknowledged state, or that state with the one write or the
// one transaction that was under way applied whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/save/SaveStore.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveStore;
using engine::SaveType;

constexpr const char* kFiles[] = {"Farm", "Eggs", "Stats"};
constexpr int kKeysPerFile = 24;
constexpr int kRounds = 45;
constexpr std::uint64_t kSeed = 0x5EED'E665;
constexpr int kMaxDelayMs = 100;

// kInFlight: a single write is about to be made. kTxWrite: one write of the next transaction
// (all are sent before it begins); kTxCommitting: it is about to commit; kTxAbandoning: it is
// about to be rolled back on purpose, kTxAbandoned: it was. kAcked: the write or the
// transaction returned.
enum : std::uint8_t {
    kReady = 'R',
    kInFlight = 'I',
    kTxWrite = 'T',
    kTxCommitting = 'C',
    kTxAbandoning = 'B',
    kTxAbandoned = 'X',
    kAcked = 'A'
};
enum : std::uint8_t { kSet = 0, kDelete = 1 };

// One pipe message; far below PIPE_BUF, so each write() lands whole.
struct Record {
    std::uint8_t kind = kReady;
    std::uint8_t op = kSet;
    std::uint8_t file = 0;
    std::uint8_t type = 0;  // a SaveType
    std::uint16_t key = 0;
    std::uint16_t unused = 0;
    std::int64_t bits = 0;  // the value; a float as its bit pattern, a date-time as micros
};

std::string keyName(int index) {
    // Some keys carry quotes and SQL, as a player-named farm might.
    return (index % 5 == 0 ? "it's key;" : "key") + std::to_string(index);
}

// What a key holds on disk, or should.
struct Value {
    bool present = false;
    SaveType type = SaveType::Int;
    std::int64_t bits = 0;
    bool operator==(const Value&) const = default;
};

Value valueOf(const Record& r) {
    if (r.op == kDelete) return {};
    return {true, static_cast<SaveType>(r.type), r.bits};
}

std::string describe(const Value& v) {
    if (!v.present) return "(absent)";
    return std::string(engine::saveTypeName(v.type)) + " " + std::to_string(v.bits);
}

// ---- the writer child ------------------------------------------------------------------------

void send(int fd, Record r) {
    const char* p = reinterpret_cast<const char*>(&r);
    std::size_t left = sizeof r;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(4);  // the parent is gone
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

Record nextWrite(engine::Random& rng) {
    Record r;
    r.file = static_cast<std::uint8_t>(rng.range(0, 3));
    r.key = static_cast<std::uint16_t>(rng.range(0, kKeysPerFile));
    if (rng.range(0, 20) == 0) {
        r.op = kDelete;
        return r;
    }
    r.type = static_cast<std::uint8_t>(rng.range(0, 5));
    const bool extreme = rng.range(0, 6) == 0;
    switch (static_cast<SaveType>(r.type)) {
        case SaveType::Int:
            r.bits = extreme ? (rng.range(0, 2) ? INT_MAX : INT_MIN)
                             : static_cast<std::int32_t>(rng.nextU64());
            break;
        case SaveType::Long:
            r.bits = extreme ? (rng.range(0, 2) ? INT64_MAX : INT64_MIN)
                             : static_cast<std::int64_t>(rng.nextU64());
            break;
        case SaveType::Float: {
            float f;
            do
                f = std::bit_cast<float>(static_cast<std::uint32_t>(rng.nextU64()));
            while (f != f);  // NaN is not savable
            r.bits = std::bit_cast<std::uint32_t>(f);
            break;
        }
        case SaveType::Bool:
            r.bits = rng.range(0, 2);
            break;
        case SaveType::DateTime:
            // 1970 .. about 2100, to the microsecond.
            r.bits = static_cast<std::int64_t>(rng.nextU64() % 4'102'444'800'000'000ull);
            break;
    }
    return r;
}

void apply(SaveStore& store, const Record& r) {
    const char* file = kFiles[r.file];
    const std::string key = keyName(r.key);
    if (r.op == kDelete) {
        store.deleteKey(file, key);
        return;
    }
    switch (static_cast<SaveType>(r.type)) {
        case SaveType::Int:
            store.setInt(file, key, static_cast<int>(r.bits));
            break;
        case SaveType::Long:
            store.setLong(file, key, r.bits);
            break;
        case SaveType::Float:
            store.setFloat(file, key, std::bit_cast<float>(static_cast<std::uint32_t>(r.bits)));
            break;
        case SaveType::Bool:
            store.setBool(file, key, r.bits != 0);
            break;
        case SaveType::DateTime:
            store.setDateTime(file, key, engine::DateTime::fromMicros(r.bits));
            break;
    }
}

// Nothing but warnings and errors count as trouble (a deliberate rollback is logged as info).
const engine::LogLine* trouble(const engine::Log& log) {
    for (const engine::LogLine& l : log.lines())
        if (l.level == engine::LogLevel::Warning || l.level == engine::LogLevel::Error) return &l;
    return nullptr;
}

void checkQuiet(const engine::Log& log) {
    if (const engine::LogLine* l = trouble(log)) {
        std::fprintf(stderr, "writer: %s\n", l->text.c_str());
        _exit(3);
    }
}

// Two to seven writes across the files, applied in one transaction, its second half sometimes
// in a nested one; one in eight is rolled back instead of committed.
void runTransaction(SaveStore& store, const engine::Log& log, engine::Random& rng, int fd) {
    std::vector<Record> writes(static_cast<std::size_t>(rng.range(2, 8)));
    for (Record& r : writes) {
        r = nextWrite(rng);
        r.kind = kTxWrite;
        send(fd, r);
    }
    const bool abandon = rng.range(0, 8) == 0;
    const bool nested = rng.range(0, 2) == 0;
    Record marker;
    marker.kind = abandon ? kTxAbandoning : kTxCommitting;
    send(fd, marker);
    {
        SaveStore::Transaction outer = store.transaction();
        const std::size_t half = nested ? writes.size() / 2 : writes.size();
        for (std::size_t i = 0; i < half; ++i)
            apply(store, writes[i]);
        if (nested) {
            SaveStore::Transaction inner = store.transaction();
            for (std::size_t i = half; i < writes.size(); ++i)
                apply(store, writes[i]);
            inner.commit();
        }
        if (!abandon && !outer.commit()) {
            std::fprintf(stderr, "writer: a transaction failed to commit\n");
            _exit(3);
        }
    }
    checkQuiet(log);
    marker.kind = abandon ? kTxAbandoned : kAcked;
    send(fd, marker);
}

[[noreturn]] void runWriter(const fs::path& dir, std::uint64_t seed, int fd) {
    engine::Log log;
    SaveStore store(dir, &log);
    // A short log, so kills also land in background checkpoints and in the log starting over.
    store.setCheckpointAfterPages(64);
    engine::Random rng(seed);
    send(fd, Record{});
    for (;;) {
        if (rng.range(0, 3) == 0) {
            runTransaction(store, log, rng, fd);
        } else {
            Record r = nextWrite(rng);
            r.kind = kInFlight;
            send(fd, r);
            apply(store, r);
            r.kind = kAcked;
            checkQuiet(log);
            send(fd, r);
        }
        checkQuiet(log);
        // Now and then make the writes durable (with the last-good copy) or close the
        // database, so kills also land in a checkpoint, a copy or the opening.
        const int extra = rng.range(0, 400);
        if (extra == 0) store.flush();
        if (extra == 1) store.closeAll();
    }
}

// ---- the parent ------------------------------------------------------------------------------

using KeyId = std::pair<int, int>;  // file, key

using State = std::map<KeyId, Value>;  // present keys only

void put(State& s, const Record& r) {
    const Value v = valueOf(r);
    if (v.present)
        s[{r.file, r.key}] = v;
    else
        s.erase({r.file, r.key});
}

struct Round {
    State* acked = nullptr;
    std::optional<Record> inFlight;  // a single write under way
    std::vector<Record> txWrites;    // the writes of the transaction announced or under way
    bool committing = false;         // it is committing: it may have landed
    bool ready = false;
    int acks = 0;
    int transactions = 0;
    std::string buffer;

    void take(const char* data, std::size_t n) {
        buffer.append(data, n);
        std::size_t used = 0;
        for (; buffer.size() - used >= sizeof(Record); used += sizeof(Record)) {
            Record r;
            std::memcpy(&r, buffer.data() + used, sizeof r);
            switch (r.kind) {
                case kReady:
                    ready = true;
                    break;
                case kInFlight:
                    inFlight = r;
                    break;
                case kTxWrite:
                    txWrites.push_back(r);
                    break;
                case kTxCommitting:
                    committing = true;
                    break;
                case kTxAbandoning:
                    committing = false;
                    break;
                case kTxAbandoned:
                    txWrites.clear();
                    break;
                case kAcked:
                    if (committing) {
                        for (const Record& w : txWrites)
                            put(*acked, w);
                        ++transactions;
                    } else {
                        put(*acked, r);
                    }
                    inFlight.reset();
                    txWrites.clear();
                    committing = false;
                    ++acks;
                    break;
            }
        }
        buffer.erase(0, used);
    }

    // What the folder may hold after the kill: the acknowledged state, or that state with
    // whatever was under way applied whole.
    std::vector<State> possible() const {
        std::vector<State> out = {*acked};
        if (committing) {
            State whole = *acked;
            for (const Record& w : txWrites)
                put(whole, w);
            out.push_back(whole);
        } else if (inFlight) {
            State with = *acked;
            put(with, *inFlight);
            out.push_back(with);
        }
        return out;
    }

    // Reads what arrives until the deadline (or, with untilReady, until the writer is ready);
    // false at end of file.
    bool readUntil(int fd, std::chrono::steady_clock::time_point deadline,
                   bool untilReady = false) {
        char chunk[4096];
        while (!(untilReady && ready)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() < 0) return true;
            pollfd p{fd, POLLIN, 0};
            const int n = ::poll(&p, 1, static_cast<int>(left.count()));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return true;
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            take(chunk, static_cast<std::size_t>(got));
        }
        return true;
    }
};

pid_t startWriter(const fs::path& dir, std::uint64_t seed, int& readFd) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    // Everything the child needs is made before the fork: between fork and exec it only calls
    // async-signal-safe functions.
    const std::string dirArg = dir.string(), seedArg = std::to_string(seed), fdArg = "3";
    char* const argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>("--writer"),
                          const_cast<char*>(dirArg.c_str()),   const_cast<char*>(seedArg.c_str()),
                          const_cast<char*>(fdArg.c_str()),    nullptr};
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) _exit(5);
        if (fds[1] == 3)
            ::fcntl(3, F_SETFD, 0);
        else
            ::dup2(fds[1], 3);  // dup2 leaves the copy open across exec
        ::execv("/proc/self/exe", argv);
        _exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return -1;
    }
    readFd = fds[0];
    return pid;
}

// What the key actually holds, read with its stored type (as dumpAll lists it).
Value stored(SaveStore& store, const char* file, const std::string& key, SaveType type) {
    switch (type) {
        case SaveType::Int:
            return {true, type, store.getInt(file, key, 0)};
        case SaveType::Long:
            return {true, type, store.getLong(file, key, 0)};
        case SaveType::Float:
            return {true, type, std::bit_cast<std::uint32_t>(store.getFloat(file, key, 0.0f))};
        case SaveType::Bool:
            return {true, type, store.getBool(file, key, false) ? 1 : 0};
        case SaveType::DateTime:
            return {true, type, store.getDateTime(file, key, engine::DateTime()).micros()};
    }
    return {};
}

class SaveCrashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "savecrash-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

// The keys where two states differ, with both values.
std::string difference(const State& found, const State& expected) {
    std::string out;
    auto valueIn = [](const State& s, const KeyId& id) {
        const auto it = s.find(id);
        return it == s.end() ? Value{} : it->second;
    };
    std::set<KeyId> ids;
    for (const State* s : {&found, &expected})
        for (const auto& entry : *s)
            ids.insert(entry.first);
    for (const KeyId& id : ids)
        if (!(valueIn(found, id) == valueIn(expected, id)))
            out += std::string(kFiles[id.first]) + "/" + keyName(id.second) + ": found " +
                   describe(valueIn(found, id)) + ", expected " + describe(valueIn(expected, id)) +
                   "\n";
    return out;
}

TEST_F(SaveCrashTest, AcknowledgedWritesSurviveAKillAndTransactionsLandWholeOrNotAtAll) {
    const fs::path dir = root_ / "save";
    engine::Random rng(kSeed);
    State acked;
    int totalAcks = 0, totalTransactions = 0, killedInATransaction = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int delayMs = rng.range(0, kMaxDelayMs + 1);
        int fd = -1;
        const pid_t pid = startWriter(dir, kSeed + static_cast<std::uint64_t>(round) + 1, fd);
        ASSERT_GT(pid, 0) << std::strerror(errno);

        Round r;
        r.acked = &acked;
        using clock = std::chrono::steady_clock;
        // The delay runs from the writer's first write, not from its (slower) start-up.
        bool open = r.readUntil(fd, clock::now() + std::chrono::seconds(30), true);
        if (open && r.ready)
            open = r.readUntil(fd, clock::now() + std::chrono::milliseconds(delayMs));
        ::kill(pid, SIGKILL);
        while (r.readUntil(fd, clock::now() + std::chrono::seconds(5))) {
        }
        ::close(fd);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(r.ready) << "the writer never started";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, status " << status;
        totalAcks += r.acks;
        totalTransactions += r.transactions;
        if (!r.txWrites.empty()) ++killedInATransaction;

        engine::Log log;
        {
            SaveStore store(dir, &log);
            State actual;
            for (const engine::SaveEntry& e : store.dumpAll()) {
                int f = 0;
                while (f < 3 && e.file != kFiles[f])
                    ++f;
                int k = 0;
                while (k < kKeysPerFile && e.key != keyName(k))
                    ++k;
                ASSERT_TRUE(f < 3 && k < kKeysPerFile) << "stray " << e.file << "/" << e.key;
                actual[{f, k}] = stored(store, kFiles[f], e.key, e.type);
            }
            const std::vector<State> possible = r.possible();
            const auto match = std::find(possible.begin(), possible.end(), actual);
            ASSERT_TRUE(match != possible.end())
                << "not the acknowledged state:\n"
                << difference(actual, possible[0])
                << (possible.size() > 1
                        ? "nor that with what was under way:\n" + difference(actual, possible[1])
                        : std::string());
            acked = *match;  // what was under way made it, or not; later rounds expect that
        }
        if (const engine::LogLine* l = trouble(log)) ADD_FAILURE() << "log: " << l->text;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos)
                << "moved aside: " << entry.path();
        if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
    // The kills must have landed among the writes, not before them, and some inside
    // transactions.
    EXPECT_GT(totalAcks, kRounds * 10);
    EXPECT_GT(totalTransactions, kRounds);
    EXPECT_GT(killedInATransaction, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "--writer") {
        if (argc != 5) return 2;
        runWriter(argv[2], std::strtoull(argv[3], nullptr, 10), std::atoi(argv[4]));
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
