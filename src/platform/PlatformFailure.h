#pragma once

#include <stdexcept>

// What a platform service throws when it cannot do what it was asked; the app's guards catch it.
class PlatformFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
