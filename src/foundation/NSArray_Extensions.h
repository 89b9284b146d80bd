#pragma once

#include <algorithm>
#include <memory>

// Whether the array holds that very object (identity, not equality), for
// arrays of shared or plain pointers.
template<class Array, class T>
bool OV_containsObjectIdenticalTo(const Array &array, const T *object)
{
    return std::any_of(array.begin(), array.end(), [object](const auto &element) {
        return std::to_address(element) == object;
    });
}
