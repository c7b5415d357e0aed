#include "platform/Json.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/FloatChars.hpp"

#include "platform/Files.hpp"

namespace platform {

namespace {

// Builds the value as the library's own parser does, in one pass: members keep the order
// they were written in, a repeated key takes the later value in the first one's place,
// and no container past kMaxJsonDepth is ever opened. The library's ordered objects look
// a key up by walking every member, so the builder keeps its own index of each large
// open object's keys; the library's depth callback, for its part, walks the parent after
// every member object.
class JsonBuilder {
  public:
    using string_t = Json::string_t;
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using binary_t = Json::binary_t;

    bool null() { return Place(nullptr); }
    bool boolean(bool value) { return Place(value); }
    bool number_integer(number_integer_t value) { return Place(value); }
    bool number_unsigned(number_unsigned_t value) { return Place(value); }
    bool number_float(number_float_t value, const string_t&) { return Place(value); }
    bool string(string_t& value) { return Place(std::move(value)); }
    bool binary(binary_t& value) { return Place(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& name) {
        Level& level = open_.back();
        auto& members = static_cast<Members&>(level.value->get_ref<Json::object_t&>());
        slot_ = Find(level, members, name);
        if (!slot_) {
            if (!level.index.empty() || members.size() + 1 >= kIndexFrom) {
                if (level.index.empty())
                    for (std::size_t i = 0; i < members.size(); ++i)
                        level.index.emplace(members[i].first, i);
                level.index.emplace(name, members.size());
            }
            members.emplace_back(std::move(name), nullptr);
            slot_ = &members.back().second;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

    bool TooDeep() const { return tooDeep_; }
    const std::string& Error() const { return error_; }
    Json& Result() { return root_; }

  private:
    using Members = Json::object_t::Container;
    // Below this many members a walk is quicker than a hash.
    static constexpr std::size_t kIndexFrom = 16;

    struct Level {
        Json* value;
        std::unordered_map<std::string, std::size_t> index;  // empty while small
    };

    static Json* Find(Level& level, Members& members, const std::string& name) {
        if (!level.index.empty()) {
            const auto it = level.index.find(name);
            return it == level.index.end() ? nullptr : &members[it->second].second;
        }
        for (auto& member : members)
            if (member.first == name) return &member.second;
        return nullptr;
    }

    // Where the next value goes: the root, the end of the open array, or the slot of the
    // key just read.
    Json* Slot() {
        if (open_.empty()) return &root_;
        Json& parent = *open_.back().value;
        if (parent.is_array()) return &parent.emplace_back();
        return std::exchange(slot_, nullptr);
    }

    bool Place(Json value) {
        *Slot() = std::move(value);
        return true;
    }

    bool Open(Json container) {
        if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            tooDeep_ = true;
            return false;
        }
        Json* slot = Slot();
        *slot = std::move(container);
        open_.push_back({slot, {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Level> open_;
    Json* slot_ = nullptr;
    bool tooDeep_ = false;
    std::string error_;
};

}  // namespace

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    // The library takes a NUL byte for the end of the text, so "{}\0{...}" would read as
    // {} and a save would then write over the rest. JSON has no place for one.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error) *error = "a NUL byte at offset " + std::to_string(nul);
        return std::nullopt;
    }
    JsonBuilder builder;
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return std::move(builder.Result());
    if (error) {
        *error = builder.TooDeep()
                     ? "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"
                     : builder.Error();
    }
    return std::nullopt;
}

JsonFile ReadJsonFile(const std::filesystem::path& path, std::size_t maxBytes) {
    JsonFile result;
    FileRead read = ReadBoundedFile(path, maxBytes);
    switch (read.status) {
        case ReadStatus::Ok:
            break;
        case ReadStatus::Missing:
            result.status = JsonFileStatus::Missing;
            result.error = std::move(read.error);
            return result;
        case ReadStatus::TooLarge:
            result.status = JsonFileStatus::Invalid;
            result.error = std::move(read.error);
            return result;
        case ReadStatus::NotRegular:
        case ReadStatus::Failed:
            result.status = JsonFileStatus::Unreadable;
            result.error = std::move(read.error);
            return result;
    }
    std::string reason;
    auto value = ParseJson(read.text, &reason);
    if (!value) {
        result.status = JsonFileStatus::Invalid;
        result.error = path.string() + " is not valid JSON: " + reason;
        return result;
    }
    result.status = JsonFileStatus::Ok;
    result.value = std::move(*value);
    return result;
}

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    // The double nearest to the shortest float text prints back as that text. from_chars
    // reads it regardless of the C locale, unlike strtod. Zero is always 0.0, never -0.0.
    double nearest = 0;
#if defined(__cpp_lib_to_chars)
    char buffer[32];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::from_chars(buffer, end, nearest);
#else
    // A library without floating-point charconv (the browser build's): a page's C
    // locale is always "C", so strtod reads the same text.
    nearest = std::strtod(ShortestFloatChars(value).c_str(), nullptr);
#endif
    return nearest == 0 ? 0.0 : nearest;
}

}  // namespace platform
