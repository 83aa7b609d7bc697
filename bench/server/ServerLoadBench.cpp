// Load figures of the game's server, run as its own program on 127.0.0.1 with its default settings:
// requests per second and 99th-percentile latency of sign-in, the upload of a 100 KB save and its
// download at 1, 16 and 64 clients (each with its own account and a kept-alive connection), the
// server's peak resident memory while 12 clients upload 15 MiB each at once, how much longer a wrong
// password takes to answer than an unknown address, and the latency of 20 clients while 48
// slow and idle clients hold connections (99th percentile).
#include "engine/codec/Json.h"
#include "tests/server/LocalServer.h"
#include "tests/server/RawConnection.h"
#include "tests/server/ServerProcess.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <httplib.h>
#include <limits>
#include <memory>
#include <mutex>
#include <stdlib.h>
#include <thread>
#include <vector>

namespace {

constexpr int kMaxClients = 64;
constexpr const char* kPassword = "bench-secret";

std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velk-server-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

std::string Form(const httplib::Params& fields) {
    return httplib::detail::params_to_query_str(fields);
}

httplib::Result Post(httplib::Client& http, const char* path, const httplib::Params& fields) {
    return http.Post(path, Form(fields), "application/x-www-form-urlencoded");
}

std::string SaveFile(std::size_t bytes, char fill) {
    return R"({"data":")" + std::string(bytes, fill) + R"("})";
}

// Runs `work(i)` for i in [0, count) on `count` threads started together.
template <class Work> void Together(int count, Work work) {
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&work, i] { work(i); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// A server program on a fresh data folder, removed afterwards.
class BenchServer {
public:
    explicit BenchServer(const std::vector<std::string>& arguments)
        : folder_(MakeTempFolder()), process_(VELK_SERVER_PROGRAM, folder_, arguments) {}
    ~BenchServer() {
        process_.Kill();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ServerProcess& Process() { return process_; }
    int Port() const { return process_.Port(); }

    // Registers `count` accounts "<prefix><i>@example.com" in parallel; their session tokens.
    std::vector<std::string> Register(const std::string& prefix, int count) {
        std::vector<std::string> tokens(static_cast<std::size_t>(count));
        Together(count, [&](int i) {
            httplib::Client http("127.0.0.1", Port());
            http.set_read_timeout(60, 0);
            const httplib::Result result =
                Post(http, "/account/register",
                     {{"email", prefix + std::to_string(i) + "@example.com"}, {"password", kPassword}});
            if (result && result->status == 200) {
                tokens[static_cast<std::size_t>(i)] = engine::Json::Parse(result->body).value["sessionToken"].Value();
            }
        });
        return tokens;
    }

private:
    std::filesystem::path folder_;
    ServerProcess process_;
};

bool AllSet(const std::vector<std::string>& tokens) {
    return std::none_of(tokens.begin(), tokens.end(), [](const std::string& token) { return token.empty(); });
}

// The server of the request benchmarks, with accounts for every client: one set for sign-in (which
// opens sessions) and one whose sessions the file requests use, each with a save uploaded.
struct LoadServer {
    LoadServer() {
        fileTokens = server.Register("files", kMaxClients);
        ready = server.Port() > 0 && AllSet(fileTokens) && AllSet(server.Register("signin", kMaxClients));
        std::atomic<int> failed = 0;
        Together(kMaxClients, [&](int i) {
            httplib::Client http("127.0.0.1", server.Port());
            const httplib::Result result =
                Post(http, "/cloud/upload",
                     {{"sessionToken", fileTokens[static_cast<std::size_t>(i)]}, {"file", SaveFile(100 * 1000, 'd')}});
            failed += result && result->status == 200 ? 0 : 1;
        });
        ready = ready && failed == 0;
    }

    // Every bench client comes from 127.0.0.1.
    BenchServer server{{"--max-connections-per-address", "256"}};
    std::vector<std::string> fileTokens;
    bool ready = false;
};

LoadServer& Load() {
    static LoadServer load;
    return load;
}

// Latencies of all clients of one run, for its 99th percentile.
class Latencies {
public:
    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        ms_.clear();
    }
    void Add(double ms) {
        std::lock_guard<std::mutex> lock(mutex_);
        ms_.push_back(ms);
    }
    double Percentile99() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ms_.empty()) {
            return 0;
        }
        const auto at = ms_.begin() + static_cast<std::ptrdiff_t>((ms_.size() - 1) * 99 / 100);
        std::nth_element(ms_.begin(), at, ms_.end());
        return *at;
    }

private:
    std::mutex mutex_;
    std::vector<double> ms_;
};

