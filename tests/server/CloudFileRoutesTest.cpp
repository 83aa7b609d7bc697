#include "engine/services/ServiceError.h"
#include "tests/server/ServerFixture.h"

namespace {

using engine::ServiceError;

class CloudFileRoutesTest : public ServerFixture {
protected:
    Reply Upload(const std::string& token, const std::string& name, const std::string& file) {
        return Post("/cloud/upload", {{"sessionToken", token}, {"name", name}, {"file", file}});
    }
    Reply Download(const std::string& token, const std::string& name) {
        return Post("/cloud/download", {{"sessionToken", token}, {"name", name}});
    }
};

TEST_F(CloudFileRoutesTest, UploadedFileComesBackToTheSameAccount) {
    const std::string token = Register("mira@example.com");
    EXPECT_EQ(Download(token, "save-mira@example.com.es3").ErrorCode(), ServiceError::FileNotFound);

    ASSERT_EQ(Upload(token, "save-mira@example.com.es3", R"({"data":"AwAAAB+L"})").status, 200);
    const Reply first = Download(token, "save-mira@example.com.es3");
    ASSERT_EQ(first.status, 200) << first.text;
    EXPECT_EQ(first.body["data"].Value(), "AwAAAB+L");

    // A new upload replaces the file.
    ASSERT_EQ(Upload(token, "save-mira@example.com.es3", R"({"data":"second"})").status, 200);
    EXPECT_EQ(Download(token, "save-mira@example.com.es3").body["data"].Value(), "second");
}

TEST_F(CloudFileRoutesTest, AnotherAccountReachesOnlyItsOwnFileWhateverNameItAsks) {
    const std::string owner = Register("owner@example.com");
    const std::string other = Register("other@example.com");
    ASSERT_EQ(Upload(owner, "save-owner@example.com.es3", R"({"data":"owner's save"})").status, 200);

    for (const char* name : {"save-owner@example.com.es3", "../velk-server.sqlite", "", "/etc/passwd"}) {
        EXPECT_EQ(Download(other, name).ErrorCode(), ServiceError::FileNotFound) << name;
    }
    ASSERT_EQ(Upload(other, "save-owner@example.com.es3", R"({"data":"overwritten?"})").status, 200);
    EXPECT_EQ(Download(owner, "save-owner@example.com.es3").body["data"].Value(), "owner's save");
    EXPECT_EQ(Download(other, "anything").body["data"].Value(), "overwritten?");
}

TEST_F(CloudFileRoutesTest, RefusesRequestsWithoutSessionOrKeyValueFile) {
    const std::string token = Register("mira@example.com");
    struct Case {
        const char* path;
        Fields fields;
        std::int64_t code;
    };
    const Case cases[] = {
        {"/cloud/upload", {{"name", "f"}, {"file", R"({"data":"x"})"}}, ServiceError::NotAuthenticated},
        {"/cloud/upload", {{"sessionToken", "forged"}, {"file", R"({"data":"x"})"}}, ServiceError::NotAuthenticated},
        {"/cloud/download", {{"name", "f"}}, ServiceError::NotAuthenticated},
        {"/cloud/upload", {{"sessionToken", token}, {"file", "not json"}}, ServiceError::InvalidParams},
        {"/cloud/upload", {{"sessionToken", token}, {"file", R"(["data"])"}}, ServiceError::InvalidParams},
        {"/cloud/upload",
         {{"sessionToken", token}, {"file", R"({"data":{"nested":"x"}})"}},
         ServiceError::InvalidParams},
        {"/cloud/upload",
         {{"sessionToken", token}, {"file", std::string(kMaxRequestBytes, 'x')}},
         ServiceError::RequestTooLarge},
    };
    for (const Case& c : cases) {
        const Reply reply = Post(c.path, c.fields);
        EXPECT_EQ(reply.ErrorCode(), c.code) << c.path << " " << reply.text;
    }
    EXPECT_EQ(Download(token, "f").ErrorCode(), ServiceError::FileNotFound);
}

} // namespace
