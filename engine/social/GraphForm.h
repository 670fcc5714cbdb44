#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::social {

// The form of a graph request: text fields and file data fields, in the order added.
class GraphForm {
public:
    struct Field {
        std::string name;
        std::string value;                 // text fields
        std::vector<std::uint8_t> data;    // file data fields
        std::string fileName;              // empty for a text field
        std::string mimeType;
        bool IsFile() const { return !fileName.empty(); }
    };

    void AddField(std::string name, std::string value) {
        fields_.push_back({std::move(name), std::move(value), {}, {}, {}});
    }
    void AddBinaryData(std::string name, std::vector<std::uint8_t> data, std::string fileName,
                       std::string mimeType = "image/jpeg") {
        fields_.push_back({std::move(name), {}, std::move(data), std::move(fileName), std::move(mimeType)});
    }

    const std::vector<Field>& Fields() const { return fields_; }
    // The field of that name, or nullptr.
    const Field* Find(const std::string& name) const {
        for (const auto& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }

private:
    std::vector<Field> fields_;
};

}
