// Preferences against kill -9: writer processes set increasing values
// through eng::Prefs as fast as they can and say so after each set returns;
// each is killed with SIGKILL at a random moment, over and over. After every
// kill the stored file parses, each writer's key holds the last value it
// acknowledged or the one it was writing (never an older one, never
// garbage), nothing was kept aside as broken, and the lock is free. With
// --writers 2 two writers share the folder, each with its own key.
//
//   prefs-kill --kills N [--writers 1|2] [--seed S] [--dir DIR] [--max-delay-ms M]
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    long kills = 100;
    int writers = 1;
    uint64_t seed = 1;
    std::string dir;
    int max_delay_ms = 25;
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "prefs-kill: %s\n", what.c_str());
    std::exit(1);
}

std::string key_of(int writer) { return "Writer" + std::to_string(writer); }

// The writer: from what is stored, one more each time, each acknowledged
// on the pipe once set_int has returned.
[[noreturn]] void write_forever(const std::string& dir, int writer, int ack) {
    eng::Prefs prefs(dir);
    const std::string key = key_of(writer);
    for (int value = prefs.get_int(key) + 1;; ++value) {
        prefs.set_int(key, value);
        if (prefs.last_save_failed()) ::_exit(3);
        if (::write(ack, &value, sizeof value) != sizeof value) ::_exit(4);
    }
}

struct Writer {
    pid_t pid = -1;
    int ack = -1;  // read end of its pipe
    // The highest value known to be stored: acknowledged, or found in the
    // file after a kill (a writer may die between its write and saying so).
    int known = 0;
};

void start(Writer& w, const std::string& dir, int writer) {
    int fds[2];
    if (::pipe(fds) != 0) fail(std::string("pipe: ") + std::strerror(errno));
    w.pid = ::fork();
    if (w.pid < 0) fail(std::string("fork: ") + std::strerror(errno));
    if (w.pid == 0) {
        ::close(fds[0]);
        write_forever(dir, writer, fds[1]);
    }
    ::close(fds[1]);
    w.ack = fds[0];
}

// Kills it, then reads every acknowledgement it sent before it died.
void kill_and_drain(Writer& w, int writer) {
    ::kill(w.pid, SIGKILL);
    int status = 0;
    ::waitpid(w.pid, &status, 0);
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
        fail(key_of(writer) + " ended by itself (status " + std::to_string(status) + "): a save failed");
    int value = 0;
    ssize_t n;
    while ((n = ::read(w.ack, &value, sizeof value)) == sizeof value) {
        if (value <= w.known)
            fail(key_of(writer) + " acknowledged " + std::to_string(value) + " after " + std::to_string(w.known));
        w.known = value;
    }
    ::close(w.ack);
}

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void check(const fs::path& dir, std::vector<Writer>& writers, long kill) {
    const std::string at = "after kill " + std::to_string(kill) + ": ";
    const fs::path file = dir / "prefs.json";
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".broken-") != std::string::npos)
            fail(at + "a reader found the file broken and kept it as " + e.path().filename().string());
    bool any = std::any_of(writers.begin(), writers.end(), [](const Writer& w) { return w.known > 0; });
    if (!fs::exists(file)) {
        if (any) fail(at + "prefs.json is gone");
        return;
    }
    const std::string text = contents(file);
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) fail(at + "prefs.json does not parse: " + text);
    for (size_t i = 0; i < writers.size(); ++i) {
        const std::string key = key_of(int(i) + 1);
        int known = writers[i].known;
        int stored = j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : 0;
        // The old value or the one being written when the writer died.
        if (stored != known && stored != known + 1)
            fail(at + key + " holds " + std::to_string(stored) + ", but " + std::to_string(known) +
                 " was acknowledged or stored before: " + text);
        writers[i].known = stored;
    }
    // The kernel lets go of a dead holder's lock: the next game takes it at once.
    int fd = ::open((dir / "prefs.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) fail(at + "the lock is still held");
        ::close(fd);
    }
}

Options read_options(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--kills") o.kills = std::stol(value);
        else if (flag == "--writers") o.writers = std::stoi(value);
        else if (flag == "--seed") o.seed = std::stoull(value);
        else if (flag == "--dir") o.dir = value;
        else if (flag == "--max-delay-ms") o.max_delay_ms = std::stoi(value);
        else fail("unknown option " + flag);
    }
    if (argc % 2 == 0) fail("usage: prefs-kill --kills N [--writers 1|2] [--seed S] [--dir DIR] [--max-delay-ms M]");
    if (o.writers < 1 || o.writers > 2 || o.kills < 1 || o.max_delay_ms < 1) fail("bad option value");
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt = read_options(argc, argv);
    fs::path dir = opt.dir.empty() ? fs::temp_directory_path() / ("cocoa-prefs-kill-" + std::to_string(::getpid()))
                                   : fs::path(opt.dir);
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    eng::log::set_echo(true);

    std::mt19937_64 dice(opt.seed);
    std::vector<Writer> writers(size_t(opt.writers));
    for (long kill = 1; kill <= opt.kills; ++kill) {
        for (size_t i = 0; i < writers.size(); ++i) start(writers[i], dir.string(), int(i) + 1);
        // Each dies at its own moment, anywhere in a start or a write.
        std::vector<int> delays;
        for (size_t i = 0; i < writers.size(); ++i) delays.push_back(int(dice() % uint64_t(opt.max_delay_ms * 1000)));
        std::vector<size_t> order(writers.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return delays[a] < delays[b]; });
        int slept = 0;
        for (size_t i : order) {
            std::this_thread::sleep_for(std::chrono::microseconds(delays[i] - slept));
            slept = delays[i];
            kill_and_drain(writers[i], int(i) + 1);
        }
        check(dir, writers, kill);
    }
    // A last start clears what the killed writers left behind.
    { eng::Prefs after(dir.string()); }
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name != "prefs.json" && name != "prefs.lock") fail("left in the folder after a start: " + name);
    }
    std::string values;
    for (size_t i = 0; i < writers.size(); ++i)
        values += " " + key_of(int(i) + 1) + " " + std::to_string(writers[i].known);
    std::printf("prefs-kill: %ld kills of %d writer%s, last values:%s, nothing lost\n", opt.kills,
                opt.writers, opt.writers == 1 ? "" : "s", values.c_str());
    fs::remove_all(dir, ec);
    return 0;
}
