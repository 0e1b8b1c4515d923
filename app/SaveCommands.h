#pragma once
// The command line's saved-game commands, run instead of the game: --dump-schema, --set and
// --dump-saves (in that order), and the check that saves can be written before play.
#include <optional>
#include <ostream>
#include <string>

#include "app/Options.h"
#include "engine/save/SaveSchema.h"

namespace engine {
class Log;
class SaveStore;
}  // namespace engine

namespace app {

// Exit codes: a --set that the schema refuses (2, as a bad flag); a save folder that cannot be
// written (3).
inline constexpr int kExitRefusedSet = 2;
inline constexpr int kExitSavesUnwritable = 3;
// Another copy of the game holds the save folder (4).
inline constexpr int kExitSavesInUse = 4;
// --dump-saves could not read the saves (5): a damaged or unreadable database, a link.
inline constexpr int kExitSavesUnreadable = 5;

// Runs the saved-game commands of the options; the exit code.
int runSaveCommands(const Options& o, std::ostream& out, std::ostream& err);

// One line per file and key of the schema: file, key ("*": any key), type, default ("now":
// the moment of the read), lowest and highest value; tab-separated.
void dumpSchema(const engine::SaveSchema& schema, std::ostream& out);

// The value one --set asks for, checked against the schema: unknown file or key, another type,
// a text that is not a value of the type, or a value out of the key's range give nothing and
// the reason in `why`.
std::optional<engine::SaveValue> checkSet(const SaveSet& set, const engine::SaveSchema& schema,
                                          std::string& why);

// Whether saves can be written: false (and the reason on err, in Korean for the player and in
// English with the log's last error for a developer) when not.
bool checkSavesWritable(engine::SaveStore& saves, std::ostream& err, const engine::Log& log);

// Claims the save folder for this process (one game per folder): false, with the reason on err
// and in the log, when another process holds it.
bool claimSaveFolder(engine::SaveStore& saves, std::ostream& err, engine::Log& log);

}  // namespace app
