/*
 * Keeps one text per account in a table keyed by the account's id. The constructor makes sure that
 * the table exists, Put writes the whole text and Get reads it back as stored.
 */
#include "server/CloudFileStore.h"

namespace server {

CloudFileStore::CloudFileStore(Database& database) : database_(database) {
    database_.Write([&] {
        database_.Execute("CREATE TABLE IF NOT EXISTS cloud_files ("
                          " account_id TEXT PRIMARY KEY REFERENCES accounts(id),"
                          " content TEXT NOT NULL)");
    });
}

void CloudFileStore::Put(std::string_view accountId, std::string_view content) {
    database_.Write([&] {
        // The primary key allows one row per account, so a second upload takes the conflict branch
        // and overwrites the first; "excluded" is the row that was to be inserted.
        database_
            .Prepare("INSERT INTO cloud_files (account_id, content) VALUES (?, ?)"
                     " ON CONFLICT (account_id) DO UPDATE SET content = excluded.content")
            .Bind(1, accountId)
            .BindView(2, content)
            .Step();
    });
}

std::optional<std::string> CloudFileStore::Get(std::string_view accountId) {
    std::optional<std::string> content;
    database_.Read([&] {
        Statement found = database_.Prepare("SELECT content FROM cloud_files WHERE account_id = ?");
        // With no row the result stays empty, which differs from a stored text of length zero.
        if (found.Bind(1, accountId).Step()) {
            content = found.Text(0);
        }
    });
    return content;
}

} // namespace server
