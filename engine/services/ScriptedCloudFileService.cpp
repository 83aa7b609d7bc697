/*
 * Records each upload and download, then answers it from the script for its kind. Both go through
 * Respond, which returns the request at once and leaves its completion to the Deliver routine.
 * Only a download passes a target file, which a successful answer fills.
 */
#include "engine/services/ScriptedCloudFileService.h"

#include "engine/routine/Routines.h"

#include <utility>

namespace engine {

std::shared_ptr<ServiceRequest> ScriptedCloudFileService::Upload(const CloudFile& file, const std::string& user,
                                                                 const std::string& password) {
    // The text is taken now, so later changes to the file do not alter the record.
    uploadCalls_.push_back({file.Name(), file.ToText(), user, password});
    return Respond(uploads_.Next(), nullptr);
}

std::shared_ptr<ServiceRequest> ScriptedCloudFileService::Download(std::shared_ptr<CloudFile> file,
                                                                   const std::string& user,
                                                                   const std::string& password) {
    // Must come before the next statement, which moves `file` away.
    downloadCalls_.push_back({file->Name(), {}, user, password});
    return Respond(downloads_.Next(), std::move(file));
}

std::shared_ptr<ServiceRequest> ScriptedCloudFileService::Respond(Answer answer, std::shared_ptr<CloudFile> target) {
    auto request = std::make_shared<ServiceRequest>();
    if (answer.outcome != Answer::Outcome::Hang) {
        Routines::Run(Deliver(std::move(answer), request, std::move(target)));
    }
    return request;
}

Routine ScriptedCloudFileService::Deliver(Answer answer, std::shared_ptr<ServiceRequest> request,
                                          std::shared_ptr<CloudFile> target) {
    co_await UnscaledSeconds{answer.latencySeconds};
    if (answer.outcome != Answer::Outcome::Succeed) {
        // A failed download leaves the target's contents as they were.
        request->Fail(std::move(answer.error));
        co_return;
    }
    if (target) {
        // The scripted entries replace the old contents instead of merging with them; a success
        // without entries empties the file. This precedes Succeed, so the file is filled when the
        // request completes.
        target->Clear();
        for (const auto& [key, value] : answer.entries) {
            target->SetString(key, value);
        }
    }
    request->Succeed();
}

} // namespace engine
