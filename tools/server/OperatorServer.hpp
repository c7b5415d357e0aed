#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class GuardedHttpServer;

// The operator's side on one machine: remote settings per environment, cross-promotion
// campaigns and their images, all from files in one folder, and a record of every call.
//
//   DIR/settings/<environment>.json   the remote settings object
//   DIR/campaigns/*.json              campaigns, served in turn by name; "{server}" in a
//                                     text becomes this server's address
//   DIR/images/<file>                 served as /images/<file>
//
// Routes: GET /settings?environment=E, GET /get_ads?..., GET /images/F, GET /landing/N
// (a stand-in store page), GET /track/... (recorded, answers "ok"), GET /calls (the record as
// JSON), GET /control?mode=M&delay=S. It listens on 127.0.0.1 only. A route serves no file
// from outside its own folder, through a symlink or otherwise. Every answer allows any web page to
// read it (CORS), and OPTIONS answers a browser's preflight, so the browser build can use it too.
class OperatorServer {
  public:
    enum class Mode { Normal, NotMatch, Error, Slow };

    struct Call {
        std::string path;
        std::string query;  // as sent, without the "?"
    };

    struct Limits {
        std::size_t calls = 1000;  // the record keeps the newest, counting the rest
        // A client has this long to send its request, and to take its answer.
        std::chrono::milliseconds read{10000};
        std::chrono::milliseconds write{30000};
    };

    explicit OperatorServer(std::filesystem::path dir);
    OperatorServer(std::filesystem::path dir, Limits limits);
    ~OperatorServer();  // Stop()
    OperatorServer(const OperatorServer&) = delete;
    OperatorServer& operator=(const OperatorServer&) = delete;

    // Binds 127.0.0.1 at `port` (0: a free one) and serves on a thread of its own.
    bool Start(int port = 0);
    // Ends slow answers early and joins the thread.
    void Stop();
    int Port() const { return port_; }
    std::string BaseUrl() const;

    // Not-match answers campaign requests with "not match"; Error answers settings and
    // campaigns with HTTP 500; Slow holds those and images for the delay first.
    void SetMode(Mode mode);
    void SetDelay(std::chrono::milliseconds delay);
    static bool ParseMode(const std::string& text, Mode& mode);

    // Prints every call on `out` as it comes, bytes that are not printable ASCII written
    // as \xHH (the command prints on stdout; nullptr, the default, keeps quiet).
    void SetEcho(std::FILE* out) { echo_ = out; }

    // The newest calls, oldest first, and how many older ones the record let go.
    std::vector<Call> Calls() const;
    std::size_t DroppedCalls() const;
    // The calls whose path starts with `prefix`.
    std::vector<Call> CallsTo(const std::string& prefix) const;

  private:
    void Routes();
    void Record(const std::string& path, const std::string& query);
    // False when the server stopped during the wait.
    bool HoldIfSlow();
    Mode CurrentMode() const;

    // DIR/folder/name if it is a regular file inside DIR/folder, symlinks resolved.
    bool ReadServed(const std::string& folder, const std::filesystem::path& name,
                    std::string& out) const;

    std::filesystem::path dir_;
    std::filesystem::path root_;  // dir_ with every symlink resolved
    Limits limits_;
    std::unique_ptr<GuardedHttpServer> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    Mode mode_ = Mode::Normal;
    std::chrono::milliseconds delay_{10000};
    std::deque<Call> calls_;
    std::size_t dropped_ = 0;
    std::size_t nextCampaign_ = 0;
    std::atomic<std::FILE*> echo_{nullptr};
};