// Each benchmark thread is one client sending `request` again and again on its own connection.
template <class Request> void Clients(benchmark::State& state, Request request) {
    static Latencies latencies;
    LoadServer& load = Load();
    if (!load.ready) {
        state.SkipWithError("the server did not start");
        return;
    }
    if (state.thread_index() == 0) {
        latencies.Clear();
    }
    httplib::Client http("127.0.0.1", load.server.Port());
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true); // as the game's HTTP client does
    http.set_read_timeout(60, 0);
    const int client = state.thread_index();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const httplib::Result result = request(http, load, client);
        latencies.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!result || result->status != 200) {
            state.SkipWithError("a request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    if (client == 0) {
        // Counters add up over threads: only the first client reports.
        state.counters["p99_ms"] = latencies.Percentile99();
    }
}

void SignIn(benchmark::State& state) {
    Clients(state, [](httplib::Client& http, LoadServer&, int client) {
        return Post(http, "/account/login",
                    {{"email", "signin" + std::to_string(client) + "@example.com"}, {"password", kPassword}});
    });
}

void Upload100KB(benchmark::State& state) {
    const std::string file = SaveFile(100 * 1000, 'u');
    Clients(state, [&file](httplib::Client& http, LoadServer& load, int client) {
        return Post(
            http, "/cloud/upload",
            {{"sessionToken", load.fileTokens[static_cast<std::size_t>(client)]}, {"name", "save"}, {"file", file}});
    });
}

void Download100KB(benchmark::State& state) {
    Clients(state, [](httplib::Client& http, LoadServer& load, int client) {
        return Post(http, "/cloud/download",
                    {{"sessionToken", load.fileTokens[static_cast<std::size_t>(client)]}, {"name", "save"}});
    });
}

