/*
 * Answers a game's requests for settings, campaigns and images from files in a folder, and can be
 * told to misbehave for testing. The handlers set up in Routes run on the HTTP server's pool
 * threads: those for content first record the call, then wait if the mode is Slow, then look at
 * the mode and read their file through ReadServed. The mode, delay, call record and campaign
 * counter are shared by these threads and the owner's, so mutex_ guards them. Start binds before
 * it launches the listening thread, and Stop wakes waiting handlers before it joins that thread.
 */
#include "tools/server/OperatorServer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "tools/server/GuardedHttpServer.hpp"

namespace {

// Lets a name be a single path component only: no slash passes, and the ban on a leading dot rules
// out "." and "..". So "prod-2.1" passes and "../x" does not.
bool SafeName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

// True when `path` is `root` or lies below it; both without symlinks.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& root) {
    if (root.empty()) return false;
    // Compares whole path components, not characters: /data/img2 is not inside /data/img, though
    // the text begins the same.
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end();
}

// The bytes as a terminal shows them safely: printable ASCII as it is, a backslash and
// everything else (escape sequences, line breaks, UTF-8) as \xHH.
std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            // Room for the backslash, the x, two digits and the closing zero; a line break becomes
            // \x0A.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// The search goes on after the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, as an empty string is found everywhere.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string ContentType(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".bmp") return "image/bmp";
    return "application/octet-stream";
}

}  // namespace

OperatorServer::OperatorServer(std::filesystem::path dir) : OperatorServer(std::move(dir), {}) {}

OperatorServer::OperatorServer(std::filesystem::path dir, Limits limits)
    : dir_(std::move(dir)),
      limits_(limits),
      server_(std::make_unique<GuardedHttpServer>(limits.read, limits.write)) {
    std::error_code ec;
    // If this fails, root_ is empty, Inside refuses an empty root, and ReadServed then serves
    // nothing.
    root_ = std::filesystem::weakly_canonical(std::filesystem::absolute(dir_, ec), ec);
    // Any web page may read the answers: the browser build asks from a page of its own.
    server_->set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    Routes();
}

OperatorServer::~OperatorServer() {
    Stop();
}

bool OperatorServer::Start(int port) {
    port_ = server_->Bind("127.0.0.1", port);
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Listening begins on the other thread, so this waits for it, giving up after 5000 sleeps of a
    // millisecond or slightly more.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server_->is_running();
}

