/*
 * Pairs a key with one typed value, each constructor turning its argument into one of the four
 * types the variant can hold.
 */
#pragma once

// The one key and value pair an analytics event carries.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

class EventBody
{
  public:
    using Value = std::variant<std::string, std::int64_t, double, bool>;

    EventBody(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}
    // Without this overload a string literal would pick the bool constructor, since pointer to
    // bool outranks the conversion to std::string.
    EventBody(std::string key, const char* value) : key(std::move(key)), value(std::string(value)) {}
    EventBody(std::string key, int value) : key(std::move(key)), value(static_cast<std::int64_t>(value)) {}
    EventBody(std::string key, std::int64_t value) : key(std::move(key)), value(value) {}
    EventBody(std::string key, double value) : key(std::move(key)), value(value) {}
    EventBody(std::string key, float value) : key(std::move(key)), value(static_cast<double>(value)) {}
    EventBody(std::string key, bool value) : key(std::move(key)), value(value) {}

    std::string key;
    Value value;
};
