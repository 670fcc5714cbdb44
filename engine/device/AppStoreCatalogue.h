#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::device {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct StoreProduct {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::string localPrice; // as the store shows it, with its currency sign: "$4.99"
    double price = 0;       // the same amount as a number
    std::string currency;   // ISO 4217 code: "USD"
};

// The products of the in-app store and their prices, read from a JSON data file:
//   {"products": [{"id": "gems_1", "type": "consumable", "localPrice": "$0.99",
//                  "price": 0.99, "currency": "USD"}, ...]}
// with type one of "consumable", "non-consumable", "subscription".
class AppStoreCatalogue {
public:
    // Replaces the products with those of the file. A file that cannot be read or parsed
    // leaves no products and returns false; a wrong entry is skipped. Each problem is
    // logged as an error that names the file and the entry.
    bool LoadFile(const std::filesystem::path& path);
    bool LoadText(std::string_view json, std::string_view source);

    const std::vector<StoreProduct>& Products() const { return products_; }
    const StoreProduct* Find(std::string_view id) const;

private:
    std::vector<StoreProduct> products_;
};

}
