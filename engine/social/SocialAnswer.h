#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::social {

enum class SocialOutcome { Success = 0, Cancelled = 1, Error = 2 };

// The kinds of request that get an answer, each with its own queue of scripted answers.
enum class SocialRequest { Login = 0, Share = 1, Graph = 2 };

// A scripted answer, as tests and the front end give it.
struct SocialAnswer {
    SocialOutcome outcome = SocialOutcome::Success;
    std::string error;
    // Logins: the permissions granted; absent means all that were asked for.
    std::optional<std::vector<std::string>> permissions;
    // Shares and graph requests: the id of the new post or photo; empty means one is made up.
    std::string id;

    static SocialAnswer Success() { return {}; }
    static SocialAnswer Cancelled() { return {SocialOutcome::Cancelled, {}, {}, {}}; }
    static SocialAnswer Failure(std::string error) { return {SocialOutcome::Error, std::move(error), {}, {}}; }
};

// What every answer carries. An error answer always has a text.
struct SocialResult {
    SocialOutcome outcome = SocialOutcome::Success;
    std::string error;
    bool Succeeded() const { return outcome == SocialOutcome::Success; }
    bool Cancelled() const { return outcome == SocialOutcome::Cancelled; }
    bool HasError() const { return outcome == SocialOutcome::Error; }
};

struct LoginResult : SocialResult {
    std::vector<std::string> grantedPermissions; // every permission granted so far
    bool loggedIn = false;                        // the client's state once the answer is in
};

struct ShareResult : SocialResult {
    std::string postId; // empty unless the share succeeded
};

struct GraphResult : SocialResult {
    std::map<std::string, std::string> result; // the answer's fields ("id" for a new object)
    std::string rawResult;                      // the same as JSON text
};

}
