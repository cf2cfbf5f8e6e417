#pragma once

// The little JSON the helper and its client speak: one object per line. Values are null,
// booleans, numbers, strings, arrays and objects; numbers are kept as doubles.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora::cas {

/// A JSON value.
class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Json() = default;
    Json(bool b) : type_(Type::Bool), bool_(b) {}
    Json(double d) : type_(Type::Number), number_(d) {}
    Json(int i) : type_(Type::Number), number_(i) {}
    Json(const char* s) : type_(Type::String), string_(s) {}
    Json(std::string s) : type_(Type::String), string_(std::move(s)) {}
    Json(std::vector<Json> a) : type_(Type::Array), array_(std::move(a)) {}
    /// An empty object.
    static Json object();

    Type type() const { return type_; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }
    bool boolean() const { return type_ == Type::Bool && bool_; }
    double number() const { return number_; }
    const std::string& string() const { return string_; }
    const std::vector<Json>& array() const { return array_; }
    std::vector<Json>& array() { return array_; }

    /// An object's member, or null when absent (or not an object).
    const Json& operator[](const std::string& key) const;
    /// Sets an object's member (turns a null into an object).
    Json& set(const std::string& key, Json value);
    /// A member's string, or `fallback` when it is absent or not a string.
    std::string text(const std::string& key, const std::string& fallback = {}) const;

    /// The value on one line, with no spaces.
    std::string dump() const;
    /// Parses a whole text; nothing when it is not one JSON value or nests deeper than 64.
    static std::optional<Json> parse(std::string_view text);

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<Json> array_;
    std::map<std::string, Json> object_;
};

/// A string as a JSON string literal, quotes included.
std::string quoted(std::string_view s);

} // namespace zelvora::cas
