// The cloud file of each account, keyed by the account's id: no text a client sends names anything here.
#pragma once

#include "server/Database.h"

#include <optional>
#include <string>
#include <string_view>

namespace server {

class CloudFileStore {
public:
    explicit CloudFileStore(Database& database);

    // Replaces the account's file. The content is handed to the database without a copy.
    void Put(std::string_view accountId, std::string_view content);
    std::optional<std::string> Get(std::string_view accountId);

private:
    Database& database_;
};

} // namespace server