// Twelve 15 MiB uploads at once on a fresh server; its peak resident memory (goal: under 300 MB).
void PeakMemoryOfTwelve15MiBUploads(benchmark::State& state) {
    constexpr int kUploads = 12;
    for (auto _ : state) {
        BenchServer server({});
        const std::vector<std::string> tokens = server.Register("big", kUploads);
        const long idleKiB = server.Process().StatusKiB("VmRSS");
        const std::string file = SaveFile(15 * 1024 * 1024, 'b');
        std::atomic<int> failed = 0;
        Together(kUploads, [&](int i) {
            httplib::Client http("127.0.0.1", server.Port());
            http.set_read_timeout(120, 0);
            http.set_write_timeout(120, 0);
            const httplib::Result result =
                Post(http, "/cloud/upload", {{"sessionToken", tokens[static_cast<std::size_t>(i)]}, {"file", file}});
            failed += result && result->status == 200 ? 0 : 1;
        });
        state.counters["idle_rss_MB"] = static_cast<double>(idleKiB) / 1024.0;
        state.counters["peak_rss_MB"] = static_cast<double>(server.Process().StatusKiB("VmHWM")) / 1024.0;
        state.counters["after_rss_MB"] = static_cast<double>(server.Process().StatusKiB("VmRSS")) / 1024.0;
        state.counters["failed"] = failed.load();
    }
}

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Sign-in with a wrong password against sign-in with an unknown address, with real hashing work, on a
// server in this process with no limit on failed attempts. Other work on the machine only ever adds
// time, so the fastest of many tries of each kind (in alternating order) is compared; the ratio should
// stay within a few hundredths of 1.
void WrongPasswordAgainstUnknownAddress(benchmark::State& state) {
    const std::filesystem::path folder = MakeTempFolder();
    {
        server::ServerOptions options = LocalServer::TestOptions(folder);
        options.passwordIterations = 20000;
        LocalServer server(options);
        httplib::Client http("127.0.0.1", server.Port());
        http.set_keep_alive(true);
        const auto signIn = [&](const char* email, const char* password) {
            int status = 0;
            const double ms = MillisecondsOf([&] {
                const httplib::Result result = Post(http, "/account/login", {{"email", email}, {"password", password}});
                status = result ? result->status : 0;
            });
            return status == 401 ? ms : -1.0;
        };
        const httplib::Result registered =
            Post(http, "/account/register", {{"email", "known@example.com"}, {"password", kPassword}});
        for (auto _ : state) {
            double known = std::numeric_limits<double>::max();
            double unknown = known;
            for (int i = 0; i < 25; ++i) {
                const bool knownFirst = i % 2 == 0;
                const double first = signIn(knownFirst ? "known@example.com" : "unknown@example.com", "wrong-one");
                const double second = signIn(knownFirst ? "unknown@example.com" : "known@example.com", "wrong-one");
                if (!registered || registered->status != 200 || first < 0 || second < 0) {
                    state.SkipWithError("a sign-in was not answered as refused");
                    break;
                }
                known = std::min(known, knownFirst ? first : second);
                unknown = std::min(unknown, knownFirst ? second : first);
            }
            state.counters["wrong_password_ms"] = known;
            state.counters["unknown_address_ms"] = unknown;
            state.counters["ratio"] = known / unknown;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// 20 clients register, sign in, upload and download 100 KiB while 48 connections idle, stop half-way
// through a head or half-way through a body; the 99th-percentile latency of their requests.
void SlowestRequestBesideSlowClients(benchmark::State& state) {
    BenchServer server({"--max-connections-per-address", "256", "--password-iterations", "1000"});
    for (auto _ : state) {
        std::vector<std::unique_ptr<RawConnection>> slow;
        const std::string head = "POST /account/login HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        const std::string sent[] = {"", "POST /account/lo",
                                    head + "Content-Type: application/x-www-form-urlencoded\r\n"
                                           "Content-Length: 10000\r\n\r\nemail="};
        for (int i = 0; i < 48; ++i) {
            slow.push_back(std::make_unique<RawConnection>(server.Port()));
            slow.back()->Send(sent[i % 3]);
        }
        Latencies latencies;
        std::atomic<int> failed = 0;
        Together(20, [&](int i) {
            httplib::Client http("127.0.0.1", server.Port());
            http.set_read_timeout(60, 0);
            const std::string email =
                "beside" + std::to_string(state.iterations()) + "-" + std::to_string(i) + "@x.com";
            std::string token;
            const auto timed = [&](const char* path, const httplib::Params& fields) {
                std::string body;
                latencies.Add(MillisecondsOf([&] {
                    const httplib::Result result = Post(http, path, fields);
                    failed += result && result->status == 200 ? 0 : 1;
                    body = result ? result->body : std::string();
                }));
                return body;
            };
            timed("/account/register", {{"email", email}, {"password", kPassword}});
            token = engine::Json::Parse(timed("/account/login", {{"email", email}, {"password", kPassword}}))
                        .value["sessionToken"]
                        .Value();
            timed("/cloud/upload", {{"sessionToken", token}, {"file", SaveFile(100 * 1024, 'b')}});
            timed("/cloud/download", {{"sessionToken", token}});
        });
        state.counters["p99_ms"] = latencies.Percentile99();
        state.counters["failed"] = failed.load();
    }
}

} // namespace

BENCHMARK(WrongPasswordAgainstUnknownAddress)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SlowestRequestBesideSlowClients)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SignIn)->Threads(1)->Threads(16)->Threads(64)->UseRealTime()->MinTime(3);
BENCHMARK(Upload100KB)->Threads(1)->Threads(16)->Threads(64)->UseRealTime()->MinTime(2);
BENCHMARK(Download100KB)->Threads(1)->Threads(16)->Threads(64)->UseRealTime()->MinTime(2);
BENCHMARK(PeakMemoryOfTwelve15MiBUploads)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
