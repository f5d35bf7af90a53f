// The error the framework raises to its caller with one of its fixed messages
// ("Not a valid extend: ...", "Attempting to change constant ...", ...).
#pragma once

#include <stdexcept>
#include <string>

namespace orbo {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orbo
