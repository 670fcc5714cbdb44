/*
 * Reads the store's products from JSON and looks them up by id. LoadFile hands the file's text to
 * LoadText, which checks the document as a whole and then passes each entry to ParseProduct. A
 * broken document fails the load, while a bad entry costs only itself. Each load starts from an
 * empty list, so products of an earlier load never mix with the new ones.
 */
#include "engine/device/AppStoreCatalogue.h"

#include "engine/core/Log.h"
#include "engine/device/CurrencyCode.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine::device {

namespace {

// Matches exactly, case included: "Consumable" gives nullopt and so rejects the entry.
std::optional<ProductType> ParseType(const std::string& text) {
    if (text == "consumable") return ProductType::Consumable;
    if (text == "non-consumable") return ProductType::NonConsumable;
    if (text == "subscription") return ProductType::Subscription;
    return std::nullopt;
}

// A missing field and one of another type both come back empty, so an id written as the number 5
// is reported like an absent one.
std::string TextField(const nlohmann::json& entry, const char* name) {
    auto it = entry.find(name);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The product of one entry, or the reason it is not one.
std::optional<StoreProduct> ParseProduct(const nlohmann::json& entry, std::string& problem) {
    // Each problem text continues the sentence LoadText begins, as in "product 2 has no "id" text;
    // skipped". Once the id is known, the text names it too.
    if (!entry.is_object()) {
        problem = "is not an object";
        return std::nullopt;
    }
    StoreProduct p;
    p.id = TextField(entry, "id");
    if (p.id.empty()) {
        problem = "has no \"id\" text";
        return std::nullopt;
    }
    auto type = ParseType(TextField(entry, "type"));
    if (!type) {
        problem = "(\"" + p.id + "\") has no \"type\" of consumable, non-consumable or subscription";
        return std::nullopt;
    }
    p.type = *type;
    p.localPrice = TextField(entry, "localPrice");
    if (p.localPrice.empty()) {
        problem = "(\"" + p.id + "\") has no \"localPrice\" text";
        return std::nullopt;
    }
    auto price = entry.find("price");
    // The order matters: get<double> throws on a value that is not a number, so is_number comes
    // first. A price of 0 passes, -0.01 does not.
    if (price == entry.end() || !price->is_number() || !std::isfinite(price->get<double>()) || price->get<double>() < 0) {
        problem = "(\"" + p.id + "\") has no \"price\" number of 0 or more";
        return std::nullopt;
    }
    p.price = price->get<double>();
    p.currency = TextField(entry, "currency");
    if (!IsCurrencyCode(p.currency)) {
        problem = "(\"" + p.id + "\") has no \"currency\" code of three capital letters";
        return std::nullopt;
    }
    return p;
}

}

bool AppStoreCatalogue::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // LoadText, which otherwise clears the list, is not reached on this path.
        products_.clear();
        Log::Error("store: cannot read the product file " + path.string() + "; the store has no products");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path.string());
}

// Clearing comes first, so every failing return leaves the list empty. It also ends the life of
// pointers that Find gave out earlier.
bool AppStoreCatalogue::LoadText(std::string_view json, std::string_view source) {
    products_.clear();
    const std::string where(source);
    // The last argument turns exceptions off; a syntax error yields a discarded value instead.
    auto document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) {
        Log::Error("store: " + where + " is not valid JSON; the store has no products");
        return false;
    }
    if (!document.is_object() || !document.contains("products") || !document["products"].is_array()) {
        Log::Error("store: " + where + " has no \"products\" list; the store has no products");
        return false;
    }
    const auto& entries = document["products"];
    // The logged index counts from 0 and includes skipped entries, so it matches the position in
    // the file's list.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string problem;
        auto product = ParseProduct(entries[i], problem);
        if (!product) {
            Log::Error("store: " + where + ": product " + std::to_string(i) + " " + problem + "; skipped");
            continue;
        }
        // The first valid entry keeps the id. An earlier entry that was itself skipped does not
        // block a later one.
        if (Find(product->id)) {
            Log::Error("store: " + where + ": product " + std::to_string(i) + " repeats the id \"" + product->id +
                       "\"; skipped");
            continue;
        }
        products_.push_back(std::move(*product));
    }
    // True even when every entry was skipped; only an unusable document fails.
    return true;
}

// The pointer leads into products_ and holds until the next load, so code that needs the product
// for longer has to copy it.
const StoreProduct* AppStoreCatalogue::Find(std::string_view id) const {
    for (const auto& p : products_)
        if (p.id == id) return &p;
    return nullptr;
}

}
