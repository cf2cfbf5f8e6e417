/*
 * Parses and writes the one-line JSON of Json. A recursive-descent Parser walks a string_view with
 * one shared cursor, and each reader moves it past what it consumed. parse accepts a text only
 * when a single value is followed by nothing but whitespace. dump writes a value back with no
 * spaces, object members in the map's key order and strings through quoted.
 */
#include "cas/json.h"

#include <charconv>
#include <cstdio>

namespace zelvora::cas {

namespace {

// operator[] returns a reference to this for every absent key, so lookups never create members.
const Json Null;

constexpr int MaxDepth = 64;

class Parser {
public:
    explicit Parser(std::string_view t) : t_(t) {}

    bool value(Json& out, int depth)
    {
        // Object and array pass depth + 1 to their members, so input nested too deeply fails here
        // instead of recursing without bound.
        if (depth > MaxDepth)
            return false;
        space();
        if (at_ >= t_.size())
            return false;
        const char c = t_[at_];
        if (c == '{')
            return object(out, depth);
        if (c == '[')
            return array(out, depth);
        if (c == '"') {
            std::string s;
            if (!string(s))
                return false;
            out = Json(std::move(s));
            return true;
        }
        // Keywords match by prefix only: "truex" reads true and leaves "x", which then fails at
        // the separator check or at end().
        if (word("true")) {
            out = Json(true);
            return true;
        }
        if (word("false")) {
            out = Json(false);
            return true;
        }
        if (word("null")) {
            out = Json();
            return true;
        }
        double d = 0;
        // A number is whatever std::from_chars reads in its general format, and the cursor moves
        // to where it stopped. Text it cannot start reading fails the parse.
        const auto r = std::from_chars(t_.data() + at_, t_.data() + t_.size(), d);
        if (r.ec != std::errc{})
            return false;
        at_ = static_cast<std::size_t>(r.ptr - t_.data());
        out = Json(d);
        return true;
    }

    bool end()
    {
        space();
        return at_ == t_.size();
    }

private:
    void space()
    {
        while (at_ < t_.size() && (t_[at_] == ' ' || t_[at_] == '\t' || t_[at_] == '\n' || t_[at_] == '\r'))
            ++at_;
    }
    bool word(std::string_view w)
    {
        if (t_.substr(at_, w.size()) != w)
            return false;
        at_ += w.size();
        return true;
    }
    bool object(Json& out, int depth)
    {
        // The type is set before any member is read, so "{}" gives an empty object rather than
        // null.
        out = Json::object();
        ++at_;
        space();
        if (at_ < t_.size() && t_[at_] == '}') {
            ++at_;
            return true;
        }
        for (;;) {
            space();
            std::string key;
            // Keys must be string literals; a bare word or an unterminated key fails the whole
            // parse.
            if (at_ >= t_.size() || t_[at_] != '"' || !string(key))
                return false;
            space();
            if (!word(":"))
                return false;
            Json v;
            if (!value(v, depth + 1))
                return false;
            // A repeated key overwrites the earlier one, so the last occurrence wins.
            out.set(key, std::move(v));
            space();
            if (word("}"))
                return true;
            if (!word(","))
                return false;
        }
    }
    bool array(Json& out, int depth)
    {
        out = Json(std::vector<Json>{});
        ++at_;
        space();
        if (word("]"))
            return true;
        for (;;) {
            Json v;
            if (!value(v, depth + 1))
                return false;
            out.array().push_back(std::move(v));
            space();
            if (word("]"))
                return true;
            if (!word(","))
                return false;
        }
    }
    // cp comes from four hex digits and is at most 0xFFFF, so three bytes always suffice. For
    // example, 0xE9 becomes 0xC3 0xA9.
    static void utf8(std::string& s, unsigned cp)
    {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    bool string(std::string& s)
    {
        ++at_;
        while (at_ < t_.size()) {
            const char c = t_[at_++];
            if (c == '"')
                return true;
            if (c != '\\') {
                s += c;
                continue;
            }
            if (at_ >= t_.size())
                return false;
            const char e = t_[at_++];
            switch (e) {
            case 'n': s += '\n'; break;
            case 't': s += '\t'; break;
            case 'r': s += '\r'; break;
            case 'b': s += '\b'; break;
            case 'f': s += '\f'; break;
            case 'u': {
                if (at_ + 4 > t_.size())
                    return false;
                unsigned cp = 0;
                const auto r = std::from_chars(t_.data() + at_, t_.data() + at_ + 4, cp, 16);
                if (r.ptr != t_.data() + at_ + 4)
                    return false;
                at_ += 4;
                utf8(s, cp); // the writer escapes only control characters, never a surrogate
                break;
            }
            default: s += e; break;
            }
        }
        // The text ended before a closing quote.
        return false;
    }

    std::string_view t_;
    std::size_t at_ = 0;
};

} // namespace

Json Json::object()
{
    Json j;
    j.type_ = Type::Object;
    return j;
}

const Json& Json::operator[](const std::string& key) const
{
    const auto it = object_.find(key);
    // On a non-object, object_ is empty, so this also returns the shared null.
    return it == object_.end() ? Null : it->second;
}

Json& Json::set(const std::string& key, Json value)
{
    // Calling set on any value makes it an object; only the map is read afterwards.
    type_ = Type::Object;
    object_[key] = std::move(value);
    return *this;
}

std::string Json::text(const std::string& key, const std::string& fallback) const
{
    const Json& v = (*this)[key];
    return v.isString() ? v.string() : fallback;
}

std::string quoted(std::string_view s)
{
    std::string r = "\"";
    for (const char c : s) {
        // Bytes of 0x80 and above count as at least 0x20 once cast to unsigned char, so UTF-8
        // passes through unescaped.
        if (c == '"' || c == '\\') {
            r += '\\';
            r += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            r += buf;
        } else {
            r += c;
        }
    }
    return r + "\"";
}

std::string Json::dump() const
{
    switch (type_) {
    case Type::Null: return "null";
    case Type::Bool: return bool_ ? "true" : "false";
    case Type::Number: {
        char buf[32];
        // to_chars gives the shortest text that reads back as the same double: 3.0 gives "3" and
        // 0.1 gives "0.1".
        const auto r = std::to_chars(buf, buf + sizeof buf, number_);
        return std::string(buf, r.ptr);
    }
    case Type::String: return quoted(string_);
    case Type::Array: {
        std::string r = "[";
        for (std::size_t i = 0; i < array_.size(); ++i) {
            if (i)
                r += ',';
            r += array_[i].dump();
        }
        return r + "]";
    }
    case Type::Object: {
        std::string r = "{";
        bool first = true;
        for (const auto& [k, v] : object_) {
            if (!first)
                r += ',';
            r += quoted(k);
            r += ':';
            r += v.dump();
            first = false;
        }
        return r + "}";
    }
    }
    return "null";
}

std::optional<Json> Json::parse(std::string_view text)
{
    Parser p(text);
    Json v;
    // end() rejects anything after the value except whitespace, so "1 2" yields nothing.
    if (!p.value(v, 0) || !p.end())
        return std::nullopt;
    return v;
}

} // namespace zelvora::cas
