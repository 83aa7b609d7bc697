// The cloud file storage for tests: every request is answered from a script, after a latency in
// unscaled time, and every upload is recorded.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/services/CloudFileService.h"
#include "engine/services/ScriptedQueue.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct ScriptedCloudAnswer {
    enum class Outcome { Succeed, Fail, Hang };
    Outcome outcome = Outcome::Fail;
    // What a succeeding download puts in the file.
    std::vector<std::pair<std::string, std::string>> entries;
    ServiceError error = ServiceError::Of(ServiceError::ConnectionError, "scripted: no network");
    float latencySeconds = 0.0f;

    static ScriptedCloudAnswer Success(std::vector<std::pair<std::string, std::string>> entries = {},
                                       float latency = 0.0f) {
        return {Outcome::Succeed, std::move(entries), {}, latency};
    }
    static ScriptedCloudAnswer Failure(std::int64_t code, float latency = 0.0f) {
        return {Outcome::Fail, {}, ServiceError::Of(code, "scripted failure"), latency};
    }
    static ScriptedCloudAnswer Hang() { return {Outcome::Hang, {}, {}, 0.0f}; }
};

class ScriptedCloudFileService : public CloudFileService {
public:
    using Answer = ScriptedCloudAnswer;

    struct Call {
        std::string fileName;
        // The uploaded file's JSON text; empty for a download.
        std::string fileText;
        std::string user;
        std::string password;
    };

    // Requests of each kind take their answers in order, then `fallback` (by default an immediate
    // ConnectionError failure).
    void ScriptUploads(std::vector<Answer> answers, Answer fallback = {}) {
        uploads_.Load(std::move(answers), fallback);
    }
    void ScriptDownloads(std::vector<Answer> answers, Answer fallback = {}) {
        downloads_.Load(std::move(answers), fallback);
    }
    const std::vector<Call>& UploadCalls() const { return uploadCalls_; }
    const std::vector<Call>& DownloadCalls() const { return downloadCalls_; }

    std::shared_ptr<ServiceRequest> Upload(const CloudFile& file, const std::string& user,
                                           const std::string& password) override;
    std::shared_ptr<ServiceRequest> Download(std::shared_ptr<CloudFile> file, const std::string& user,
                                             const std::string& password) override;

private:
    static std::shared_ptr<ServiceRequest> Respond(Answer answer, std::shared_ptr<CloudFile> target);
    static Routine Deliver(Answer answer, std::shared_ptr<ServiceRequest> request, std::shared_ptr<CloudFile> target);

    ScriptedQueue<Answer> uploads_;
    ScriptedQueue<Answer> downloads_;
    std::vector<Call> uploadCalls_;
    std::vector<Call> downloadCalls_;
};

} // namespace engine
