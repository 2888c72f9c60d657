// What the song lookup's tests share: a loopback HTTPS server standing in for
// every service, the configuration pointing there, credentials held in memory,
// the user defaults under a throwaway root, and a pump that runs the manual main
// queue (moving its virtual clock only while delayed work alone is left) until
// an operation completes.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/net/Credentials.h"
#include "platform/net/testing/LoopbackHttpsServer.h"
#include "platform/net/testing/MemoryCredentialStore.h"
#include "songs/lookup/SongLookupConfiguration.h"
#include "songs/lookup/SongStatsAPIManager.h"

namespace tickora::test {

class SongLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Paths::setRootForTesting(root.path());
        UserDefaults::resetForTesting();
        credentials->values = {{kSpotifyClientIdCredential, "client-id"},
                               {kSpotifyClientSecretCredential, "client-secret"},
                               {kSongStatsKeyCredential, "stats-key"},
                               {kAppleMusicTokenCredential, "catalogue-token"}};
        Credentials::setStore(credentials);
        configuration.spotifyAccountsRoot = server.baseURL();
        configuration.spotifyWebAPIRoot = server.baseURL();
        configuration.songStatsRoot = server.baseURL();
        configuration.appleMusicAPIRoot = server.baseURL();
        configuration.spotifyTimeout = 5;
        configuration.songStatsTimeout = 5;
        configuration.appleMusicTimeout = 5;
        SongLookupConfiguration::setCurrent(configuration);
        SongStatsAPIManager::resetSharedForTesting(configuration);
    }
    void TearDown() override {
        SongLookupConfiguration::setCurrent({});
        SongStatsAPIManager::resetSharedForTesting({});
        Credentials::setStore(nullptr);
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }

    // Runs the main queue until `done`; virtual time moves in small steps only
    // while delayed work is waiting, so a request sent while nothing else is
    // delayed arrives stamped with the virtual time it was sent at.
    bool pumpUntil(const std::function<bool()>& done, double realSeconds = 20.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        for (;;) {
            mainQueue->runPending();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            if (mainQueue->pendingCount() > 0)
                mainQueue->advance(0.005);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Awaits an operation that completes with a Result<T>.
    template <typename T, typename Start>
    Result<T> await(Start&& start) {
        std::optional<Result<T>> outcome;
        start([&outcome](Result<T> result) { outcome = std::move(result); });
        if (!pumpUntil([&] { return outcome.has_value(); })) return Error("test", -1, "no completion");
        return std::move(*outcome);
    }

    // Answers with `body`, stamping the virtual arrival time.
    void answerJson(const std::string& method, const std::string& path, std::string body, int status = 200) {
        server.answer(method, path, [this, body, status](const RecordedRequest&) {
            std::lock_guard lock(arrivalsMutex);
            arrivals.push_back(mainQueue->now());
            return FixtureResponse::json(body, status);
        });
    }
    std::vector<double> arrivalTimes() {
        std::lock_guard lock(arrivalsMutex);
        return arrivals;
    }

    // A JSON fixture of tests/fixtures, in the shape the service answers.
    static std::string fixture(const std::string& name) {
        std::ifstream in(std::string(TICKORA_TEST_DATA_DIR) + "/tests/fixtures/" + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::shared_ptr<ManualMainQueue> mainQueue = ManualMainQueue::install();
    TemporaryDirectory root;
    LoopbackHttpsServer server;
    std::unique_ptr<LoopbackHttpsServer::SharedClientTrust> trust = server.trustInSharedClient();
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    SongLookupConfiguration configuration;
    std::mutex arrivalsMutex;
    std::vector<double> arrivals;
};

// A track in the streaming service's shape, as its search, tracks and playlist
// answers carry it; the fixture files hold fuller recorded ones.
inline nlohmann::json streamingTrackJson(const std::string& id, const std::string& isrc,
                                         int durationMs, nlohmann::json artists = nlohmann::json::array()) {
    const nlohmann::json url = {{"spotify", "https://open.example/track/" + id}};
    return {{"album",
             {{"album_type", "album"},
              {"artists", nlohmann::json::array()},
              {"external_urls", url},
              {"href", "h"},
              {"id", "al"},
              {"images", nlohmann::json::array()},
              {"name", "Album"},
              {"type", "album"},
              {"uri", "u"}}},
            {"artists", std::move(artists)},
            {"duration_ms", durationMs},
            {"external_ids", {{"isrc", isrc}}},
            {"external_urls", url},
            {"href", "h"},
            {"id", id},
            {"name", "Song " + id},
            {"type", "track"},
            {"uri", "u"}};
}

}  // namespace tickora::test
