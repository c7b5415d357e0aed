/*
 * Answers the operator's HTTP routes from files that are read anew for each request, so edits show
 * without a restart. Start() binds the port and listens on its own thread, while handlers run on
 * httplib's worker threads. Mode, delay, call record, campaign turn and stop flag are therefore
 * shared under one mutex. A settings, campaign or image request is recorded, held if the mode is
 * slow, then answered. Stop() wakes the held ones before it joins the thread.
 */
#include "tools/server/OperatorServer.hpp"

#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

bool SafeName(const std::string& name) {
    // Accepts a single path component of ASCII letters, digits, '-', '_' and '.', under the
    // default C locale. With no slash and no leading dot, neither ".." nor "a/b" can lead out of
    // the folder the name is joined to.
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

// On failure `out` keeps its old value.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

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

OperatorServer::OperatorServer(std::filesystem::path dir)
    : dir_(std::move(dir)), server_(std::make_unique<httplib::Server>()) {
    // One answer per connection, so stopping never waits for an idle client.
    server_->set_keep_alive_max_count(1);
    // Handlers are registered before Start() can launch the thread that serves them.
    Routes();
}

OperatorServer::~OperatorServer() {
    Stop();
}

bool OperatorServer::Start(int port) {
    // Binding happens on the caller's thread, so a port in use is reported by the return value and
    // BaseUrl() is right before the first request. Both branches give -1 on failure.
    port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                      : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Polls up to 5000 times, 1 ms apart, because the new thread needs a moment before the server
    // counts as running.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server_->is_running();
}

void OperatorServer::Stop() {
    {
        // The flag changes under the mutex so that a handler about to wait cannot miss the
        // wake-up. The lock must be released before the join, since a held handler needs it to
        // wake and finish.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->stop();
    // The check lets Stop() run twice, as when the destructor follows an explicit call, or without
    // a Start().
    if (thread_.joinable()) thread_.join();
}

std::string OperatorServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void OperatorServer::SetMode(Mode mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

// Applies to holds that begin later; an answer already waiting keeps the delay it started with.
void OperatorServer::SetDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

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

// Returns a copy, so the caller can walk it while handlers go on recording.
std::vector<OperatorServer::Call> OperatorServer::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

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
    }
    // Printing happens outside the lock, so a slow terminal does not hold up handlers that need
    // the mutex.
    if (!echo_) return;
    std::printf("%s%s%s\n", path.c_str(), query.empty() ? "" : "?", query.c_str());
    std::fflush(stdout);
}

// wait_for returns the predicate's value: true as soon as stopping_ is set, false once the full
// delay has passed, hence the negation. It releases the mutex while waiting, so other calls can
// still be recorded and the mode switched. If the server is already stopping it returns at once.
bool OperatorServer::HoldIfSlow() {
    std::unique_lock lock(mutex_);
    if (mode_ != Mode::Slow) return true;
    return !stopped_.wait_for(lock, delay_, [this] { return stopping_; });
}

// The query as the client wrote it: httplib hands us only the decoded parameters.
static std::string RawQuery(const httplib::Request& req) {
    // The target "/get_ads?os=x%20y" gives "os=x%20y"; without a '?' the result is empty.
    std::size_t q = req.target.find('?');
    return q == std::string::npos ? "" : req.target.substr(q + 1);
}

void OperatorServer::Routes() {
    httplib::Server& s = *server_;
    s.Get("/settings", [this](const httplib::Request& req, httplib::Response& res) {
        Record(req.path, RawQuery(req));
        // The server is stopping, so the handler leaves without filling in an answer.
        if (!HoldIfSlow()) return;
        // The mode is read after the hold, so a switch to error during the wait decides this
        // answer too.
        if (CurrentMode() == Mode::Error) {
            res.status = 500;
            return res.set_content("operator error", "text/plain");
        }
        std::string env = req.get_param_value("environment");
        std::string body;
        if (!SafeName(env) || !ReadFile(dir_ / "settings" / (env + ".json"), body)) {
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
        // With `ec` a missing campaigns folder gives an empty loop instead of an exception, and
        // the answer becomes "not match".
        for (const auto& entry : std::filesystem::directory_iterator(dir_ / "campaigns", ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        // Directory order is unspecified; sorting keeps the turns the same from one request to the
        // next.
        std::sort(files.begin(), files.end());
        std::string body;
        if (mode == Mode::NotMatch || files.empty()) {
            return res.set_content("not match", "text/plain");
        }
        std::size_t pick;
        {
            // Requests may run at the same time, so taking a turn is locked. With two files the
            // picks go 0, 1, 0, and "not match" answers given above use up no turn.
            std::lock_guard lock(mutex_);
            pick = nextCampaign_++ % files.size();
        }
        if (!ReadFile(files[pick], body)) return res.set_content("not match", "text/plain");
        ReplaceAll(body, "{server}", BaseUrl());
        res.set_content(body, "application/json");
    });
    s.Get(R"(/images/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        Record(req.path, RawQuery(req));
        if (!HoldIfSlow()) return;
        std::string name = req.matches[1];
        std::string body;
        if (!SafeName(name) || !ReadFile(dir_ / "images" / name, body)) {
            res.status = 404;
            return res.set_content("no such image", "text/plain");
        }
        res.set_content(body, ContentType(name).c_str());
    });
    // Neither held nor affected by the mode, so clicks are still recorded and answered while
    // campaigns fail.
    s.Get(R"(/track/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        Record(req.path, RawQuery(req));
        res.set_content("ok", "text/plain");
    });
    // Stands in for a promoted app's store page.
    s.Get(R"(/landing/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        Record(req.path, RawQuery(req));
        std::string name = req.matches[1];
        // The name goes into the HTML unescaped, and the characters SafeName allows include no
        // markup; other names become "app".
        if (!SafeName(name)) name = "app";
        res.set_content("<!doctype html><title>" + name + "</title><h1>" + name +
                            "</h1><p>A promoted app of the demo operator.</p>",
                        "text/html");
    });
    s.Get("/calls", [this](const httplib::Request&, httplib::Response& res) {
        nlohmann::json list = nlohmann::json::array();
        for (const Call& c : Calls()) list.push_back({{"path", c.path}, {"query", c.query}});
        res.set_content(list.dump(2), "application/json");
    });
    // This route never calls HoldIfSlow(), so slow mode can be switched off without waiting for
    // the delay.
    s.Get("/control", [this](const httplib::Request& req, httplib::Response& res) {
        if (req.has_param("mode")) {
            Mode mode;
            if (!ParseMode(req.get_param_value("mode"), mode)) {
                res.status = 400;
                return res.set_content("mode: normal, not-match, error or slow\n", "text/plain");
            }
            SetMode(mode);
        }
        if (req.has_param("delay")) {
            try {
                double seconds = std::stod(req.get_param_value("delay"));
                // Written as a negated range so that NaN, which fails every comparison, is refused
                // too. The throw shares the catch with the exceptions std::stod raises for text
                // that is no number.
                if (!(seconds >= 0 && seconds <= 600)) throw std::out_of_range("delay");
                SetDelay(std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
            } catch (const std::exception&) {
                res.status = 400;
                return res.set_content("delay: seconds from 0 to 600\n", "text/plain");
            }
        }
        res.set_content("ok\n", "text/plain");
    });
}
