// A fresh server data folder and the server on it, with a plain HTTP client posting forms to it.
#pragma once

#include "engine/codec/Json.h"
#include "tests/server/LocalServer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ServerFixture : public ::testing::Test {
protected:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    struct Reply {
        int status = 0;
        engine::Json body;
        std::string text;
        std::int64_t ErrorCode() const { return body["errorCode"].AsLong(); }
    };

    static constexpr std::size_t kMaxRequestBytes = 256 * 1024;

    void SetUp() override;
    void TearDown() override;

    // Stops the server and starts a new one on the same data folder.
    void RestartServer();
    Reply Post(const std::string& path, const Fields& fields);
    Reply PostBody(const std::string& path, const std::string& body);
    // Registers an account and gives its session token.
    std::string Register(const std::string& email, const std::string& password = "secret-1");

    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<LocalServer> server_;
};
