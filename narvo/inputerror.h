#pragma once

#include <stdexcept>

// Bad input: the message is meant for the user as it stands.
class InputError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
