/*
 * Supplies the configuration document either from a file in the data folder or by an HTTP GET,
 * depending on whether an address was given. Results travel in a ServiceCall: sign-in,
 * initialization and the file read return one that is already settled, while a download returns
 * one that Forward settles later.
 */
#include "engine/services/LocalRemoteConfig.h"

#include "engine/routine/Routines.h"
#include "engine/storage/DataFiles.h"

#include <utility>

namespace engine {

namespace {
std::shared_ptr<ServiceCall> Succeeded() {
    auto call = std::make_shared<ServiceCall>();
    call->Succeed();
    return call;
}
} // namespace

std::shared_ptr<ServiceCall> LocalRemoteConfig::InitializeServices(const std::string&) {
    return Succeeded();
}

std::shared_ptr<ServiceCall> LocalRemoteConfig::SignInAnonymously() {
    signedIn_ = true;
    return Succeeded();
}

std::shared_ptr<ServiceCall> LocalRemoteConfig::RequestDocument(const Json&, const Json&) {
    return url_.empty() ? ReadDocumentFile() : Download();
}

std::shared_ptr<ServiceCall> LocalRemoteConfig::ReadDocumentFile() const {
    auto call = std::make_shared<ServiceCall>();
    AtomicFile::Content content = DataFiles::Read(kDocumentFile);
    if (content.status == AtomicFile::Status::Ok) {
        call->Succeed(std::move(content.bytes));
    } else {
        call->Fail("no readable " + std::string(kDocumentFile) + " in the data folder");
    }
    return call;
}

std::shared_ptr<ServiceCall> LocalRemoteConfig::Download() const {
    const char separator = url_.find('?') == std::string::npos ? '?' : '&';
    const std::string url = url_ + separator + "environment=" + HttpRequest::Escape(environment());
    auto call = std::make_shared<ServiceCall>();
    Routines::Run(Forward(HttpRequest::Get(url, fetchTimeout()), call));
    return call;
}

// Static, with both pointers held by value, so the download can finish without the service object.
Routine LocalRemoteConfig::Forward(std::shared_ptr<HttpRequest> request, std::shared_ptr<ServiceCall> call) {
    co_await request;
    if (!request->Succeeded()) {
        call->Fail(request->Error());
    } else if (request->StatusCode() != 200) {
        // A completed exchange with a status other than 200 is a failure too, so an error page is
        // not taken for the document.
        call->Fail("the server answered " + std::to_string(request->StatusCode()));
    } else {
        call->Succeed(request->Text());
    }
}

} // namespace engine
