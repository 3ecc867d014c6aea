// The localised texts: string tables read from the resources "Localization/<language>" (a JSON
// object of key -> text). A key is looked up in the device language's table, then in English,
// and falls back to the key itself, so a missing text shows as its key and never as nothing.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

class IResources;
class IPlatform;

class Localization {
public:
    static constexpr std::string_view kFallbackLanguage = "en";

    // No tables, English: every text is its key (the null form).
    Localization() : language_(kFallbackLanguage) {}
    // Loads the tables now; either service may be absent (no tables, English).
    Localization(const IResources* resources, const IPlatform* platform);
    Localization(const IResources* resources, std::string language);

    std::string Get(std::string_view key) const;
    const std::string& Language() const { return language_; }
    // The language the texts are in: the device's when it has a table, else English, which then
    // stands in for every text.
    const std::string& Shown() const { return device_.empty() ? fallback_ : language_; }

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    static Table LoadTable(const IResources* resources, const std::string& language);

    std::string language_;
    std::string fallback_{kFallbackLanguage};
    Table device_;
    Table english_;
};

} // namespace engine
