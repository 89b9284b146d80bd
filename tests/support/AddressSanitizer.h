#pragma once

// Whether the program runs under AddressSanitizer: gcc says so with a macro,
// clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define PDFORVEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PDFORVEL_ADDRESS_SANITIZER 1
#endif
#endif
