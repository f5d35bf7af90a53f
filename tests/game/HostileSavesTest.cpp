// The real program started over hand-made files in its documents folder, as someone trying to
// break it would make them: the save ("orbo_persistent") and the reminders ("notifications.json")
// nested too deep, with numbers out of range, with members of the wrong type, with a folder in
// their place, and without permission to read them. Every start ends with exit 0; a file the
// program cannot read is kept byte for byte (moved aside next to where it was).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/TestFolders.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

enum class Kind { File, Folder, NoPermission, Pipe, EndlessLink };

struct Case {
    const char* name;
    const char* file;
    Kind kind;
    std::string bytes;
    bool unreadable;  // the program must set it aside; a readable one it may rewrite
};

std::string deep(const std::string& head) { return head + std::string(20000, '[') + std::string(20000, ']') + "}"; }

// Runs the program over the documents folder; as root (where permission bits stop no read) it
// runs as nobody, over folders nobody owns, so the missing permission is real.
int runProgram(const fs::path& docs, const fs::path& scratch, const fs::path& log, bool asNobody) {
    std::string cmd = "TMPDIR='" + scratch.string() + "' ";
    if (asNobody) cmd += "setpriv --reuid=" + std::to_string(kNobody) + " --regid=" + std::to_string(kNobody) + " --clear-groups ";
    // A start that waits on a pipe is ended (and so fails) instead of holding the tests up.
    cmd += "timeout -s KILL 60 '" + std::string(ZARBIX_BINARY) + "' --headless --frames 60 --data-dir '" + docs.string() + "' >'" + log.string() +
           "' 2>&1";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

TEST(HostileSaves, EachKindStartsTheGameAndKeepsTheUnreadableFile) {
    const Case cases[] = {
        {"deep save", "orbo_persistent", Kind::File, deep("{\"coins\":7,\"x\":"), true},
        {"deep reminders", "notifications.json", Kind::File, deep("{\"nextId\":1,\"pending\":"), true},
        {"save numbers out of range", "orbo_persistent", Kind::File,
         R"({"coins":1e308,"bestRound":-1e308,"nagTime":1e308,"nagIndex":-1e308,"volume":1e308,"deaths":-1})", false},
        {"reminder ids out of range", "notifications.json", Kind::File, R"({"nextId":1e308,"pending":[]})", true},
        {"negative next id", "notifications.json", Kind::File, R"({"nextId":-1,"pending":[]})", true},
        {"save members of the wrong type", "orbo_persistent", Kind::File,
         R"({"coins":"lots","store":"candy","bestRound":{"a":1},"music":5,"volume":"loud","nagTime":[1],"userId":7})", false},
        {"reminders of the wrong type", "notifications.json", Kind::File, R"({"nextId":"1","pending":{"id":1}})", true},
        {"a folder for the save", "orbo_persistent", Kind::Folder, "kept", true},
        {"a folder for the reminders", "notifications.json", Kind::Folder, "kept", true},
        {"an unreadable save", "orbo_persistent", Kind::NoPermission, R"({"coins":5})", true},
        {"unreadable reminders", "notifications.json", Kind::NoPermission, R"({"nextId":1,"pending":[]})", true},
        // A pipe nobody writes to must not stall the start, an endless device must not exhaust
        // the memory: both are set aside as they are.
        {"a pipe for the save", "orbo_persistent", Kind::Pipe, "", true},
        {"a pipe for the reminders", "notifications.json", Kind::Pipe, "", true},
        {"the save a link to an endless device", "orbo_persistent", Kind::EndlessLink, "/dev/zero", true},
        {"the reminders a link to an endless device", "notifications.json", Kind::EndlessLink, "/dev/zero", true},
    };
    const bool root = ::geteuid() == 0;
    bool canDropToNobody = root && std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null") == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind == Kind::NoPermission && root && !canDropToNobody) {
            std::fprintf(stderr, "skipping '%s': running as root, where permission bits do not stop a read, and setpriv "
                                 "cannot run the program as nobody here\n", c.name);
            continue;
        }
        testsupport::TempFolder tmp("hostile");
        const fs::path docs = tmp.path / "docs", scratch = tmp.path / "tmp", file = docs / c.file;
        fs::create_directories(docs);
        fs::create_directories(scratch);
        const bool asNobody = c.kind == Kind::NoPermission && root;
        if (c.kind == Kind::Folder) {
            fs::create_directories(file);
            std::ofstream(file / "inside.txt") << c.bytes;
        } else if (c.kind == Kind::Pipe) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else if (c.kind == Kind::EndlessLink) {
            fs::create_symlink(c.bytes, file);
        } else {
            std::ofstream(file, std::ios::binary) << c.bytes;
        }
        if (c.kind == Kind::NoPermission) fs::permissions(file, fs::perms::none);
        if (asNobody) {
            ASSERT_EQ(::chown(tmp.path.c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(::chown(docs.c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(::chown(scratch.c_str(), kNobody, kNobody), 0);
        }
        const fs::path log = tmp.path / "run.log";
        EXPECT_EQ(runProgram(docs, scratch, log, asNobody), 0) << slurp(log);
        if (!c.unreadable) continue;
        const fs::path aside = docs / (std::string(c.file) + ".unreadable-1");
        const fs::path kept = fs::exists(aside) ? aside : file;
        if (c.kind == Kind::Folder) {
            EXPECT_EQ(slurp(kept / "inside.txt"), c.bytes);
        } else if (c.kind == Kind::Pipe) {
            EXPECT_TRUE(fs::is_fifo(fs::symlink_status(kept))) << "kept at " << kept;
        } else if (c.kind == Kind::EndlessLink) {
            EXPECT_EQ(fs::read_symlink(kept), c.bytes) << "kept at " << kept;
        } else {
            fs::permissions(kept, fs::perms::owner_read, fs::perm_options::add);
            EXPECT_EQ(slurp(kept), c.bytes) << "kept at " << kept;
        }
        EXPECT_NE(slurp(log).find(docs.string() + "/" + c.file), std::string::npos) << "said so, naming the file:\n" << slurp(log);
    }
}