void OperatorServer::Stop() {
    {
        // Set under the lock, so a handler about to wait in HoldIfSlow either sees it or gets the
        // notification. Neither this flag nor Cut is ever undone, so an object is good for one
        // run. A second Stop finds no thread to join.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->stop();
    server_->Cut();  // ends the requests still arriving, which the listener waits for
    if (thread_.joinable()) thread_.join();
}

std::string OperatorServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void OperatorServer::SetMode(Mode mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

void OperatorServer::SetDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

// Matches the exact lower-case text; on false, `mode` is left as it was.
bool OperatorServer::ParseMode(const std::string& text, Mode& mode) {
    const std::pair<const char*, Mode> names[] = {{"normal", Mode::Normal},
                                                  {"not-match", Mode::NotMatch},
                                                  {"error", Mode::Error},
                                                  {"slow", Mode::Slow}};
    for (auto [name, m] : names) {
        if (text == name) {
            mode = m;
            return true;
        }
    }
    return false;
}

OperatorServer::Mode OperatorServer::CurrentMode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}

std::vector<OperatorServer::Call> OperatorServer::Calls() const {
    std::lock_guard lock(mutex_);
    return {calls_.begin(), calls_.end()};
}

std::size_t OperatorServer::DroppedCalls() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

// Filters the copy that Calls makes, so its entries can be moved out without touching the record.
// rfind from position 0 tests the start of the path only.
std::vector<OperatorServer::Call> OperatorServer::CallsTo(const std::string& prefix) const {
    std::vector<Call> out;
    for (Call& c : Calls())
        if (c.path.rfind(prefix, 0) == 0) out.push_back(std::move(c));
    return out;
}

void OperatorServer::Record(const std::string& path, const std::string& query) {
    {
        std::lock_guard lock(mutex_);
        calls_.push_back({path, query});
        // With a limit of 0 each call is dropped and counted at once.
        while (calls_.size() > limits_.calls) {
            calls_.pop_front();
            ++dropped_;
        }
    }
    // Read once, so the pointer tested is the pointer used even if SetEcho runs meanwhile.
    // Printing happens outside the lock, so a slow terminal does not hold up the other handlers.
    std::FILE* out = echo_;
    if (!out) return;
    const std::string line = Printable(path) + (query.empty() ? "" : "?" + Printable(query));
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
}

bool OperatorServer::ReadServed(const std::string& folder, const std::filesystem::path& name,
                                std::string& out) const {
    // Each route serves from its own folder, which must itself be inside ours.
    std::error_code ec;
    // A folder that is itself a symlink leading out of root_ is refused here, before any file is
    // opened.
    const std::filesystem::path base = std::filesystem::weakly_canonical(root_ / folder, ec);
    if (ec || !Inside(base, root_)) return false;
    const std::filesystem::path path = dir_ / folder / name;
    // Opened first and checked after, by what the descriptor really is: no symlink can be
    // swapped in between. O_NONBLOCK keeps a FIFO from holding the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    // Linux gives the path of the open file here with its symlinks resolved, so it can be compared
    // with the resolved base.
    const std::filesystem::path real =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    bool ok = !ec && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && Inside(real, base);
    out.clear();
    char buffer[65536];
    ssize_t n = 0;
    while (ok && (n = ::read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, n);
    ::close(fd);
    // n is 0 only at the end of the file; a read error leaves -1, so a partly read file counts as
    // a failure.
    return ok && n == 0;
}

bool OperatorServer::HoldIfSlow() {
    std::unique_lock lock(mutex_);
    if (mode_ != Mode::Slow) return true;
    // The lock is released during the wait, so other handlers and SetMode go on. The delay is
    // fixed when the wait begins: a later change of mode or delay does not shorten it. wait_for
    // returns stopping_, hence the negation.
    return !stopped_.wait_for(lock, delay_, [this] { return stopping_; });
}

// The query as the client wrote it: httplib hands us only the decoded parameters.
static std::string RawQuery(const httplib::Request& req) {
    // Splits at the first question mark: "/get_ads?a=1?b" gives "a=1?b".
    std::size_t q = req.target.find('?');
    return q == std::string::npos ? "" : req.target.substr(q + 1);
}

void OperatorServer::Routes() {
    httplib::Server& s = *server_;
    s.Get("/settings", [this](const httplib::Request& req, httplib::Response& res) {
        // Recorded before the hold, so a delayed call shows in the record at once. The mode is
        // read after the hold, so a switch to Error during the wait takes effect.
        Record(req.path, RawQuery(req));
        if (!HoldIfSlow()) return;
        if (CurrentMode() == Mode::Error) {
            res.status = 500;
            return res.set_content("operator error", "text/plain");
        }
        // A missing parameter comes as an empty string, which SafeName refuses, so it ends in the
        // 404 as well.
        std::string env = req.get_param_value("environment");
        std::string body;
        if (!SafeName(env) || !ReadServed("settings", env + ".json", body)) {
            res.status = 404;
            return res.set_content("no settings for this environment", "text/plain");
        }
        res.set_content(body, "application/json");
    });
    s.Get("/get_ads", [this](const httplib::Request& req, httplib::Response& res) {
        Record(req.path, RawQuery(req));
        if (!HoldIfSlow()) return;
        Mode mode = CurrentMode();
        if (mode == Mode::Error) {
            res.status = 500;
            return res.set_content("operator error", "text/plain");
        }
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        // The folder is listed on each request, so added campaigns need no restart; a missing
        // folder gives an empty list and "not match". Directory order is unspecified, hence the
        // sort.
        for (const auto& entry : std::filesystem::directory_iterator(dir_ / "campaigns", ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::string body;
        if (mode == Mode::NotMatch || files.empty()) {
            return res.set_content("not match", "text/plain");
        }
        std::size_t pick;
        {
            std::lock_guard lock(mutex_);
            // The counter is shared by all clients: with 3 files, calls pick 0, 1, 2, then 0
            // again. Requests answered "not match" above do not use up a turn.
            pick = nextCampaign_++ % files.size();
        }
        if (!ReadServed("campaigns", files[pick].filename(), body))
            return res.set_content("not match", "text/plain");
        ReplaceAll(body, "{server}", BaseUrl());
        res.set_content(body, "application/json");
    });
    s.Get(R"(/images/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        Record(req.path, RawQuery(req));
        if (!HoldIfSlow()) return;
        std::string name = req.matches[1];
        std::string body;
        if (!SafeName(name) || !ReadServed("images", name, body)) {
            res.status = 404;
            return res.set_content("no such image", "text/plain");
        }
        res.set_content(body, ContentType(name).c_str());
    });
    s.Get(R"(/track/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        Record(req.path, RawQuery(req));
        res.set_content("ok", "text/plain");
    });
    // Stands in for a promoted app's store page.
    s.Get(R"(/landing/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        Record(req.path, RawQuery(req));
        std::string name = req.matches[1];
        // The name goes into the HTML unescaped, which relies on SafeName letting through only
        // letters, digits, '-', '_' and '.'.
        if (!SafeName(name)) name = "app";
        res.set_content("<!doctype html><title>" + name + "</title><h1>" + name +
                            "</h1><p>A promoted app of the demo operator.</p>",
                        "text/html");
    });
    s.Get("/calls", [this](const httplib::Request&, httplib::Response& res) {
        nlohmann::json list = nlohmann::json::array();
        std::size_t dropped;
        {
            // The list and the dropped count are taken under one lock, so they describe the same
            // moment. This route and /control neither record nor wait, so they stay usable in Slow
            // mode.
            std::lock_guard lock(mutex_);
            for (const Call& c : calls_) list.push_back({{"path", c.path}, {"query", c.query}});
            dropped = dropped_;
        }
        nlohmann::json record = {{"dropped", dropped}, {"calls", std::move(list)}};
        // A path may hold any bytes: those that are not UTF-8 show as U+FFFD.
        res.set_content(record.dump(2, ' ', false, nlohmann::json::error_handler_t::replace),
                        "application/json");
    });
    s.Get("/control", [this](const httplib::Request& req, httplib::Response& res) {
        // Every value is checked before any is applied: a refused request changes nothing.
        std::optional<Mode> mode;
        std::optional<std::chrono::milliseconds> delay;
        if (req.has_param("mode")) {
            Mode m;
            if (!ParseMode(req.get_param_value("mode"), m)) {
                res.status = 400;
                return res.set_content("mode: normal, not-match, error or slow\n", "text/plain");
            }
            mode = m;
        }
        if (req.has_param("delay")) {
            const std::string text = req.get_param_value("delay");
            char* end = nullptr;
            double seconds = std::strtod(text.c_str(), &end);
            // An empty text needs its own test, as strtod then stops at the closing zero just as
            // after a full number. "5s" fails on the leftover, and NaN fails because the range
            // test is negated.
            if (text.empty() || *end || !(seconds >= 0 && seconds <= 600)) {
                res.status = 400;
                return res.set_content("delay: seconds from 0 to 600\n", "text/plain");
            }
            // Fractions are kept to the millisecond: "1.5" gives 1500.
            delay = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
        }
        if (mode) SetMode(*mode);
        if (delay) SetDelay(*delay);
        res.set_content("ok\n", "text/plain");
    });
    // A browser asks before it sends a request other than a simple GET.
    s.Options(".*", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, OPTIONS");
        // The browser's requested headers are sent back as the allowed ones, so no list has to be
        // kept here.
        const std::string asked = req.get_header_value("Access-Control-Request-Headers");
        if (!asked.empty()) res.set_header("Access-Control-Allow-Headers", asked);
        res.set_header("Access-Control-Max-Age", "600");
    });
}
