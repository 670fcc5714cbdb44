#pragma once

#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace engine::device {

// Opening a web page or a store page. Nothing is opened: the address is recorded and
// PageOpened tells the front end, which prints it.
class WebLinks {
public:
    // An empty address opens nothing and is logged.
    void Open(const std::string& url);
    const std::vector<std::string>& Opened() const { return opened_; }

    Event<const std::string&> PageOpened;

private:
    std::vector<std::string> opened_;
};

}
