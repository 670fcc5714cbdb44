/*
 * Checks that opening an address adds it to the Opened() list and raises PageOpened, both in the
 * order of the calls. An empty address does neither and is only logged.
 */
#include "engine/core/Runtime.h"
#include "engine/device/WebLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::device {
namespace {

TEST(WebLinks, OpeningAPageRecordsItAndTellsTheFrontEnd) {
    Runtime runtime;
    Runtime::Scope scope(runtime);
    WebLinks& links = runtime.Single<WebLinks>();
    std::vector<std::string> told;
    // Kept in a variable so that the subscription lasts through the calls below.
    auto sub = links.PageOpened.Subscribe([&](const std::string& url) { told.push_back(url); });

    links.Open("https://example.org/forum");
    links.Open("market://details?id=com.example.game");
    links.Open("");

    const std::vector<std::string> expected{"https://example.org/forum", "market://details?id=com.example.game"};
    EXPECT_EQ(links.Opened(), expected);
    EXPECT_EQ(told, expected);
    EXPECT_TRUE(runtime.Logs().Contains("web: asked to open an empty address"));
}

}
}
